#!/usr/bin/env bash
# Times the shaded day/night map as a whole process, start-up included:
#   lumivane-cli render --map-only of the program folder's data (the seasonal
#   picture built from "year.bin", the lines, the lights, the four shading layers,
#   a PNG written)
# against Debian's xplanet drawing a rectangular day/night map of 1920 x 960 with
# its own default images. Each command runs RUNS times, in turn, after one warm-up
# run each; the medians of the wall time and of the peak resident memory
# (/usr/bin/time -v) are printed, with the ratio of the wall times.
#
#   bench/render_vs_xplanet.sh [BUILD_DIR] [RUNS]      (defaults: build, 11)
#
# xplanet and its images are installed here, when missing, for this comparison
# only; the program itself never needs them.
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-11}
program=$build/program
utc=2024-06-20T20:51:00
[ -x "$program/lumivane-cli" ] || { echo "no $program/lumivane-cli: build first" >&2; exit 2; }
[ -f "$program/year.bin" ] || { echo "no world pictures in $program: run tools/build-pictures.sh large $program" >&2; exit 2; }

if ! command -v xplanet >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xplanet xplanet-images >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: appends "wall-seconds peak-kilobytes" to the file named first.
measure() {
  local into=$1
  shift
  /usr/bin/time -v "$@" >/dev/null 2>"$work/time.txt" || { cat "$work/time.txt" >&2; exit 1; }
  awk -F': ' '
    /Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i] }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.3f %d\n", s, kb }' "$work/time.txt" >>"$into"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

lumivane=("$program/lumivane-cli" render --data "$program" --utc "$utc" --out "$work/lumivane.png" --map-only)
xplanet=(xplanet -projection rectangular -geometry 1920x960 -num_times 1 -date 20240620.205100
  -output "$work/xplanet.png")

"${lumivane[@]}" && "${xplanet[@]}"  # warm-up: the pictures in the page cache
for _ in $(seq "$runs"); do
  measure "$work/lumivane.txt" "${lumivane[@]}"
  measure "$work/xplanet.txt" "${xplanet[@]}"
done

lw=$(cut -d' ' -f1 "$work/lumivane.txt" | median)
lm=$(cut -d' ' -f2 "$work/lumivane.txt" | median)
xw=$(cut -d' ' -f1 "$work/xplanet.txt" | median)
xm=$(cut -d' ' -f2 "$work/xplanet.txt" | median)
printf '%-44s %10s %12s\n' "median of $runs runs" "wall s" "peak MiB"
printf '%-44s %10.3f %12.1f\n' "lumivane-cli render --map-only (1600 x 800)" "$lw" "$(echo "$lm / 1024" | bc -l)"
printf '%-44s %10.3f %12.1f\n' "xplanet rectangular 1920 x 960" "$xw" "$(echo "$xm / 1024" | bc -l)"
printf 'lumivane / xplanet wall time: %.2f\n' "$(echo "$lw / $xw" | bc -l)"
