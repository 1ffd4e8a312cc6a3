#!/usr/bin/env bash
# Installs every Debian package Clavimo needs to build, run and test.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6svg6
  libx11-dev libxtst-dev libxdamage-dev libxkbcommon-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcanberra-dev libcanberra0 libcanberra-pulse pulseaudio pulseaudio-utils sox
  speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins libspeechd-dev libspeechd2
  libespeak-ng-dev libespeak-ng1 espeak-ng-data
  xvfb xauth xdotool x11-utils x11-xserver-utils openbox xrestop
  fonts-liberation2 fontconfig
  desktop-file-utils appstream dpkg-dev file python3
  clang-14 libclang-rt-14-dev
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
