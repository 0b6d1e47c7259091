#!/bin/sh
# Checks that every include points down the layers and that git tracks nothing installed or
# built; builds everything and runs every test twice, in the normal build and the sanitizer
# build; builds the WebAssembly engine and node
# programs and runs them under node against the native ones; builds the page and drives it in
# Chromium; then runs each fuzzer for a short while, so that a regression the fuzzers find
# shows here.
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
echo "== layers and tracked files =="
python3 scripts/check_layers.py
python3 scripts/check_tracked.py
for preset in default sanitize; do
    echo "== $preset build =="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done
echo "== wasm build =="
cmake --preset wasm >/dev/null
cmake --build --preset wasm
ctest --preset wasm
echo "== the page =="
sh scripts/web.sh --no-serve
(cd web && npm test)
echo "== fuzzers =="
sh scripts/fuzz.sh 30
