#!/usr/bin/env bash
# Starts a window: with a display, installs what is missing, builds the window and starts it.
# Dorvane1 by default; "scripts/run.sh planner" starts the planner window schoolgirls-planner;
# "scripts/run.sh web [--port N]" builds the browser page and serves it on http://127.0.0.1:N/
# (8765 by default) until Ctrl-C, opening it in the default browser where there is a display.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { echo "Usage: scripts/run.sh [planner | web [--port N]]" >&2; exit 2; }

serve_page() {
  local port=8765
  while [ $# -gt 0 ]; do
    case "$1" in
      --port) [ $# -ge 2 ] || usage; port=$2; shift 2 ;;
      --port=*) port=${1#--port=}; shift ;;
      *) usage ;;
    esac
  done
  [[ "$port" =~ ^[0-9]+$ ]] && [ "$port" -ge 1 ] && [ "$port" -le 65535 ] || usage
  scripts/install-deps.sh web
  scripts/build-web.sh
  local address="http://127.0.0.1:$port/"
  echo "The page is served on"
  echo "$address"
  echo "until Ctrl-C."
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && command -v xdg-open > /dev/null; then
    (sleep 1 && xdg-open "$address" > /dev/null 2>&1 || true) &
  fi
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
}

program=Dorvane1
folder=app
case "${1:-}" in
  "") ;;
  planner) program=schoolgirls-planner folder=planner ;;
  web) shift; serve_page "$@" ;;
  *) usage ;;
esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start this from a desktop session, or search without a window:" >&2
  echo "  scripts/install-deps.sh && cmake -S . -B build && cmake --build build --target schoolgirls" >&2
  echo "  build/cli/schoolgirls search --limit 3" >&2
  exit 1
fi

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build --target "$program" --parallel "$(nproc)"
exec "build/$folder/$program"
