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

# The tests of a ctest log that failed and then passed on their second run.
second_runs() {
  awk '
    match($0, /Test +#[0-9]+: [^ ]+/) {
      name = substr($0, RSTART, RLENGTH)
      sub(/Test +#[0-9]+: /, "", name)
      if ($0 ~ /\*\*\*/) failed[name] = 1
      else if ($0 ~ / Passed / && (name in failed)) retried[name] = 1
    }
    END { for (name in retried) print name }
  ' "$1" | sort
}

# Runs ctest with its output also kept in log, then names the tests that
# needed their second run, so that a flaky test shows at the end of the stage
# instead of hiding in a long log.
ctest_stage() {
  local log="$1"
  shift
  local rc=0
  "$@" 2>&1 | tee "$log" || rc=$?
  local retried
  retried=$(second_runs "$log" | tr '\n' ' ')
  echo "-- tests that needed a second run: ${retried:-none}"
  if [ -n "$retried" ]; then retried_all+=("$log: $retried"); fi
  return "$rc"
}
retried_all=()

# The audio tests play and record in real time through a real sound server,
# which a loaded machine can stall for a moment: a test that fails is run once
# more before the stage fails (both runs show in the log, and the stage ends
# with their names).
# The sanitizer options of each test are set by CMake (VornelleTesting.cmake).
run_stage "tests" ctest_stage build/ctest-stage.log \
  ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2
# The sanitizer build runs several times slower, and every window test builds
# the whole program's windows: half the jobs keeps the timing-sensitive tests
# (audio, sockets, child programs) within their bounds.
asan_jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
run_stage "tests with sanitizers" ctest_stage build-asan/ctest-stage.log \
  ctest --test-dir build-asan --output-on-failure -j "$asan_jobs" --timeout 300 --repeat until-pass:2
run_stage "fuzzing" ./scripts/fuzz.sh --time 60 --runs 200000

for line in "${retried_all[@]}"; do
  echo "Needed a second run ($line)"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
