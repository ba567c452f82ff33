#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a user gets.
#   install_test.sh BUILD_DIR FIXTURES QUIT_ON_START_LIB ENGINE_DIR APP_ID
# ENGINE_DIR is the engine's folder below the prefix (lib/quillora); CMAKE
# names the cmake program (default: cmake).
set -euo pipefail
build=$(realpath "$1") fixtures=$(realpath "$2") quitter=$(realpath "$3") engine_dir=$4 app_id=$5
[ -f "$quitter" ] || { echo "no $quitter" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
expect_file() { [ -f "$1" ] || fail "$2: $1 is missing"; }
expect_no_file() { [ ! -e "$1" ] || fail "$2: $1 should not be there"; }

"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null

# What lands where.
expect_file "$prefix/bin/quillora" "the window"
expect_file "$prefix/bin/quillora-cli" "the command-line tool"
expect_file "$prefix/$engine_dir/libAudioGenie3.so" "the engine in its private folder"
expect_no_file "$prefix/bin/libAudioGenie3.so" "no engine beside the programs"
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
expect_file "$desktop" "the desktop entry"
expect_file "$metainfo" "the metainfo"
expect_file "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" "the scalable icon"
for size in 16 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  expect_file "$png" "the ${size} pixel icon"
  [ -f "$png" ] && ! head -c 24 "$png" | od -An -tx1 | tr -d ' \n' | grep -q \
    "^89504e470d0a1a0a0000000d49484452$(printf '%08x%08x' "$size" "$size")" &&
    fail "$png is not a ${size}x${size} PNG"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" >/dev/null || {
  appstreamcli validate --no-net "$metainfo" >&2 || true
  fail "appstreamcli rejects the metainfo"
}

# The installed programs find the engine through their run path only: there
# is none beside them, and none on the library path.
unset LD_LIBRARY_PATH
work=$scratch/work
mkdir -p "$work" "$scratch/home"
export HOME=$scratch/home
cd "$work"
"$prefix/bin/quillora-cli" --help >/dev/null || fail "quillora-cli --help"
# Readable fixtures only: the tool names a file it cannot read and exits 1.
album=$scratch/album
mkdir -p "$album"
cp "$fixtures"/v23.mp3 "$fixtures"/tagged.flac "$fixtures"/tagged.m4a "$fixtures"/tagged.ogg "$album"/
listing=$("$prefix/bin/quillora-cli" list "$album") || fail "quillora-cli list ends with an error"
grep -q $'^v23.mp3\t[^\t]' <<<"$listing" || fail "quillora-cli list reads no title from v23.mp3"
[ "$listing" = "$("$build/bin/quillora-cli" list "$album")" ] ||
  fail "the installed quillora-cli lists the fixtures otherwise than the built one"

# Starts the window offscreen, presses Ctrl+Q in it; the remaining
# arguments are environment assignments and the command.
run_window() {
  env LD_PRELOAD="$quitter" "$@" || fail "the window ($*) ended with exit code $?"
}

# An installed copy whose folder is read-only keeps its settings in the
# configuration folder, and the field files in the current directory.
chmod a-w "$prefix/bin"
run_window XDG_CONFIG_HOME="$scratch/config" "$prefix/bin/quillora"
expect_file "$scratch/config/quillora/Ormu.dat.ini" "settings of an installed copy"
grep -q '^\[DEFAULTS\]' "$scratch/config/quillora/Ormu.dat.ini" 2>/dev/null ||
  fail "the settings file holds no [DEFAULTS] section"
expect_no_file "$prefix/bin/Ormu.dat.ini" "no settings beside an installed copy"
expect_file "$work/FieldsInternal.dat" "the field map in the current directory"
expect_file "$work/FieldsInternal.dtt" "the catalogue in the current directory"
chmod u+w "$prefix/bin"

# The desktop entry's command line, taken as a launcher takes it (the
# quoting of a desktop entry's Exec is the shell's double-quote quoting),
# starts the program in the configuration folder.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
exec_line=${exec_line//\\\\/\\}
eval "launch=($exec_line)"
(cd / && run_window PATH="$prefix/bin:$PATH" XDG_CONFIG_HOME="$scratch/desktop-config" "${launch[@]}")
for name in Ormu.dat.ini FieldsInternal.dat FieldsInternal.dtt; do
  expect_file "$scratch/desktop-config/quillora/$name" "started from the desktop entry"
done

# A portable copy, the engine beside the program in a folder the user may
# write, keeps its settings beside itself.
portable=$scratch/portable
mkdir -p "$portable"
cp "$prefix/bin/quillora" "$prefix/$engine_dir/libAudioGenie3.so" "$portable/"
run_window XDG_CONFIG_HOME="$scratch/portable-config" "$portable/quillora"
expect_file "$portable/Ormu.dat.ini" "settings of a portable copy"
expect_no_file "$scratch/portable-config/quillora/Ormu.dat.ini" "no settings of a portable copy in the configuration folder"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installed copy checked"
