#!/usr/bin/env bash
# run_fuzzers.sh BUILD_DIR SECONDS: runs every fuzz target from its seed corpus
# (tests/fuzz/seeds/<target>, tests/data/<target without fuzz_>, and the shared script corpus
# when present). The targets run side by side, as many at a time as there are cores, and share
# the SECONDS of the whole run: a new target shortens the others' turns instead of the run.
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
# The corpus the build found (see the top-level CMakeLists.txt), unless TESSARIN_CORPUS says.
corpus_root=${TESSARIN_CORPUS:-$(sed -n 's/^TESSARIN_CORPUS_DIR:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# fuzz NAME PATH: one target's run; its output and exit code go to the logs folder.
fuzz() {
    local name=$1 fuzzer=$2 work seeds=() rc
    work=$(mktemp -d)
    [ -d "$here/seeds/$name" ] && seeds+=("$here/seeds/$name")
    # fuzz_text also starts from the encoding fixtures of tests/data/text, and so on.
    [ -d "$here/../data/${name#fuzz_}" ] && seeds+=("$here/../data/${name#fuzz_}")
    [ -n "$corpus_root" ] && [ -d "$corpus_root/iss" ] && seeds+=("$corpus_root/iss")
    # New inputs go to the scratch folder (named first); a crash is kept in the build folder.
    set +e
    "$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$build/$name-" "$work" "${seeds[@]}" >"$logs/$name.log" 2>&1
    rc=$?
    set -e
    rm -rf "$work"
    echo "$rc" >"$logs/$name.rc"
}

fuzzers=()
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
    if [ -f "$fuzzer" ] && [ -x "$fuzzer" ]; then
        fuzzers+=("$fuzzer")
    fi
done
# As many rounds as the cores need to run every target once; each target gets one round.
rounds=$(((${#fuzzers[@]} + $(nproc) - 1) / $(nproc)))
((rounds > 0)) || rounds=1
seconds=$((seconds / rounds))
((seconds > 0)) || seconds=1

names=()
for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    while (($(jobs -rp | wc -l) >= $(nproc))); do
        wait -n || true
    done
    echo "-- $name for ${seconds}s"
    fuzz "$name" "$fuzzer" &
    names+=("$name")
done
wait

failed=0
for name in "${names[@]}"; do
    rc=$(cat "$logs/$name.rc" 2>/dev/null || echo 1)
    if [ "$rc" -ne 0 ]; then
        echo "-- $name failed (exit $rc)"
        tail -n 60 "$logs/$name.log"
        failed=1
    else
        echo "-- $name"
        tail -n 12 "$logs/$name.log"
    fi
done
exit "$failed"
