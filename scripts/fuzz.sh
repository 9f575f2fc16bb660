#!/usr/bin/env bash
# Builds the solution-file reader's fuzz target with clang and libFuzzer and runs it for a while:
# scripts/fuzz.sh [SECONDS] (default 300). Findings go to build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh fuzz
seconds=${1:-300}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSCHOOLGIRLS_FUZZ=ON -DSCHOOLGIRLS_WINDOW=OFF -DBUILD_TESTING=OFF
cmake --build build-fuzz --target reader_fuzzer --parallel "$(nproc)"
mkdir -p build-fuzz/corpus build-fuzz/findings
build-fuzz/fuzz/reader_fuzzer -max_total_time="$seconds" -max_len=20000 -artifact_prefix=build-fuzz/findings/ \
  build-fuzz/corpus fuzz/seeds
