#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only when one of them is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev
          libqt6multimedia6 qt6-qpa-plugins libtag1-dev libgtest-dev libgmock-dev
          googletest ffmpeg xvfb xauth qt6-svg-dev desktop-file-utils appstream dpkg-dev
          valgrind libc6-dbg fonts-wqy-microhei)
# fonts-wqy-microhei: the fixtures' Chinese and Japanese tags in the window's
# pictures (scripts/screenshot.sh); a virtual X server has no such font.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi
