#!/usr/bin/env bash
# Builds the Debian package into build-deb/: the programs for /usr, without
# the tests and the benchmark. Its dependencies come from the libraries the
# programs link (dpkg-shlibdeps).
#
#   scripts/package.sh                 then: sudo apt-get install ./build-deb/quillora_*.deb
#
# BUILD_DIR names the build folder (default: build-deb).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-deb}

scripts/deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/quillora_*.deb
