#!/usr/bin/env bash
# Soak run: an hour (or the minutes given) of interpretation streaming, chat
# and push messages against the stand-in, with connections cut at random
# every few minutes. Reports frames sent against frames received, memory
# (RSS) at the start and the end, and every warning; exits 0 when no frame
# was lost while connected and RSS grew less than 5 MB per hour. Not part of
# CI.
#
#   scripts/soak.sh [minutes] [vornelle-soak options, see --help]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
minutes="${1:-60}"
shift || true

./scripts/install-deps.sh
./scripts/build.sh build
cmake --build build --target vornelle-soak >/dev/null

# The microphone the stream captures is the test PulseAudio daemon's; it
# hears sentences of a tone, as silence is never sent.
services_dir=$(mktemp -d /tmp/vornelle-soak-XXXXXX)
feeder=""
cleanup() {
  [ -z "$feeder" ] || kill -- "-$feeder" 2>/dev/null || true
  "$root/scripts/test-services.sh" stop "$services_dir" || true
  rm -rf "$services_dir"
}
trap cleanup EXIT
# shellcheck disable=SC1090
eval "$("$root/scripts/test-services.sh" start "$services_dir")"
speech="$services_dir/speech.wav"
sox -n -r 16000 -c 1 -b 16 "$speech" synth 2 sine 300 vol 0.3 pad 0 0.6 repeat 59
setsid bash -c "while :; do paplay --device=mic_feed '$speech' || sleep 1; done" >/dev/null 2>&1 &
feeder=$!

# A private home: the run never touches a user's settings.
home=$(mktemp -d "$services_dir/home-XXXXXX")
mkdir -m 700 "$home/runtime"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  XDG_RUNTIME_DIR="$home/runtime" build/bin/vornelle-soak --minutes "$minutes" "$@"
