#!/usr/bin/env bash
# Screenshots of the running program on a virtual display (Xvfb), each beside
# lumivane-cli render --size of the same data at the same instant:
#
#   scripts/window-pictures.sh OUT_DIR [BUILD_DIR]        (BUILD_DIR: build)
#
# For each case a program folder of its own is made from BUILD_DIR/program (its
# own settings, configuration and data homes), the program runs there on a
# screen of the case's size with the clock standing at the instant, and after a
# few seconds the screen is taken. Then render --size draws the same folder (now
# seeded by the program) at the same instant. OUT_DIR receives
#   window-CASE.png     the screen
#   render-CASE.png     render's picture
#   compare-CASE.png    the two side by side at half size, with the pixels that
#                       differ in red on the right
# and prints, per case, how many pixels of the screen differ from render's picture
# placed where the window places it (centred, on the background colour).
# The window of the first case is also resized to 200 × 150 and back with
# xdotool (window-200x150.png, window-CASE-resized-back.png) and must still be
# running.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/window-lib.sh"
out=$(realpath -m "$1")
build=$(realpath "${2:-build}")
program=$build/program
utc=2024-06-20T20:51:00
for tool in Xvfb xwd convert compare xdotool; do
  command -v $tool >/dev/null || { echo "$tool is missing: bash scripts/setup.sh installs it" >&2; exit 2; }
done
[ -x "$program/lumivane6" ] || { echo "no $program/lumivane6: build first" >&2; exit 2; }
[ -f "$program/year.bin" ] || { echo "no world pictures in $program: run tools/build-pictures.sh large $program" >&2; exit 2; }
mkdir -p "$out"
use_scratch_folder

# NAME WIDTH HEIGHT SETTINGS_LINE...
cases=(
  "1920x1080-wide 1920 1080|screen format=0"
  "1920x1080-wide-news 1920 1080|screen format=0|with rss=1|with rss update=0"
  "1920x1080-format1 1920 1080|screen format=1"
  "1920x1080-format1-news 1920 1080|screen format=1|with rss=1|with rss update=0"
  "1280x1024-format1 1280 1024|screen format=1"
  "1280x1024-format1-news 1280 1024|screen format=1|with rss=1|with rss update=0"
)

# The background colour of a settings file as ImageMagick's rgb(r,g,b).
background_of() {
  local value
  value=$(grep -i '^colour=' "$1" | tail -1 | cut -d= -f2 | tr -d '\r')
  value=${value:-15386796}
  echo "rgb($((value & 255)),$(((value >> 8) & 255)),$(((value >> 16) & 255)))"
}

printf '%-26s %12s %14s\n' case "picture" "pixels differ"
for entry in "${cases[@]}"; do
  IFS='|' read -r head settings <<<"$entry"
  read -r name width height <<<"$head"
  IFS='|' read -r -a lines <<<"$settings"
  folder=$work/$name
  program_copy "$program" "$folder" "${lines[@]}"
  start_xvfb "$width" "$height"
  start_window "$folder" LUMIVANE_FAKE_UTC=$utc
  sleep 6
  # The pointer below the picture's middle, away from the map and the Moon, so
  # that no information box shows.
  DISPLAY=$XVFB_DISPLAY xdotool mousemove $((width / 2)) $((height - 1))
  sleep 1.5
  screenshot "$out/window-$name.png"
  if [ "$name" = "${cases[0]%% *}" ]; then
    # A tiny window and back: it must live through it.
    id=$(DISPLAY=$XVFB_DISPLAY xdotool search --pid "$WINDOW_PID" | head -1)
    DISPLAY=$XVFB_DISPLAY xdotool windowsize "$id" 200 150
    sleep 2
    screenshot "$work/small.png"
    convert "$work/small.png" -crop 200x150+0+0 +repage "$out/window-200x150.png"
    DISPLAY=$XVFB_DISPLAY xdotool windowsize "$id" "$width" "$height"
    sleep 2
    kill -0 "$WINDOW_PID" || { echo "the window ended after a resize to 200 x 150" >&2; exit 1; }
    screenshot "$out/window-$name-resized-back.png"
    echo "resized to 200 x 150 and back: still running"
  fi
  stop_window
  stop_xvfb

  "$program/lumivane-cli" render --data "$folder" --utc "$utc" --size "${width}x$height" --out "$out/render-$name.png"
  size=$(identify -format '%wx%h' "$out/render-$name.png")
  w=${size%x*} h=${size#*x}
  convert -size "${width}x$height" "xc:$(background_of "$folder/settings.ini")" "$out/render-$name.png" \
    -geometry "+$(((width - w) / 2))+$(((height - h) / 2))" -composite "$work/placed.png"
  differ=$(compare -metric AE "$out/window-$name.png" "$work/placed.png" "$work/diff.png" 2>&1 || true)
  convert \( "$out/window-$name.png" -resize 50% \) \( "$work/diff.png" -resize 50% \) +append \
    "$out/compare-$name.png"
  printf '%-26s %12s %14s\n' "$name" "$size" "$differ"
done
