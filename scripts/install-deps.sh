#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need. Idempotent.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev
  qt6-multimedia-dev qtkeychain-qt6-dev qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libgl-dev libxkbcommon-dev libxcb1-dev libfontconfig-dev
  libxcb-screensaver0-dev libxcb-shm0-dev
  libcurl4-openssl-dev libboost-regex-dev libjsoncpp-dev libtinyxml2-dev
  libssl-dev zlib1g-dev libminizip-dev libjpeg62-turbo-dev libpng-dev libmp3lame-dev
  libxlsxwriter-dev libcpp-httplib-dev libgcab-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang libclang-rt-dev llvm
  xvfb xauth fonts-wqy-microhei
  fonts-noto-cjk
  openbox
  zip procps
  desktop-file-utils libglib2.0-dev libxml2-utils
  ffmpeg
  unicode-data
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
