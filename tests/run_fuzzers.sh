#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, writes their starting corpus with the program's own
# writers, then runs the targets one after another, each for a bounded time.
#
#   tests/run_fuzzers.sh [-b build folder] [-t seconds per target] [target ...]
#
#   -b  where everything is built and written (default: build/fuzz in the
#       checkout). Nothing is written into the source tree, so the script runs
#       from a read-only checkout when it is given a folder elsewhere.
#   -t  how long each target runs (default 600 seconds).
#   targets: some of those listed below (default: all of them).
#
# In the build folder: fuzz/ (the targets), corpus/<target>/ (seeds and what the
# fuzzer adds), logs/<target>.log, and findings/<target>/ (crashing, leaking,
# slow or memory-hungry inputs). Each target's number of runs is printed at the
# end; any finding ends the script with a failure.
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$SOURCE/build/fuzz
SECONDS_EACH=600
JOBS=${JOBS:-2}

# target, the longest input it is given (bytes). The feed and the page are given
# room for long tags, many attributes and long links.
TARGETS=(
  "dra_fuzz 65536"
  "iig_fuzz 65536"
  "timezone_fuzz 131072"
  "profile_fuzz 262144"
  "dictionary_fuzz 262144"
  "locations_fuzz 262144"
  "network_fuzz 65536"
  "wav_fuzz 65536"
  "feed_fuzz 1048576"
  "links_fuzz 1048576"
)

usage() { sed -n '6,12p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while getopts "b:t:h" option; do
  case $option in
    b) BUILD=$OPTARG ;;
    t) SECONDS_EACH=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
mkdir -p "$BUILD" 2>/dev/null && [ -w "$BUILD" ] || { echo "cannot write the build folder $BUILD; give one with -b" >&2; exit 2; }
BUILD=$(cd "$BUILD" && pwd)

selected=()
for entry in "${TARGETS[@]}"; do
  name=${entry%% *}
  if [ $# -eq 0 ]; then
    selected+=("$entry")
  else
    for wanted in "$@"; do [ "$wanted" = "$name" ] && selected+=("$entry"); done
  fi
done
[ ${#selected[@]} -gt 0 ] || { echo "no such target: $*" >&2; usage; }

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$SOURCE" -B "$BUILD" -G Ninja "${launcher[@]}" \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=OFF -DLUMIVANE_FUZZ=ON \
  "-DCMAKE_C_FLAGS=$SANITIZE" "-DCMAKE_CXX_FLAGS=$SANITIZE" >/dev/null
names=()
for entry in "${selected[@]}"; do names+=("${entry%% *}"); done
cmake --build "$BUILD" -j "$JOBS" --target "${names[@]}" fuzz_seeds

"$BUILD/fuzz/fuzz_seeds" "$BUILD/corpus" "$SOURCE/data"
mkdir -p "$BUILD/logs" "$BUILD/scratch"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
status=0
summary=()
for entry in "${selected[@]}"; do
  read -r target max_len <<<"$entry"
  findings=$BUILD/findings/$target
  log=$BUILD/logs/$target.log
  mkdir -p "$findings"
  echo "== $target for ${SECONDS_EACH}s (log: $log)"
  # The targets make their files in a scratch folder of their own under here.
  if TMPDIR=$BUILD/scratch "$BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
       -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$findings/" \
       "$BUILD/corpus/$target" >"$log" 2>&1; then
    result="nothing found"
  else
    result="FOUND A PROBLEM: see $findings/ and $log"
    status=1
  fi
  rm -rf "$BUILD"/scratch/lumivane-fuzz-*
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  summary+=("$target: ${runs:-?} runs, $result")
done
echo "== summary"
printf '%s\n' "${summary[@]}"
exit $status
