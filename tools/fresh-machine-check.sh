#!/usr/bin/env bash
# Fresh-machine check: do the README's two commands work on a clean Debian 12
# machine? Builds a minimal Debian 12 root with debootstrap, copies the
# committed tree of this repository into it (what a fresh clone holds) and
# runs there, as root:
#
#   ./scripts/run.sh    passes when the stand-in answers on its port and the
#                       program has kept running for --settle seconds (it runs
#                       under a private X server, as there is no display);
#                       then it is ended
#   ./scripts/test.sh   passes when it exits 0
#
#   tools/fresh-machine-check.sh [--root DIR] [--keep] [--mirror URL]
#                                [--settle S] [--limit S]
#
#   --root DIR    where the clean root goes (default: a new folder in /var/tmp)
#   --keep        keep the root afterwards (logs are copied out either way)
#   --mirror URL  Debian mirror (default http://deb.debian.org/debian)
#   --settle S    seconds the program must stay up (default 15)
#   --limit S     time limit of each command, installing and building
#                 included (default 3600)
#
# Needs root (debootstrap, chroot, mounts) and the mirror. The commands run in
# private mount and process namespaces: every mount and every process they
# start ends with them. Logs: build/fresh-machine/ of this repository.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

root=""
keep=0
mirror="http://deb.debian.org/debian"
settle=15
limit=3600
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --mirror) mirror="$2"; shift 2 ;;
    --settle) settle="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    -h|--help) sed -n '2,27p' "$0"; exit 0 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-machine-check: needs root" >&2
  exit 2
fi

logs="$repo/build/fresh-machine"
mkdir -p "$logs"
rm -f "$logs"/*.log

if ! command -v debootstrap >/dev/null 2>&1; then
  echo "Installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

[ -n "$root" ] || root=$(mktemp -d /var/tmp/vornelle-fresh-XXXXXX)
mkdir -p "$root"

remove_root() {
  [ "$keep" = 1 ] && { echo "Root kept in $root"; return 0; }
  # Only once nothing is mounted below it any more.
  if grep -q " $root/" /proc/mounts; then
    echo "Something is still mounted under $root; left in place" >&2
    return 0
  fi
  rm -rf --one-file-system "$root"
}
trap remove_root EXIT

start=$SECONDS
echo "Creating a minimal Debian 12 root in $root"
if ! debootstrap --variant=minbase bookworm "$root" "$mirror" >"$logs/debootstrap.log" 2>&1; then
  echo "debootstrap failed, see $logs/debootstrap.log" >&2
  exit 1
fi
echo "  done in $((SECONDS - start)) s"

mkdir -p "$root/src/vornelle"
git -C "$repo" archive --format=tar HEAD | tar -x -C "$root/src/vornelle"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The script run inside the root by each command: $1 the command, $2 the time limit,
# $3 the settle time.
cat >"$root/src/check-command.sh" <<'EOF'
#!/bin/bash
set -u
cd /src/vornelle
command="$1"
limit="$2"
settle="$3"

if [ "$command" = test ]; then
  timeout --kill-after=30 "$limit" ./scripts/test.sh
  exit $?
fi

# run.sh: up means the stand-in answers on its port and a process named
# Vornelle has been alive for the settle time.
program_alive() {
  local p
  for p in /proc/[0-9]*; do
    [ "$(cat "$p/comm" 2>/dev/null)" = Vornelle ] && return 0
  done
  return 1
}
setsid ./scripts/run.sh &
pid=$!
deadline=$((SECONDS + limit))
up_since=""
result=1
while [ $SECONDS -lt $deadline ]; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "run.sh ended on its own (exit $?) before the program was up"
    break
  fi
  port=$(cat .run/standin.port 2>/dev/null || true)
  if [ -n "$port" ] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && program_alive; then
    [ -n "$up_since" ] || { up_since=$SECONDS; echo "The stand-in answers on port $port and the program runs"; }
    if [ $((SECONDS - up_since)) -ge "$settle" ]; then
      echo "Both still up after $settle s"
      result=0
      break
    fi
  else
    [ -z "$up_since" ] || { echo "The program or the stand-in went away"; break; }
  fi
  sleep 1
done
[ $SECONDS -lt $deadline ] || echo "Not up within $limit s"
kill -TERM -- "-$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $result
EOF
chmod +x "$root/src/check-command.sh"

# One command in the root, in private mount and process namespaces.
in_root() {
  unshare --mount --pid --fork --propagation private /bin/bash -c '
    set -e
    root="$1"; shift
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
  ' in-root "$root" "$@"
}

declare -A verdict=()
for command in run test; do
  echo "Running ./scripts/$command.sh in the clean root (log: $logs/$command.log)"
  began=$SECONDS
  if in_root /src/check-command.sh "$command" "$limit" "$settle" >"$logs/$command.log" 2>&1; then
    verdict[$command]="PASS"
  else
    verdict[$command]="FAIL"
  fi
  verdict[$command]+=" ($((SECONDS - began)) s)"
  echo "  ./scripts/$command.sh: ${verdict[$command]}"
done

echo
echo "Fresh-machine check on Debian $(cat "$root/etc/debian_version"):"
echo "  ./scripts/run.sh:  ${verdict[run]}"
echo "  ./scripts/test.sh: ${verdict[test]}"
[[ "${verdict[run]}" == PASS* && "${verdict[test]}" == PASS* ]]
