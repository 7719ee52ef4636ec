#!/usr/bin/env bash
# test-services.sh start DIR : starts what the tests share, prints the
#                               environment (export lines) the tests need
# test-services.sh stop DIR  : stops it again
#
# Shared today: a private PulseAudio daemon with null sinks and a microphone
# that tests feed with paplay. Test processes get their own HOME and
# XDG_RUNTIME_DIR, so they reach the daemon through PULSE_SERVER only.
set -euo pipefail
action="$1"
dir="$2"

pulse_dir="$dir/pulse"
pid_file="$pulse_dir/runtime/pulse/pid"

start_pulse() {
  if ! command -v pulseaudio >/dev/null 2>&1; then
    echo "test-services: pulseaudio not installed, audio tests will skip" >&2
    return 0
  fi
  mkdir -p "$pulse_dir/home" "$pulse_dir/runtime"
  chmod 700 "$pulse_dir/runtime"
  local socket="$pulse_dir/native"
  local cookie="$pulse_dir/cookie"

  # Every sink is kept running by a silent source looped into it: an idle null
  # sink's monitor otherwise delivers its first data a second or two late.
  cat >"$pulse_dir/daemon.pa" <<EOF
load-module module-native-protocol-unix socket=$socket auth-anonymous=1 auth-cookie=$cookie
load-module module-null-sink sink_name=VoiceMeeter_Input rate=48000 sink_properties=device.description="VoiceMeeter\ Input\ (VB-Audio\ VoiceMeeter\ VAIO)"
load-module module-null-sink sink_name=speaker rate=48000 sink_properties=device.description="Test\ Speaker"
load-module module-null-sink sink_name=mic_feed rate=48000 sink_properties=device.description="Test\ Microphone\ Feed"
load-module module-remap-source master=mic_feed.monitor source_name=test_mic source_properties=device.description="Test\ Microphone"
load-module module-null-source source_name=keep_running
load-module module-loopback source=keep_running sink=VoiceMeeter_Input latency_msec=20 source_dont_move=true sink_dont_move=true
load-module module-loopback source=keep_running sink=speaker latency_msec=20 source_dont_move=true sink_dont_move=true
load-module module-loopback source=keep_running sink=mic_feed latency_msec=20 source_dont_move=true sink_dont_move=true
set-default-sink speaker
set-default-source test_mic
EOF

  HOME="$pulse_dir/home" XDG_RUNTIME_DIR="$pulse_dir/runtime" \
    pulseaudio --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes \
      --disallow-exit=yes --log-target=file:"$pulse_dir/daemon.log" \
      -n -F "$pulse_dir/daemon.pa" >/dev/null 2>&1

  export PULSE_SERVER="unix:$socket" PULSE_COOKIE="$cookie"
  local ready=""
  for _ in $(seq 1 100); do
    if pactl info >/dev/null 2>&1; then ready=1; break; fi
    sleep 0.05
  done
  # The variables are printed even then: the audio tests fail instead of
  # skipping, so a broken daemon cannot pass for a green run.
  if [ -z "$ready" ]; then
    echo "test-services: PulseAudio did not come up, see $pulse_dir/daemon.log" >&2
  fi

  # Right after start-up the first capture of each monitor stalls; take that
  # stall here, once, instead of inside a test.
  local monitors=(VoiceMeeter_Input.monitor speaker.monitor mic_feed.monitor test_mic)
  if [ -n "$ready" ]; then
    for source in "${monitors[@]}"; do
      timeout 0.6 parecord --device="$source" --raw /dev/null >/dev/null 2>&1 || true
    done
  fi

  echo "export PULSE_SERVER='unix:$socket'"
  echo "export PULSE_COOKIE='$cookie'"
}

stop_pulse() {
  [ -f "$pid_file" ] || return 0
  local pid
  pid=$(cat "$pid_file")
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$pid_file"
}

case "$action" in
  start)
    start_pulse
    ;;
  stop)
    stop_pulse
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
