#!/usr/bin/env bash
# The screen saver inside another program's window, on a virtual display:
#  - "-window-id ID" draws the live display into the window ID (its picture,
#    grabbed with xwd, is not one plain colour), moving the mouse does not end
#    it, a key does, and "settings.ini" is byte for byte what it was;
#  - XSCREENSAVER_WINDOW (alone, and with "-root") names the window too, and
#    "-root" alone draws over the whole screen;
#  - an id that names no window ends at once with a message;
#  - "/P ID" stretches "preview.bmp" over the window and ends when the window
#    goes away.
# Usage: saver_window_test.sh PROGRAM_DIR HOST_WINDOW_PROGRAM [PICTURE.png]
# With PICTURE.png the grabbed window of the first check is kept there.
set -euo pipefail
program_dir=$1
host_program=$2
picture=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../scripts/window-lib.sh
source "$here/../../../scripts/window-lib.sh"

HOST_PID=""
SAVER_PID=""
before_cleanup() {
  local pid
  for pid in $SAVER_PID $HOST_PID; do
    kill "$pid" 2>/dev/null || continue
    wait_for_end "$pid" 5 || kill -KILL "$pid" 2>/dev/null || true
  done
}
use_scratch_folder

# running PID: the process has not ended.
running() { kill -0 "$1" 2>/dev/null; }

# wait_for_end PID SECONDS: true when the process ends within that time.
wait_for_end() {
  local i
  for i in $(seq $((10 * $2))); do
    running "$1" || return 0
    sleep 0.1
  done
  return 1
}

# colours_of_window ID FILE: grabs the window into FILE (PNG) and prints the
# number of different colours in it.
colours_of_window() {
  DISPLAY="$XVFB_DISPLAY" xwd -id "$1" -silent | convert xwd:- "$2"
  convert "$2" -format %k info:
}

# wait_drawn ID: true once the saver (or the preview) has drawn into the window,
# within a minute; false when it ends first.
wait_drawn() {
  local i
  for i in $(seq 60); do
    running "$SAVER_PID" || return 1
    [ "$(colours_of_window "$1" "$work/drawn.png")" -gt 50 ] && return 0
    sleep 1
  done
  return 1
}

# wait_plain ID: the window shows its own grey again (the last saver has gone).
wait_plain() {
  local i
  for i in $(seq 20); do
    [ "$(colours_of_window "$1" "$work/plain.png")" -le 2 ] && return 0
    sleep 0.5
  done
  return 1
}

start_host() {
  DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb "$host_program" "$@" >"$work/host.id" 2>"$work/host.log" &
  HOST_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$work/host.id" ] && break
    sleep 0.1
  done
  HOST_ID=$(head -n 1 "$work/host.id")
  [ -n "$HOST_ID" ] || fail "the host window gave no id"
}

start_saver() {
  env DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/prog/.config" \
    XDG_DATA_HOME="$work/prog/.local/share" HOME="$work/prog" "$work/prog/lumivane6" "$@" \
    >"$work/prog/window.log" 2>&1 &
  SAVER_PID=$!
}

start_xvfb 800 600
program_copy "$program_dir" "$work/prog"
mkdir -p "$work/prog/.config" "$work/prog/.local/share"
cp "$work/prog/settings.ini" "$work/settings.before"

# --- the live display in a window of another program ---
start_host 480 360
plain=$(colours_of_window "$HOST_ID" "$work/plain.png")
[ "$plain" -le 2 ] || fail "the host window is not plain before the saver draws ($plain colours)"
start_saver -window-id "$HOST_ID"
wait_drawn "$HOST_ID" || fail "nothing was drawn into the window within a minute"
[ -n "$picture" ] && cp "$work/drawn.png" "$picture"
echo "drawn into window $HOST_ID: $(convert "$work/drawn.png" -format %k info:) colours"

DISPLAY="$XVFB_DISPLAY" xdotool mousemove 100 100
sleep 0.5
DISPLAY="$XVFB_DISPLAY" xdotool mousemove 300 200
sleep 2
running "$SAVER_PID" || fail "moving the mouse ended the saver"
DISPLAY="$XVFB_DISPLAY" xdotool key p
sleep 1
running "$SAVER_PID" || fail "the key P ended the saver"
DISPLAY="$XVFB_DISPLAY" xdotool key space
wait_for_end "$SAVER_PID" 15 || fail "a key did not end the saver"
wait "$SAVER_PID" && status=0 || status=$?
SAVER_PID=""
[ "$status" = 0 ] || fail "the saver ended with status $status"
cmp -s "$work/settings.before" "$work/prog/settings.ini" || fail "the saver changed settings.ini"
echo "a key ended it; settings.ini unchanged"

