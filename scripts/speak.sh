#!/usr/bin/env bash
# speak.sh "text" [language] : speaks the text with espeak-ng into the test
# microphone ("Test Microphone") of the private sound server that run.sh
# starts where no sound server runs. The language is an espeak-ng voice
# (en, zh, fr, ...); English by default.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ -z "$1" ]; then
  echo "usage: $0 \"text\" [language]" >&2
  exit 2
fi
text="$1"
language="${2:-en}"

# run.sh's private server, unless the caller names one.
socket="$(pwd)/.run/services/pulse/native"
if [ -z "${PULSE_SERVER:-}" ] && [ -S "$socket" ]; then
  export PULSE_SERVER="unix:$socket"
fi
# The test microphone hears what is played into its feed.
if ! pactl list short sinks 2>/dev/null | grep -q $'\tmic_feed\t'; then
  echo "speak.sh: no test microphone here; it comes with the private sound server that" >&2
  echo "./scripts/run.sh starts when no sound server runs." >&2
  exit 1
fi
espeak-ng -v "$language" --stdout "$text" | paplay --device=mic_feed
