#!/usr/bin/env bash
# Builds the browser page into build-web/site with Debian's emscripten: plain static files that any
# static file server serves. Extra arguments go to the configuration (-DSCHOOLGIRLS_WERROR=ON, say).
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's emscripten finds its acorn here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release "$@" > /dev/null
cmake --build build-web --parallel "$(nproc)"
