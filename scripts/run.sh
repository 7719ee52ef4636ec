#!/usr/bin/env bash
# Installs what is missing, builds, starts the local stand-in service on a free
# loopback port and starts the program against it. The program's settings and
# data live in .run/, so a user's own settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/install-deps.sh
# Only what runs here: the program, its catalogues and the stand-in.
./scripts/build.sh build --target Vornelle --target vornelle_translations --target vornelle-standin

run_dir="$root/.run"
mkdir -p "$run_dir/config/Vornelle" "$run_dir/data" "$run_dir/cache"
port_file="$run_dir/standin.port"
standin_log="$run_dir/standin.log"
rm -f "$port_file"

# The stand-in logs every message it sees (a heartbeat every 5 s per
# connection): that goes to its own file, not between the program's lines.
"$root/build/bin/vornelle-standin" --port 0 --port-file "$port_file" >"$standin_log" 2>&1 &
standin_pid=$!
codes_pid=""
stop_standin() {
  if [ -n "$codes_pid" ]; then kill "$codes_pid" 2>/dev/null || true; fi
  kill "$standin_pid" 2>/dev/null || true
  wait "$standin_pid" 2>/dev/null || true
}
trap stop_standin EXIT

for _ in $(seq 1 100); do
  [ -s "$port_file" ] && grep -q '^Seeded account:' "$standin_log" && break
  sleep 0.1
done
if [ ! -s "$port_file" ]; then
  echo "The stand-in service did not start; its log: $standin_log" >&2
  tail -n 20 "$standin_log" >&2 || true
  exit 1
fi
port=$(cat "$port_file")

# Point "Setting/host" at the stand-in, keeping every other setting.
python3 - "$run_dir/config/Vornelle/system.ini" "http://127.0.0.1:$port" <<'PY'
import re, sys
path, host = sys.argv[1], sys.argv[2]
try:
    lines = open(path, encoding="utf-8").read().splitlines()
except FileNotFoundError:
    lines = []
out, section, done = [], None, False
for line in lines:
    m = re.match(r"\s*\[(.*)\]\s*$", line)
    if m:
        if section == "Setting" and not done:
            out.append("host=" + host)
            done = True
        section = m.group(1)
    elif section == "Setting" and re.match(r"\s*host\s*=", line):
        line, done = "host=" + host, True
    out.append(line)
if not done:
    if section != "Setting":
        out.append("[Setting]")
    out.append("host=" + host)
open(path, "w", encoding="utf-8").write("\n".join(out) + "\n")
PY

export XDG_CONFIG_HOME="$run_dir/config"
export XDG_DATA_HOME="$run_dir/data"
export XDG_CACHE_HOME="$run_dir/cache"

# Verification codes are not sent anywhere: the stand-in writes each one to
# its log, and they are shown here as they come.
tail -n +1 -F --pid=$$ "$standin_log" 2>/dev/null | grep --line-buffered '^Verification code' &
codes_pid=$!

account=$(grep -m1 '^Seeded account:' "$standin_log" || true)
echo
echo "The stand-in service runs on http://127.0.0.1:$port; its traffic log: $standin_log"
echo "${account:-Seeded account: demo / demo1234}"
echo "Sign in with that user name (or the mail address or mobile number) and password."
echo "Verification codes for code login, sign-up and password reset are printed here when the"
echo "stand-in issues them (they are also in $standin_log). Starting the program..."
echo
cd "$root/build/bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running under a private X server (nothing will be visible)."
  xvfb-run -a -s "-screen 0 1280x800x24" ./Vornelle "$@"
else
  ./Vornelle "$@"
fi
