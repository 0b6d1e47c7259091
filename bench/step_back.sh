#!/bin/sh
# Stepping back on the simulated board, natively and in WebAssembly under node (the page's
# engine): step_back_bench on an example that drives the 7-segment display and the D/A
# converter (so that the history keeps their long pasts too), three runs each.
#   bench/step_back.sh [EXAMPLE.asm]
set -e
here="$(cd "$(dirname "$0")" && pwd)"
bin="${BIN:-$here/../build/bin}"
wasm="${WASM_BIN:-$here/../build-wasm/bin}"
[ -x "$bin/step_back_bench" ] || { echo "build first (cmake --build --preset default)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "${1:-$here/../examples/dac_sine.asm}" "$work/program.asm"
"$bin/tarnikasm" "$work/program.asm" >/dev/null
for run in 1 2 3; do
    echo "native, run $run:"
    "$bin/step_back_bench" "$work/program.hex" | sed 's/^/  /'
    if [ -f "$wasm/step_back_bench.js" ]; then
        echo "wasm under node, run $run:"
        node "$wasm/step_back_bench.js" "$work/program.hex" | sed 's/^/  /'
    fi
done
