#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the search.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"
exec build/cli/schoolgirls search --limit 3
