#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start this from a desktop session, or search without a window: build/cli/schoolgirls search --limit 3" >&2
  exit 1
fi
exec build/app/Dorvane1
