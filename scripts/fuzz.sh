#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz into build-fuzz/ (clang, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each from its
# seed corpus, several at once. test.sh runs it with the short defaults.
#
#   scripts/fuzz.sh [--time S] [--runs N] [--jobs J] [harness ...]
#
#   --time S   seconds per harness (default 60)
#   --runs N   stop a harness after N inputs (default 200000; 0: no limit)
#   --jobs J   harnesses run at once (default: the number of processors)
#   harness    names such as fuzz_dispatcher (default: all)
#
# A longer run, for example an hour of each: scripts/fuzz.sh --time 3600 --runs 0
# Inputs that found new paths collect in build-fuzz/fuzz-corpus/<harness>/
# across runs; an input that crashed a harness is kept in
# build-fuzz/fuzz-artifacts/ and fails the run. Replay one with
#   build-fuzz/fuzz/<harness> <file>
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=60
runs=200000
jobs=$(nproc)
harnesses=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) seconds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) harnesses+=("$1"); shift ;;
  esac
done
[ "$runs" = 0 ] && runs=-1

build="$root/build-fuzz"
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  CC=clang CXX=clang++ cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORNELLE_WERROR=ON -DVORNELLE_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target fuzzers

if [ ${#harnesses[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do harnesses+=("$(basename "$exe")"); done
fi

# Suppressions name functions: without a symbolizer none would match.
symbolizer=$(command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] || symbolizer=$(ls /usr/lib/llvm-*/bin/llvm-symbolizer 2>/dev/null | tail -1 || true)
if [ -z "$symbolizer" ]; then
  echo "fuzz.sh: llvm-symbolizer not found (package llvm)" >&2
  exit 1
fi
export ASAN_SYMBOLIZER_PATH="$symbolizer"

# Settings files and keys are written for every input: a memory-backed
# folder keeps that from being the bottleneck.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

logs="$build/fuzz-logs"
artifacts="$build/fuzz-artifacts"
mkdir -p "$logs" "$artifacts"

run_one() {
  local name="$1"
  local seeds="$root/tests/fuzz/corpus/$name"
  local found="$build/fuzz-corpus/$name"
  local dict="$root/tests/fuzz/dict/${name#fuzz_}.dict"
  [ -f "$dict" ] || dict="$root/tests/fuzz/dict/json.dict"
  mkdir -p "$found"
  local rc=0
  "$build/fuzz/$name" -max_total_time="$seconds" -runs="$runs" -timeout=10 -rss_limit_mb=2560 \
    -detect_leaks=1 -dict="$dict" -artifact_prefix="$artifacts/$name-" -print_final_stats=1 \
    "$found" "$seeds" >"$logs/$name.log" 2>&1 || rc=$?
  echo "$rc" >"$logs/$name.rc"
}

echo "Fuzzing ${#harnesses[@]} harnesses, ${seconds} s or $([ "$runs" = -1 ] && echo "no limit of" || echo "$runs") runs each, $jobs at once"
for name in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -f "$logs/$name.rc"
  run_one "$name" &
done
wait

failed=()
for name in "${harnesses[@]}"; do
  if [ "$(cat "$logs/$name.rc" 2>/dev/null)" = 0 ]; then status=passed; else status=FAILED; failed+=("$name"); fi
  done_line=$(grep -E '^Done [0-9]+ runs' "$logs/$name.log" | tail -1 || true)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$logs/$name.log" | tail -1 || true)
  echo "  $name: $status. ${done_line:-no summary} ${cov}"
done

if [ ${#failed[@]} -ne 0 ]; then
  for name in "${failed[@]}"; do
    echo "---- $name ($logs/$name.log)" >&2
    grep -vE '^#[0-9]+' "$logs/$name.log" | tail -60 >&2
  done
  exit 1
fi
