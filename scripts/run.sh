#!/usr/bin/env bash
# Installs what is missing, builds, starts the local stand-in service on a free
# loopback port and starts the program against it. The program's settings and
# data live in .run/, so a user's own settings are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

./scripts/install-deps.sh

run_dir="$root/.run"
mkdir -p "$run_dir/config/Vornelle" "$run_dir/data" "$run_dir/cache"

# Only what runs here: the program, its catalogues and the stand-in. The
# compiler's output goes to a log; the terminal shows ninja's [n/m] on one line.
build_log="$run_dir/build.log"
if [ ! -x "$root/build/bin/Vornelle" ]; then
  echo "First build of the program and the stand-in: about 5 to 20 minutes, depending on the machine (log: $build_log)."
fi
build_status=0
./scripts/build.sh build --target Vornelle --target vornelle_translations --target vornelle-standin 2>&1 \
  | tee "$build_log" | while IFS= read -r line; do
      if [[ -t 1 && "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
        printf '\r\033[KBuilding %s/%s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
      fi
    done || build_status=$?
[ -t 1 ] && printf '\r\033[K'
if [ "$build_status" -ne 0 ]; then
  echo "The build failed; the end of $build_log:" >&2
  tail -n 30 "$build_log" >&2
  exit 1
fi

# Qt warns on every start when there is no runtime folder (a login over
# ssh, a container): give the program a private one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$run_dir/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi

services_dir="$run_dir/services"
private_sound=""
standin_pid=""
codes_pid=""
stop_all() {
  if [ -n "$codes_pid" ]; then kill "$codes_pid" 2>/dev/null || true; fi
  if [ -n "$standin_pid" ]; then
    kill "$standin_pid" 2>/dev/null || true
    wait "$standin_pid" 2>/dev/null || true
  fi
  if [ -n "$private_sound" ]; then "$root/scripts/test-services.sh" stop "$services_dir" || true; fi
}
trap stop_all EXIT

# Interpretation, AI Talk and replay need a sound server. Where none answers,
# the tests' own one (a speaker and a test microphone) stands in.
if ! pactl info >/dev/null 2>&1; then
  sound_env=$(./scripts/test-services.sh start "$services_dir" 2>>"$run_dir/services.log" || true)
  eval "$sound_env"
  if [ -n "${PULSE_SERVER:-}" ] && pactl info >/dev/null 2>&1; then
    private_sound=1
    echo "No sound server found: started a private one with a speaker and a test microphone (speak into it: ./scripts/speak.sh \"Hello\")."
  else
    private_sound=1
    echo "No sound server found and none could be started (see $run_dir/services.log): interpretation, AI Talk and replay will not work."
  fi
fi

port_file="$run_dir/standin.port"
standin_log="$run_dir/standin.log"
rm -f "$port_file"

# The stand-in logs every message it sees (a heartbeat every 5 s per
# connection): that goes to its own file, not between the program's lines.
# What users make in it (history, chats, voices, points) stays in .run/standin-state.
standin_options=(--port 0 --port-file "$port_file" --state-dir "$run_dir/standin-state")
if [ -n "${VORNELLE_STANDIN_UPDATE:-}" ]; then
  standin_options+=(--offer-update "$VORNELLE_STANDIN_UPDATE")
fi
"$root/build/bin/vornelle-standin" "${standin_options[@]}" >"$standin_log" 2>&1 &
standin_pid=$!

for _ in $(seq 1 100); do
  [ -s "$port_file" ] && grep -q '^Seeded account:' "$standin_log" && break
  kill -0 "$standin_pid" 2>/dev/null || break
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
