#!/usr/bin/env bash
# Builds the whole program and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of their own, lays out the program
# folder as the ordinary build does (data files and the large world pictures),
# and runs the test suite there. Any sanitizer report fails the test it happens in.
# Not part of the ordinary test run.
#
#   tests/run_sanitized_tests.sh [build folder] [ctest arguments ...]
#
# The build folder defaults to build/sanitize in the checkout. The compiler is
# the ordinary one (gcc) unless CC and CXX name another (clang-14 works as well).
# Leak checking is on; the suite needs no suppressions, not even for the
# libraries it uses (Qt, GDAL, fontconfig).
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$SOURCE/build/sanitize}
shift $(($# > 0 ? 1 : 0))
JOBS=${JOBS:-2}
mkdir -p "$BUILD"
BUILD=$(cd "$BUILD" && pwd)

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$SOURCE" -B "$BUILD" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS=$SANITIZE" "-DCMAKE_CXX_FLAGS=$SANITIZE" \
  "-DCMAKE_EXE_LINKER_FLAGS=$SANITIZE" "-DCMAKE_SHARED_LINKER_FLAGS=$SANITIZE" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The world pictures, made by this build's own picture tool; the packages they come
# from are taken from the ordinary build's download cache when it has them.
if [ -z "${LUMIVANE_SOURCE_CACHE:-}" ] && [ -d "$SOURCE/build/data-sources" ]; then
  export LUMIVANE_SOURCE_CACHE=$SOURCE/build/data-sources
fi
bash "$SOURCE/tools/build-pictures.sh" large "$BUILD/program" "$BUILD"

QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD" -j "$JOBS" --output-on-failure "$@"
