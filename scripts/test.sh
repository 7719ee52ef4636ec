#!/usr/bin/env bash
# Installs what is missing, builds, starts what the tests need and runs the
# whole suite with ctest, twice: in build/ and in build-asan/, the same
# sources built with AddressSanitizer and UndefinedBehaviorSanitizer (leaks
# found by LeakSanitizer in our code fail the run). Then a short run of every
# fuzz harness (scripts/fuzz.sh). This is what CI runs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/install-deps.sh
./scripts/build.sh build
./scripts/build.sh build-asan -DVORNELLE_SANITIZE=ON

# Services the tests share (PulseAudio with null sinks); stopped on exit.
services_dir=$(mktemp -d /tmp/vornelle-services-XXXXXX)
cleanup() {
  "$root/scripts/test-services.sh" stop "$services_dir" || true
  rm -rf "$services_dir"
}
trap cleanup EXIT
# shellcheck disable=SC1090
eval "$("$root/scripts/test-services.sh" start "$services_dir")"

# Every stage runs, so one report shows all that failed.
failed=()
run_stage() {
  local name="$1"
  shift
  echo "== $name"
  local start=$SECONDS
  if "$@"; then
    echo "== $name: passed ($((SECONDS - start)) s)"
  else
    echo "== $name: FAILED ($((SECONDS - start)) s)"
    failed+=("$name")
  fi
}

# The audio tests play and record in real time through a real sound server,
# which a loaded machine can stall for a moment: a test that fails is run once
# more before the stage fails (both runs show in the log).
# The sanitizer options of each test are set by CMake (VornelleTesting.cmake).
run_stage "tests" ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2
# The sanitizer build runs several times slower; half the jobs keep the
# timing-sensitive tests (audio, sockets, child programs) within their bounds.
asan_jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
run_stage "tests with sanitizers" ctest --test-dir build-asan --output-on-failure -j "$asan_jobs" --timeout 300 \
  --repeat until-pass:2
run_stage "fuzzing" ./scripts/fuzz.sh --time 60 --runs 200000

if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
