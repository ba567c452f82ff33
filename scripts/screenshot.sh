#!/usr/bin/env bash
# Builds, then takes a picture of the main window under a virtual X server:
# loaded with a folder of the test fixtures, the busy ring turning. With
# --dialogs it also takes the directory chooser and the About window, as
# OUT-chooser.png and OUT-about.png. With --mixed it shows the window as a
# new user first sees it (no settings file) after loading an album of mixed
# formats on two discs with Include Subdirectories; that is the README's
# picture (docs/window.png).
#
#   scripts/screenshot.sh [--dialogs | --mixed] [OUT.png]     (default /tmp/quillora-window.png)
#
# BUILD_DIR names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=window
case "${1:-}" in
  --dialogs) mode=dialogs; shift ;;
  --mixed) mode=mixed; shift ;;
esac
out=${1:-/tmp/quillora-window.png}
build=${BUILD_DIR:-build}

scripts/deps.sh
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j"$(nproc)" --target window-screenshot

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
album="$scratch/Some Band - 1999 - First Album"
mkdir -p "$album"
# FOLDER FIXTURE...: copies the fixtures into FOLDER as 01 Track.mp3, ...
fill() {
  local folder=$1 i=1
  shift
  mkdir -p "$folder"
  for fixture in "$@"; do
    cp "tests/data/$fixture" "$folder/$(printf '%02d' "$i") Track.${fixture##*.}"
    i=$((i + 1))
  done
}

shoot() {
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" \
    "$build/bin/window-screenshot" "$@"
}
if [ "$mode" = mixed ]; then
  fill "$album/Disc 1" v23.mp3 tagged.flac tagged.m4a tagged.ogg
  fill "$album/Disc 2" tagged.wma tagged.wav v24.mp3 plain.mp3
  shoot --folder "$album" --subdirectories --first-start "$out"
  exit
fi
fill "$album" v23.mp3 v24.mp3 plain.mp3 tagged.flac tagged.m4a tagged.ogg tagged.wma tagged.wav
shoot --folder "$album" --busy "$out"
if [ "$mode" = dialogs ]; then
  shoot --what chooser --folder "$album" "${out%.png}-chooser.png"
  shoot --what about "${out%.png}-about.png"
fi
