#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite:
# the normal build, the AddressSanitizer/UBSan debug build, and a short fuzzing run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs=2

echo "== normal build and tests"
cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/test" -j$jobs
ctest --test-dir "$root/build/test" --output-on-failure -j$jobs

echo "== sanitizer build and tests"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTESSARIN_SANITIZE=ON -DTESSARIN_BENCH=OFF >/dev/null
cmake --build "$root/build/asan" -j$jobs
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/asan" --output-on-failure -j$jobs

echo "== fuzzing (short run)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTESSARIN_FUZZ=ON -DTESSARIN_GUI=OFF -DTESSARIN_BENCH=OFF >/dev/null
cmake --build "$root/build/fuzz" -j$jobs --target fuzz_all
"$root/tests/fuzz/run_fuzzers.sh" "$root/build/fuzz" "${TESSARIN_FUZZ_SECONDS:-30}"
echo "== all tests passed"
