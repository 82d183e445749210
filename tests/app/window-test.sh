#!/usr/bin/env bash
# Opens the real window on a virtual screen, double-clicks a band into being, ends the host as
# Ctrl-C does, and finds the band in the bank that was saved.
#   tests/app/window-test.sh build/release/bin/fenwix-host
set -euo pipefail

host=$(realpath "${1:?usage: window-test.sh FENWIX_HOST}")
[[ -n ${FENWIX_VIRTUAL_SCREEN-} ]] ||
    FENWIX_VIRTUAL_SCREEN=1 exec xvfb-run -a -s '-screen 0 1280x800x24' "$0" "$host"

folder=$(mktemp -d)
trap 'kill -KILL $(jobs -p) 2>/dev/null || true; rm -rf "$folder"' EXIT
cd "$folder"
export XDG_CONFIG_HOME=$folder XDG_DATA_HOME=$folder SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none

fail() {
    echo "window-test: $1" >&2
    cat errors >&2
    exit 1
}

# wait_until WHAT COMMAND...
wait_until() {
    local deadline=$((SECONDS + 120))
    until "${@:2}"; do
        kill -0 "$player" 2>/dev/null || fail "the host ended before $1"
        ((SECONDS < deadline)) || fail "gave up waiting until $1"
        sleep 0.05
    done
}

find_window() { window=$(xdotool search --onlyvisible --name '^Fenwix$'); }
has_width() { xdotool getwindowgeometry --shell "$window" | grep -x "WIDTH=$1" >/dev/null; }

"$host" play --save-bank saved.fnx 2>errors &
player=$!
wait_until "its window opened" find_window
wait_until "its window had the editor's size" has_width 901
wait_until "it missed the sound device" grep -q "no sound device" errors

xdotool mousemove --window "$window" 480 160 click --repeat 2 --delay 1 1

# Input is handled in order: once the console has been hidden, the double click has been seen too.
xdotool mousemove --window "$window" 782 12 click 1
wait_until "its window shrank" has_width 800

# Ctrl-C ends the play as it ends any command, and the bank is saved all the same.
kill -INT "$player"
status=0
wait "$player" || status=$?
((status == 130)) || fail "the host ended with status $status"

# Switching the band off must change what the bank sounds like, and switching it on must not.
"$host" signal signal.wav
"$host" render signal.wav heard.wav --bank saved.fnx
"$host" render signal.wav band-off.wav --bank saved.fnx --set "Band1 State=0"
"$host" render signal.wav peak-on.wav --bank saved.fnx --set "Band1 State=2" --set "Band1 Type=1"
! cmp -s heard.wav band-off.wav || fail "the saved bank has no first band"
cmp -s heard.wav peak-on.wav || fail "the first band of the saved bank is not an active peak"
echo "A band made in the real window is in the saved bank."
