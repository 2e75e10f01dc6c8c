#!/usr/bin/env bash
# Installs what is missing, builds Tessarin and starts it with the files given.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARIN_BENCH=OFF >/dev/null
cmake --build "$root/build/release" -j2
if [ -x "$root/build/release/src/shell/tessarin" ]; then
    exec "$root/build/release/src/shell/tessarin" "$@"
fi
echo
echo "The main window is not built yet. The command-line companion is ready:"
"$root/build/release/src/cli/tessarin-cli" --help || true
