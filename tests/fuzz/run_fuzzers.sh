#!/usr/bin/env bash
# run_fuzzers.sh BUILD_DIR SECONDS: runs every fuzz target for SECONDS each, from its seed
# corpus (tests/fuzz/seeds/<target>, tests/data/<target without fuzz_>, and the shared script
# corpus when present).
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
# The corpus the build found (see the top-level CMakeLists.txt), unless TESSARIN_CORPUS says.
corpus_root=${TESSARIN_CORPUS:-$(sed -n 's/^TESSARIN_CORPUS_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null)}
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
    [ -f "$fuzzer" ] && [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    work=$(mktemp -d)
    seeds=()
    [ -d "$here/seeds/$name" ] && seeds+=("$here/seeds/$name")
    # fuzz_text also starts from the encoding fixtures of tests/data/text, and so on.
    [ -d "$here/../data/${name#fuzz_}" ] && seeds+=("$here/../data/${name#fuzz_}")
    [ -n "$corpus_root" ] && [ -d "$corpus_root/iss" ] && seeds+=("$corpus_root/iss")
    echo "-- $name for ${seconds}s"
    set +e
    # New inputs go to the scratch folder (named first); a crash is kept in the build folder.
    "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$build/$name-" \
        "$work" "${seeds[@]}" 2>&1 | tail -n 12
    rc=${PIPESTATUS[0]}
    set -e
    rm -rf "$work"
    if [ "$rc" -ne 0 ]; then
        echo "$name failed (exit $rc)"
        exit 1
    fi
done
