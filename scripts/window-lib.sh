# Shell functions for running the real program on a virtual display, sourced by
# scripts/window-pictures.sh and bench/window_figures.sh.

# program_copy PROGRAM_DIR DEST [SETTINGS_LINE]...
# A program folder of its own in DEST: the executables and small data files
# copied, the large world pictures linked, and "settings.ini" made from the
# shipped "settings.in_" with the given lines added to its [settings] section.
program_copy() {
  local program dest=$2
  program=$(realpath "$1")
  shift 2
  mkdir -p "$dest"
  local f
  for f in "$program"/*; do
    case "$(basename "$f")" in
      year.bin | *.iig | *.ncm | lllights.bmp | "mercator lights.bmp") ln -s "$f" "$dest/" ;;
      *) cp "$f" "$dest/" ;;
    esac
  done
  cp "$program/settings.in_" "$dest/settings.ini"
  local line
  for line in "$@"; do printf '%s\n' "$line" >>"$dest/settings.ini"; done
}

# start_xvfb WIDTH HEIGHT: a virtual display of that size on the first free
# number from 90; sets XVFB_DISPLAY (":N") and XVFB_PID.
start_xvfb() {
  local n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${1}x${2}x24" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  XVFB_DISPLAY=":$n"
  local i
  for i in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on :$n" >&2
  return 1
}

stop_xvfb() {
  if [ -n "${XVFB_PID:-}" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
}

# start_window FOLDER [ENV=VALUE]...: the program of FOLDER on XVFB_DISPLAY with
# its own configuration and data homes inside FOLDER; sets WINDOW_PID.
start_window() {
  local folder=$1
  shift
  mkdir -p "$folder/.config" "$folder/.local/share"
  env DISPLAY="$XVFB_DISPLAY" XDG_CONFIG_HOME="$folder/.config" XDG_DATA_HOME="$folder/.local/share" \
    HOME="$folder" "$@" "$folder/lumivane6" >"$folder/window.log" 2>&1 &
  WINDOW_PID=$!
}

# stop_window: ends the program as a log-out would (it saves and frees in order).
stop_window() {
  if [ -n "${WINDOW_PID:-}" ]; then
    kill -TERM "$WINDOW_PID" 2>/dev/null || true
    wait "$WINDOW_PID" 2>/dev/null || true
    WINDOW_PID=""
  fi
}

# screenshot FILE: the whole virtual display as PNG.
screenshot() {
  DISPLAY="$XVFB_DISPLAY" xwd -root -silent | convert xwd:- "$1"
}

# use_scratch_folder: `work`, a temporary folder that is removed when the script
# ends, after the program's window and the virtual display are stopped. A script
# that defines `before_cleanup` has it run first.
use_scratch_folder() {
  work=$(mktemp -d)
  trap scratch_cleanup EXIT
}
scratch_cleanup() {
  if declare -F before_cleanup >/dev/null; then before_cleanup; fi
  stop_window
  stop_xvfb
  rm -rf "$work"
}

# fail MESSAGE: the test fails with the message and the log of the window of
# "$work/prog", when there is one.
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/prog/window.log" ] && sed 's/^/  window.log: /' "$work/prog/window.log" >&2
  exit 1
}
