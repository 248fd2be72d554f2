#!/usr/bin/env bash
# Sets up (scripts/setup.sh) and starts the clock from build/program. Without a
# display it starts a virtual one (Xvfb) and says how to look at it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
program=build/program/lumivane6
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi
echo "No display found: starting Lumivane 6 on a virtual X display (Xvfb, 1920x1080)."
echo "To see it, take a screenshot from another shell, for example:"
echo "  DISPLAY=:99 xwd -root -silent | convert xwd:- lumivane.png"
Xvfb :99 -screen 0 1920x1080x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=:99 "$program" "$@"
