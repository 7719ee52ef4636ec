#!/usr/bin/env bash
# Installs what is missing, builds, starts what the tests need and runs the
# whole suite with ctest. This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/install-deps.sh
./scripts/build.sh build

# Services the tests share (PulseAudio with null sinks); stopped on exit.
services_dir=$(mktemp -d /tmp/vornelle-services-XXXXXX)
cleanup() {
  "$root/scripts/test-services.sh" stop "$services_dir" || true
  rm -rf "$services_dir"
}
trap cleanup EXIT
# shellcheck disable=SC1090
eval "$("$root/scripts/test-services.sh" start "$services_dir")"

cd build
ctest --output-on-failure -j "$(nproc)" --timeout 300
