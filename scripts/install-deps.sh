#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, but only those that are missing.
# With the argument "fuzz", also what the fuzz build needs; with "web", what the browser page's build
# needs (Debian's emscripten, whose tools run on node with Debian's acorn); with "web-tests", also
# the page's tests' chromium and node with npm (npm only where no npm is on the PATH: a node from
# elsewhere brings its own). git lists the files whose layout the
# test script checks in a checkout; xdg-utils opens the credit line's page in the default browser;
# cadical is the SAT solver that bench/plan_bench measures plans against; nlohmann-json3-dev
# (header-only) writes and reads JSON, such as the plan's JSON form.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-format help2man git
  libgtest-dev nlohmann-json3-dev
  qt6-base-dev qt6-qpa-plugins fonts-liberation xdg-utils
  libnauty2-dev
  cadical
)
case "${1:-}" in
  fuzz) packages+=(clang libclang-rt-dev) ;;
  web) packages+=(emscripten node-acorn nodejs python3) ;;
  web-tests)
    packages+=(emscripten node-acorn nodejs python3 chromium)
    command -v npm > /dev/null || packages+=(npm)
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then as_root=(env); else as_root=(sudo env); fi
echo "Installing missing packages: ${missing[*]}"
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
