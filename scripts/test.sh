#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite: the normal build, and one
# clang build with AddressSanitizer and UBSan that also holds the fuzz targets for a short
# fuzzing run. Prints the time of each phase.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS
took() { echo "-- $1: $((SECONDS - started)) s"; started=$SECONDS; }

"$root/scripts/deps.sh"
took "packages"
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# A test that hangs fails after this many seconds instead of holding up the run.
timeout=900
# The compiler cache serves every clone of the project: paths under the project become relative
# and the build folder is not hashed, so a checkout in another folder compiles from the cache.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# One run stores about 0.1 GB today.
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# Compiled resources would carry each file's checkout time, and so never come from the cache.
export QT_RCC_SOURCE_DATE_OVERRIDE=1

echo "== normal build and tests"
# Line tables are all a report needs; full debug information nearly doubles gcc's compile time.
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
took "configure"
cmake --build "$root/build/test" -j"$jobs"
took "build"
ctest --test-dir "$root/build/test" --output-on-failure --timeout "$timeout" -j"$jobs"
took "tests"

echo "== sanitizer build and tests"
# The sanitizers' reports, too, need only line tables.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DTESSARIN_SANITIZE=ON -DTESSARIN_FUZZ=ON \
    -DTESSARIN_BENCH=OFF >/dev/null
took "configure"
cmake --build "$root/build/asan" -j"$jobs"
took "build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure --timeout "$timeout" -j"$jobs"
took "tests"

echo "== fuzzing (short run)"
"$root/tests/fuzz/run_fuzzers.sh" "$root/build/asan" "${TESSARIN_FUZZ_SECONDS:-30}"
took "fuzzing"
echo "== all tests passed"
