#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds with warnings as errors and runs every
# test; builds the browser page and runs its tests in headless chromium; then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests once more.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-deps.sh web-tests
jobs=$(nproc)

# The project's C++ files: git's list in a checkout; in a tree without .git (an unpacked archive),
# every such file but those of the build folders and of what .gitignore keeps out.
source_files() {
  if [ -e .git ]; then
    git ls-files -z '*.cpp' '*.h'
  else
    find . \( -type d \( -name '.git' -o -name 'build*' -o -name '.cache' \) -o -path './out' \) -prune \
      -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}

# The code is laid out as .clang-format says; a difference fails the run and names the lines.
source_files | xargs -0 clang-format --dry-run -Werror

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DSCHOOLGIRLS_WERROR=ON
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

# The page, built to WebAssembly, and its tests: chromium driven by playwright-core, as the lock file
# pins it, and the command built above reading its downloads back.
scripts/build-web.sh -DSCHOOLGIRLS_WERROR=ON
npm ci --prefix web --no-audit --no-fund --loglevel=error
PAGE_SITE="$PWD/build-web/site" SCHOOLGIRLS_CLI="$PWD/build/cli/schoolgirls" npm test --prefix web

# -O1 with line tables: quick to build, and the sanitizers' reports still name the lines. Only the
# test programs and what they run: the Release build above has built everything with -Werror.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DSCHOOLGIRLS_WERROR=ON -DSCHOOLGIRLS_SANITIZE=ON -DSCHOOLGIRLS_BENCHMARKS=OFF
cmake --build build-sanitize --parallel "$jobs" --target test_programs
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
