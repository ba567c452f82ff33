#!/usr/bin/env bash
# Runs quillora-cli list and set over a copy of the fixture library under
# valgrind memcheck and fails on any error it reports (a read of
# uninitialised or freed memory, a write out of bounds). A file the tool
# names as unreadable or unwritten (exit code 1) is no failure here.
# Usage: memcheck.sh QUILLORA_CLI FIXTURE_FOLDER SUPPRESSIONS
set -euo pipefail
cli=$1 fixtures=$2 suppressions=$3
command -v valgrind >/dev/null || { echo "valgrind is not installed (scripts/deps.sh installs it)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/library"
find "$fixtures" -maxdepth 1 -type f ! -name '*.sh' ! -name '*.py' -exec cp {} "$work/library/" \;
cd "$work"  # no field files here: the built-in ones are used

run() {  # run NAME ARGUMENTS...: one quillora-cli run under memcheck
  local name=$1; shift
  local status=0
  valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --suppressions="$suppressions" \
    --log-file="$work/$name.log" "$cli" "$@" >"$work/$name.out" 2>"$work/$name.err" || status=$?
  if [ "$status" -gt 1 ]; then
    echo "quillora-cli $* ended with $status under memcheck:"
    cat "$work/$name.log" "$work/$name.err"
    exit 1
  fi
}

run list list -r library
run set set -r library Title="Memcheck" Comment="Übersetzt" Track=07 BPM=0120 Disc=" 1 / 2"
run relist list -r --json library
# The runs did their work: every fixture listed, the values written.
grep -q "^itunes.m4a" list.out || { echo "list did not list the library:"; cat list.out list.err; exit 1; }
grep -q "Memcheck" relist.out || { echo "set wrote no value:"; cat set.err; exit 1; }
echo "memcheck found no error in list, set and list of $(ls library | wc -l) files"
