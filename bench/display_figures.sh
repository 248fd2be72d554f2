#!/usr/bin/env bash
# The figures of the whole display, measured in one run on one machine:
#   1. in process (build/bench/display_bench): a whole frame at 1920 × 1080 (the
#      stages of a minute and second 0), applying the settings, each stage that
#      does work, and the live clock of an ordinary second;
#   2. lumivane-cli render --size 1920x1080 as a whole process against xplanet
#      drawing a rectangular day/night map of 1920 × 960, RUNS times each in turn:
#      medians of the wall time, of the processor time (user + system) and of the
#      peak memory;
#   3. the program itself on a virtual display (Xvfb) of 1920 × 1080 with the real
#      clock: start to the first complete frame on show (median of five starts),
#      then one run of SOAK seconds: its slowest ticks (from the window's tick log,
#      LUMIVANE_TICK_LOG), its processor time over the last 120 seconds as a share
#      of one core, and its resident memory at the end.
# The machine's load (/proc/loadavg) is printed before and after: on a shared
# machine the wall times grow with it, the processor times much less.
#
#   bench/display_figures.sh [BUILD_DIR] [SOAK_SECONDS] [RUNS]   (build, 600, 11)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
source "$here/../scripts/window-lib.sh"
build=$(realpath "${1:-build}")
soak=${2:-600}
runs=${3:-11}
program=$build/program
utc=2024-06-20T20:51:00
[ -x "$program/lumivane-cli" ] || { echo "no $program/lumivane-cli: build first" >&2; exit 2; }
[ -x "$build/bench/display_bench" ] || { echo "no $build/bench/display_bench: build first" >&2; exit 2; }
[ -f "$program/year.bin" ] || { echo "no world pictures in $program: run tools/build-pictures.sh large $program" >&2; exit 2; }
[ "$soak" -ge 130 ] || { echo "SOAK_SECONDS must be at least 130" >&2; exit 2; }
if ! command -v xplanet >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends xplanet xplanet-images >/dev/null
fi

use_scratch_folder
ticks_per_second=$(getconf CLK_TCK)
now_ms() { date +%s%3N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Processor time of a process so far, in seconds.
cpu_of() { awk -v hz="$ticks_per_second" '{ print ($14 + $15) / hz }' "/proc/$1/stat"; }

echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "== 1. in process (Google Benchmark; Time is wall, CPU is processor time)"
"$build/bench/display_bench" --benchmark_min_time=1 2>/dev/null | sed -n '/^Benchmark/,$p'

echo
echo "== 2. lumivane-cli render --size 1920x1080 against xplanet 1920 x 960, $runs runs each"
data=$work/data
program_copy "$program" "$data"
# The flat map, as xplanet draws it: without the zoomable view's pictures.
rm -f "$data"/*.ncm
# The folder as the program leaves it after its first start (seeded locations).
cp "$program/locations.in_" "$data/locations.ini"
lumivane=("$program/lumivane-cli" render --data "$data" --utc "$utc" --size 1920x1080 --out "$work/lumivane.png")
xplanet=(xplanet -projection rectangular -geometry 1920x960 -num_times 1 -date 20240620.205100
  -output "$work/xplanet.png")
measure() {
  local into=$1
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  awk '{ printf "%.3f %.3f %d\n", $1, $2 + $3, $4 }' "$work/time.txt" >>"$into"
}
"${lumivane[@]}" >/dev/null 2>&1 && "${xplanet[@]}" >/dev/null 2>&1  # warm-up: the pictures in the page cache
for _ in $(seq "$runs"); do
  measure "$work/lumivane.txt" "${lumivane[@]}"
  measure "$work/xplanet.txt" "${xplanet[@]}"
done
column() { cut -d' ' -f"$2" "$work/$1.txt" | median; }
printf '%-40s %10s %10s %10s\n' "median of $runs runs" "wall s" "cpu s" "peak MiB"
for who in lumivane xplanet; do
  printf '%-40s %10.3f %10.3f %10.1f\n' "$who" "$(column $who 1)" "$(column $who 2)" \
    "$(echo "$(column $who 3) / 1024" | bc -l)"
done
printf 'lumivane / xplanet: wall %.2f, cpu %.2f\n' "$(echo "$(column lumivane 1) / $(column xplanet 1)" | bc -l)" \
  "$(echo "$(column lumivane 2) / $(column xplanet 2)" | bc -l)"

echo
echo "== 3. the window on Xvfb 1920 x 1080"
start_xvfb 1920 1080
folder=$work/window
program_copy "$program" "$folder"
rm -f "$folder"/*.ncm  # the flat display; the map view has its own figures (bench/zoomed_bench)
# Start to first frame: one start to seed the folder, then five measured.
for i in 0 1 2 3 4 5; do
  rm -f "$folder/start.log"
  started=$(now_ms)
  start_window "$folder" LUMIVANE_TICK_LOG="$folder/start.log"
  for _ in $(seq 200); do
    grep -q '^frame' "$folder/start.log" 2>/dev/null && break
    sleep 0.05
  done
  frame=$(awk '/^frame/ { print $2; exit }' "$folder/start.log")
  stop_window
  [ -n "$frame" ] || { echo "no frame was shown within 10 s" >&2; exit 1; }
  [ "$i" -gt 0 ] && echo $((frame - started)) >>"$work/start.txt"
done
echo "start to the first complete frame on show, median of 5: $(median <"$work/start.txt") ms" \
  "(each: $(tr '\n' ' ' <"$work/start.txt"))"

start_window "$folder" LUMIVANE_TICK_LOG="$folder/ticks.log"
pid=$WINDOW_PID
sleep $((soak - 120))
cpu0=$(cpu_of "$pid")
t0=$(now_ms)
sleep 120
cpu1=$(cpu_of "$pid")
t1=$(now_ms)
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
stop_window
stop_xvfb
echo "run of $soak s: $(grep -c '^tick' "$folder/ticks.log") ticks"
printf 'processor time over the last 120 s: %.3f s, %.3f %% of one core\n' "$(echo "$cpu1 - $cpu0" | bc -l)" \
  "$(echo "($cpu1 - $cpu0) * 100000 / ($t1 - $t0)" | bc -l)"
printf 'resident memory at the end: %.1f MiB (peak %.1f MiB)\n' "$(echo "$rss / 1024" | bc -l)" \
  "$(echo "$hwm / 1024" | bc -l)"
awk '/^tick/ { print $4, $5, $6, $3, $7 }' "$folder/ticks.log" | sort -rn >"$work/slowest.txt"
awk '/^tick/ { if (++n > 60) print $4, $5, $6, $3, $7 }' "$folder/ticks.log" | sort -rn >"$work/steady.txt"
echo "slowest ticks (wall µs, processor µs, repaint µs, second, stages run):"
sed -n '1,5s/^/  /p' "$work/slowest.txt"
echo "slowest tick after the first minute (start and its catch-up left out):"
sed -n '1,3s/^/  /p' "$work/steady.txt"
# The clock's second at each tick: each one the second after the last, or a second
# was skipped (the second hand jumped) or drawn twice.
awk '/^tick/ { if (n++) { d = ($3 - last + 60) % 60; if (d == 0) twice++; else if (d > 1) skipped += d - 1 } last = $3 }
  END { printf "seconds skipped: %d, seconds ticked twice: %d\n", skipped, twice }' "$folder/ticks.log"
awk '/^tick/ { n++; w += $4; c += $5 } END { printf "mean tick: %.0f µs wall, %.0f µs processor\n", w / n, c / n }' \
  "$folder/ticks.log"
echo
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