# --- a left click ends it too ---
wait_plain "$HOST_ID" || fail "the window kept the picture of the saver that ended"
start_saver -window-id "$HOST_ID"
wait_drawn "$HOST_ID" || fail "the second saver did not draw"
DISPLAY="$XVFB_DISPLAY" xdotool mousemove 200 150 click 1
wait_for_end "$SAVER_PID" 15 || fail "a left click did not end the saver"
SAVER_PID=""
cmp -s "$work/settings.before" "$work/prog/settings.ini" || fail "the saver changed settings.ini"
echo "a left click ended it"

# --- the window named by XSCREENSAVER_WINDOW, with and without -root ---
for arguments in "" "-root"; do
  # shellcheck disable=SC2086
  wait_plain "$HOST_ID" || fail "the window kept the picture of the saver that ended"
  XSCREENSAVER_WINDOW=$(printf '0x%x' "$HOST_ID") start_saver $arguments
  wait_drawn "$HOST_ID" || fail "nothing drawn in XSCREENSAVER_WINDOW ($arguments)"
  kill -TERM "$SAVER_PID"
  wait_for_end "$SAVER_PID" 15 || fail "the saver in XSCREENSAVER_WINDOW did not end when asked to"
  SAVER_PID=""
done
cmp -s "$work/settings.before" "$work/prog/settings.ini" || fail "the saver changed settings.ini"
echo "XSCREENSAVER_WINDOW: drawn into and ended"

# --- the window goes away: the saver ends with it ---
start_saver -window-id "$HOST_ID"
wait_drawn "$HOST_ID" || fail "the saver did not draw before its window went"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true
HOST_PID=""
wait_for_end "$SAVER_PID" 15 || fail "the saver outlived its window"
SAVER_PID=""
echo "the saver ended with its window"

# --- no such window ---
start_saver -window-id 0x7ffffff0
wait_for_end "$SAVER_PID" 15 || fail "an id of no window did not end the run"
wait "$SAVER_PID" && status=0 || status=$?
SAVER_PID=""
[ "$status" = 2 ] || fail "an id of no window ended with status $status"
grep -q "no window" "$work/prog/window.log" || fail "no message for an id of no window"
start_saver /P 2147483632
wait_for_end "$SAVER_PID" 15 || fail "a preview into no window did not end"
SAVER_PID=""
grep -q "no window" "$work/prog/window.log" || fail "no message for a preview into no window"
echo "ids of no window end with a message"

# --- -root alone: the whole screen ---
start_saver -root
drawn=0
for i in $(seq 60); do
  running "$SAVER_PID" || fail "the saver on the root window ended before drawing"
  if [ "$(DISPLAY="$XVFB_DISPLAY" xwd -root -silent | convert xwd:- -format %k info:)" -gt 50 ]; then
    drawn=1
    break
  fi
  sleep 1
done
[ "$drawn" = 1 ] || fail "-root drew nothing"
DISPLAY="$XVFB_DISPLAY" xdotool mousemove 400 300 key Escape
wait_for_end "$SAVER_PID" 15 || fail "a key did not end the saver on the root window"
SAVER_PID=""
echo "-root: drawn on the screen, ended by a key"

# --- the preview ---
start_host 320 240
start_saver /P "$HOST_ID"
sleep 3
running "$SAVER_PID" || fail "the preview ended at once"
kill -TERM "$SAVER_PID"
wait_for_end "$SAVER_PID" 10 || fail "the preview did not end when asked to"
SAVER_PID=""
start_saver /P "$HOST_ID"
wait_drawn "$HOST_ID" || fail "the preview drew nothing"
kill "$HOST_PID"
wait "$HOST_PID" 2>/dev/null || true
HOST_PID=""
wait_for_end "$SAVER_PID" 15 || fail "the preview outlived its window"
SAVER_PID=""
cmp -s "$work/settings.before" "$work/prog/settings.ini" || fail "the preview changed settings.ini"
echo "the preview drew preview.bmp and ended with its window"
echo "PASS"
