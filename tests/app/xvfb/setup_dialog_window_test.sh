#!/usr/bin/env bash
# The set-up dialog of the running program on a virtual display, driven with
# xdotool as a user would: the "i" button opens it; shadow, font size and the
# home latitude are changed with clicks and keys.
#  - Cancel: "settings.ini" and the locations file stay byte for byte as they
#    were when the dialog opened.
#  - OK: "settings.ini" holds the new shadow, font size and latitude at once,
#    and a frame rendered from the data folder after the change differs from one
#    rendered before it.
# Usage: setup_dialog_window_test.sh PROGRAM_DIR DIALOG_PLACES_PROGRAM [DIALOG.png]
# With DIALOG.png a screenshot of the changed dialog is kept there.
set -euo pipefail
program_dir=$(realpath "$1")
places_program=$2
picture=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../../scripts/window-lib.sh
source "$here/../../../scripts/window-lib.sh"

use_scratch_folder
x() { DISPLAY="$XVFB_DISPLAY" xdotool "$@"; }

# setting NAME FILE: the value of a key of "settings.ini" ("" when missing).
setting() { sed -n "s/^$1=//p" "$2" | tr -d '\r' | head -n 1; }

# The dialog: a visible window of its fixed size. Sets DIALOG_X and DIALOG_Y.
find_dialog() {
  local i w geometry
  for i in $(seq 100); do
    for w in $(x search --onlyvisible --name '^Lumivane$' 2>/dev/null); do
      geometry=$(x getwindowgeometry --shell "$w")
      if grep -q "^WIDTH=$dialog_width$" <<<"$geometry" && grep -q "^HEIGHT=$dialog_height$" <<<"$geometry"; then
        DIALOG_X=$(sed -n 's/^X=//p' <<<"$geometry")
        DIALOG_Y=$(sed -n 's/^Y=//p' <<<"$geometry")
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}
dialog_gone() {
  local i
  for i in $(seq 50); do
    find_dialog_once || return 0
    sleep 0.2
  done
  return 1
}
find_dialog_once() {
  local w
  for w in $(x search --onlyvisible --name '^Lumivane$' 2>/dev/null); do
    x getwindowgeometry --shell "$w" | grep -q "^WIDTH=$dialog_width$" && return 0
  done
  return 1
}
# click_at NAME: a click on the dialog's control of that name.
click_at() {
  local dx dy
  read -r dx dy < <(sed -n "s/^$1 //p" "$work/places.txt")
  [ -n "$dx" ] || fail "no place for $1"
  x mousemove $((DIALOG_X + dx)) $((DIALOG_Y + dy)) click 1
  sleep 0.3
}
open_dialog() {
  local bx by
  read -r bx by < <(sed -n 's/^button1 //p' "$work/places.txt")
  [ -n "$bx" ] || fail "no place for the i button"
  x mousemove "$bx" "$by" click 1
  find_dialog || fail "the i button opened no dialog"
  sleep 0.5
}
change_things() {
  click_at shadow
  click_at fontsize
  click_at latitude
  x key ctrl+a
  x type --delay 50 "12.5"
  sleep 0.3
}

start_xvfb 1280 1024
program_copy "$program_dir" "$work/prog"
program_copy "$program_dir" "$work/places"
DISPLAY="$XVFB_DISPLAY" QT_QPA_PLATFORM=xcb "$places_program" "$work/places/" 1280 1024 >"$work/places.txt"
read -r _ dialog_width dialog_height < <(grep '^size ' "$work/places.txt")

start_window "$work/prog" QT_QPA_PLATFORM=xcb
for i in $(seq 60); do
  [ "$(DISPLAY="$XVFB_DISPLAY" xwd -root -silent | convert xwd:- -format %k info:)" -gt 1000 ] && break
  sleep 1
done
sleep 2

# --- Cancel ---
open_dialog
# The locations are saved as the dialog opens: that is what a cancel keeps.
cp "$work/prog/settings.ini" "$work/settings.open"
locations=$(ls "$work/prog/locations.ini")
cp "$locations" "$work/locations.open"
change_things
click_at cancel
dialog_gone || fail "Cancel did not close the dialog"
sleep 1
cmp -s "$work/settings.open" "$work/prog/settings.ini" || fail "Cancel changed settings.ini"
cmp -s "$work/locations.open" "$locations" || fail "Cancel changed the locations file"
echo "Cancel: settings.ini and locations.ini unchanged"

# --- OK ---
cp -a "$work/prog" "$work/before"
shadow=$(setting shadow "$work/prog/settings.ini")
fontsize=$(setting "font size" "$work/prog/settings.ini")
open_dialog
change_things
[ -n "$picture" ] && screenshot "$picture"
click_at ok
dialog_gone || fail "OK did not close the dialog"
for i in $(seq 50); do
  [ "$(setting lat "$work/prog/settings.ini")" = "12.5" ] && break
  sleep 0.2
done
[ "$(setting lat "$work/prog/settings.ini")" = "12.5" ] || fail "the home latitude did not reach settings.ini"
[ "$(setting shadow "$work/prog/settings.ini")" != "$shadow" ] || fail "the shadow did not change ($shadow)"
[ "$(setting "font size" "$work/prog/settings.ini")" != "$fontsize" ] || fail "the font size did not change ($fontsize)"
grep -q '^lat=12.5' "$locations" || fail "the home latitude did not reach the locations file"
echo "OK: shadow $shadow -> $(setting shadow "$work/prog/settings.ini"), font size $fontsize -> $(setting "font size" "$work/prog/settings.ini"), lat 12.5"

cli="$program_dir/lumivane-cli"
utc=2026-06-21T12:00:00
"$cli" render --data "$work/before/" --utc "$utc" --size 1280x1024 --out "$work/before.png" >/dev/null
"$cli" render --data "$work/prog/" --utc "$utc" --size 1280x1024 --out "$work/after.png" >/dev/null
differing=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
[ "${differing%%.*}" -gt 0 ] 2>/dev/null || fail "the frame after OK is the frame before it ($differing pixels differ)"
echo "the next frame differs in $differing pixels"
echo "PASS"
