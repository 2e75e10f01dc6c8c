#!/bin/sh
# Real key events for the bookmark keys: under Xvfb, xdotool presses Ctrl+Alt+2 on the third
# line of a script, goes to the top, presses Shift+Alt+2 (which a keyboard sends as
# Shift+Alt+"@" or "\"") and types X, then saves with F2. The X must land on the bookmarked
# line. Usage: scripts/bookmarkkeys.sh [path of the tessarin program]
set -eu
program=${1:-build/editing/src/shell/tessarin}
work=$(mktemp -d)
display=:$((90 + $$ % 50))
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
mkdir -p "$work/home/Setting"
printf '[Tessarin]\nNoEditCheck=1\n' >"$work/home/Setting/Setting.ini"
printf 'l0\nl1\nl2\nl3\n' >"$work/t.iss"
DISPLAY=$display QT_QPA_PLATFORM=xcb TESSARIN_HOME=$work/home "$program" "$work/t.iss" >/dev/null 2>&1 &
app=$!
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --name 'Tessarin' | head -n 1)
sleep 2
DISPLAY=$display xdotool windowfocus --sync "$window"
press() { DISPLAY=$display xdotool key --delay 150 "$@"; sleep 0.3; }
press ctrl+Home Down Down
press ctrl+alt+2
press ctrl+Home
press shift+alt+2
press X F2
sleep 1
if [ "$(sed -n 3p "$work/t.iss")" = "Xl2" ]; then
    echo "bookmark keys: ok (X typed on the bookmarked line)"
else
    echo "bookmark keys: FAILED"; cat "$work/t.iss"; exit 1
fi
