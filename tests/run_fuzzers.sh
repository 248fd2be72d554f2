#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer (in build-fuzz/), then runs each for a bounded time.
#   tests/run_fuzzers.sh [seconds per target, default 120]
# Findings (crashes, leaks, timeouts, memory blow-ups) are written to
# build-fuzz/findings/<target>/ and end the script with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-120}
JOBS=${JOBS:-2}

cmake -S . -B build-fuzz -G Ninja \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIVANE_FUZZ=ON \
  "-DCMAKE_C_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link" \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fsanitize=fuzzer-no-link" \
  >/dev/null
cmake --build build-fuzz -j "$JOBS" --target dra_fuzz iig_fuzz fuzz_seeds

mkdir -p build-fuzz/corpus/dra_fuzz build-fuzz/corpus/iig_fuzz
build-fuzz/fuzz/fuzz_seeds build-fuzz/corpus/dra_fuzz build-fuzz/corpus/iig_fuzz

status=0
for target in dra_fuzz iig_fuzz; do
  findings=build-fuzz/findings/$target
  mkdir -p "$findings"
  echo "== $target for ${SECONDS_EACH}s"
  if ! build-fuzz/fuzz/$target -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" \
       build-fuzz/corpus/$target; then
    echo "== $target found a problem: see $findings/"
    status=1
  fi
done
exit $status
