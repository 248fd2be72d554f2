#!/usr/bin/env bash
# The pointer and the keys on the real program: it runs on a virtual display of
# 1920 x 1080 with a copy of the program folder (world pictures included), and
# xdotool clicks the zoomable view, hovers over a zone, drags the hour dial and
# double-clicks it back, presses "P" twice and an arrow key. The program is then
# ended as a log-out ends it, and its settings file must hold the view the
# clicks and the key made.
#
#   window_input_test.sh PROGRAM_DIR
#
# Exit status 0 when every check holds, 1 when one fails, 77 (skipped) when a
# tool or the world pictures are missing. With KEEP_WORK=DIR the screenshots it
# took are copied into DIR.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../../../scripts/window-lib.sh"
program=$(realpath "${1:?give the program folder}")
# The tests' offscreen platform would keep the window off the virtual display.
unset QT_QPA_PLATFORM

for tool in Xvfb xdotool xwd convert identify compare; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
[ -f "$program/world.ncm" ] || { echo "skipped: no world.ncm in $program"; exit 77; }

before_cleanup() {
  if [ -n "${KEEP_WORK:-}" ]; then cp "$work"/*.png "$KEEP_WORK"/ 2>/dev/null || true; fi
}
use_scratch_folder

failures=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

folder=$work/program
# Europe at zoom 800, the wide layout, no offer of the screen saver.
program_copy "$program" "$folder" "screen format=0" "zoom=800" "zoom lat=50" "zoom long=10" "dont ask=1"
start_xvfb 1920 1080
start_window "$folder" LUMIVANE_FAKE_UTC=2026-03-18T12:30:00
export DISPLAY=$XVFB_DISPLAY

# The window is up once its first frame is painted: wait for a map colour at the
# middle of the screen.
shown=no
for i in $(seq 100); do
  if [ -n "$(xdotool search --pid "$WINDOW_PID" 2>/dev/null | head -1)" ]; then
    screenshot "$work/first.png"
    if [ "$(convert "$work/first.png" -format '%[pixel:p{960,500}]' info:)" != "srgb(0,0,0)" ]; then
      shown=yes
      break
    fi
  fi
  sleep 0.2
done
[ "$shown" = yes ] || { echo "FAILED: the window did not show a picture"; exit 1; }
sleep 2  # the display timer runs again after the first resize

# crop FILE GEOMETRY OUT: a part of a screenshot.
crop() { convert "$1" -crop "$2" +repage "$3"; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]; }
differ() { ! same "$1" "$2"; }
# The information box's cream background somewhere in the picture.
cream_in() { [ "$(convert "$1" txt:- | grep -ci '#FFFBF0')" -gt 0 ]; }

# Hovering over Berlin (13.4 E, 52.5 N): the view spans 12.5 W .. 32.5 E, 61.25 N
# down, at 0.0234375 degrees a pixel below a strip of 36 rows.
xdotool mousemove 1100 400
sleep 0.5
xdotool mousemove 1105 409
sleep 0.5
screenshot "$work/hover.png"
crop "$work/hover.png" 420x40+1105+379 "$work/box.png"
check "the information box shows the zone under the pointer" cream_in "$work/box.png"

# A left click away from the arrows zooms in twice about the point.
xdotool mousemove 900 600
sleep 0.3
xdotool click 1
sleep 2

# The hour dial: dragged left the drum turns forwards, a double click returns it
# to real time.
dial=220x40+1690+1040
screenshot "$work/before.png"
crop "$work/before.png" $dial "$work/dial-before.png"
xdotool mousemove 1801 1059 mousedown 1
sleep 0.2
xdotool mousemove 1770 1059
sleep 0.2
xdotool mousemove 1740 1059
sleep 0.2
xdotool mouseup 1
sleep 2
screenshot "$work/dragged.png"
crop "$work/dragged.png" $dial "$work/dial-dragged.png"
check "dragging the hour dial turns it" differ "$work/dial-before.png" "$work/dial-dragged.png"
xdotool mousemove 1801 1059 click --repeat 2 --delay 80 1
sleep 2
screenshot "$work/back.png"
crop "$work/back.png" $dial "$work/dial-back.png"
check "a double click returns the dial to 0:00" same "$work/dial-before.png" "$work/dial-back.png"

# "P" twice: the JPEG is replaced, and decodes at the window's size.
shot="$folder/Lumivane screen shot.jpg"
xdotool mousemove 900 600 key p
for i in $(seq 50); do [ -s "$shot" ] && break; sleep 0.1; done
first=$(stat -c %Y.%s "$shot" 2>/dev/null || echo none)
sleep 1.2
xdotool key p
sleep 1.5
check "P writes a JPEG of 1920 x 1080" test "$(identify -format '%m %wx%h' "$shot")" = "JPEG 1920x1080"
check "the second P replaced the first shot" test "$(stat -c %Y.%s "$shot")" != "$first"
check "the system report is written beside it" test -s "$folder/Lumivane system data.txt"
check "no other screen shot files are left" test "$(ls "$folder" | grep -c 'screen shot')" = 1

# The right arrow moves the view a quarter of its width east.
xdotool key Right
sleep 1.5
check "the window is still running" kill -0 "$WINDOW_PID"

stop_window
setting() { grep -i "^$1=" "$folder/settings.ini" | tail -1 | cut -d= -f2 | tr -d '\r'; }
zoom=$(setting zoom)
long=$(setting "zoom long")
lat=$(setting "zoom lat")
echo "settings: zoom=$zoom zoom lat=$lat zoom long=$long"
# The click centred 8.59 E at zoom 1600; the arrow moved it 5.625 degrees east.
check "the click doubled the zoom" test "$zoom" = 1600
check "the arrow key moved the view east" awk -v x="$long" 'BEGIN { exit !(x > 14.2 && x < 14.25) }'
check "the view stays at the clicked latitude" awk -v y="$lat" 'BEGIN { exit !(y > 47 && y < 49) }'

[ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
