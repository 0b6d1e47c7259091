#!/bin/sh
# The page: installs what it needs (emscripten, Node.js, the page's npm packages), builds the
# engine (the wasm preset) and the page into build-wasm/site/, a static site any web server
# can serve, and serves it on http://127.0.0.1:8051/.
#   sh scripts/web.sh [--no-serve]
set -e
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target tarnik-engine
cd web
npm ci --no-audit --no-fund --loglevel=error
npm run build
if [ "$1" = "--no-serve" ]; then
    echo "The page is built in build-wasm/site/"
    exit 0
fi
exec node serve.mjs 8051
