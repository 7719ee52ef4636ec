#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config ninja-build
  qtbase5-dev libqt5websockets5-dev qtmultimedia5-dev libqt5multimedia5-plugins
  qttools5-dev qttools5-dev-tools libqt5svg5-dev qt5-image-formats-plugins
  libqt5x11extras5-dev libx11-dev libxtst-dev
  libcpp-httplib-dev libssl-dev libboost-dev libpulse-dev libmp3lame-dev
  libbenchmark-dev libsimdjson-dev
  # the stand-in draws real payment QR codes
  libqrencode-dev
  fonts-noto-cjk qttranslations5-l10n
  # run.sh edits its settings file with it
  python3
  # tests
  xvfb xauth xdotool x11-utils pulseaudio pulseaudio-utils espeak-ng sox
  # a window manager that frames and places windows, and a compositing manager
  openbox xcompmgr
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  clang libclang-rt-14-dev
  # the format test
  clang-format
  # llvm-symbolizer: the fuzz runs' leak suppressions match function names
  llvm
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
