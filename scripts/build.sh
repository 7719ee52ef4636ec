#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1).
#   ./scripts/build.sh [dir] [--target NAME]... [cmake configure options]
# With --target, only those targets (and what they need) are built.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
shift || true
targets=()
configure=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target)
      targets+=("$2")
      shift 2
      ;;
    *)
      configure+=("$1")
      shift
      ;;
  esac
done
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNELLE_WERROR=ON \
    "${configure[@]}" >/dev/null
fi
if [ ${#targets[@]} -eq 0 ]; then
  cmake --build "$build_dir" -j "$(nproc)"
else
  cmake --build "$build_dir" -j "$(nproc)" --target "${targets[@]}"
fi
