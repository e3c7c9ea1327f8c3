#!/bin/bash
# The window's full screen and its place between runs, on a desktop with a window manager.
# Usage: virtual_display.sh --window-manager window_place_test.sh PATH_OF_GLAMFOLD
#        [FOLDER_FOR_XWD_PICTURES]
set -u
game=$1
shots=${2:-}
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL $pid; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $1"
    cat "$work/log" 2>/dev/null
    exit 1
}

window=
start() {
    "$game" --data "$work/data" 2>"$work/log" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Glamfold$') || fail "no window"
    # The first frames are drawn before the window takes keys.
    sleep 2
    timeout 30 sh -c "until xdotool windowactivate --sync $window 2>/dev/null; do sleep 0.2; done" ||
        fail "the window could not be brought to the front"
}

# Prints "X Y WIDTH HEIGHT" of the window's content.
geometry() {
    sleep 1
    xdotool getwindowgeometry --shell "$window" |
        awk -F= '{v[$1]=$2} END {print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}'
}

screen=$(xdotool getdisplaygeometry)

shoot() {
    [ -z "$shots" ] || xwd -root -silent -out "$shots/$1.xwd"
}

# Closes the window as its frame's close button does, and the game must end well.
close() {
    xdotool windowactivate --sync "$window" key alt+F4
    timeout 60 tail --pid=$pid -f /dev/null || fail "the game did not end when its window closed"
    wait $pid
    local status=$?
    pid=
    [ $status = 0 ] || fail "closing the window ended the game with status $status"
}

start
first=$(geometry)
shoot window_first
xdotool key F11
read -r _ _ width height <<<"$(geometry)"
[ "$width $height" = "$screen" ] || fail "F11 gave $width x $height on a screen of $screen"
shoot full_screen
xdotool key F11
[ "$(geometry)" = "$first" ] || fail "F11 again gave $(geometry), not $first"

xdotool windowsize --sync "$window" 600 800 windowmove --sync "$window" 100 80
moved=$(geometry)
[ "${moved#* * }" = "600 800" ] || fail "the window was not resized: $moved"
close

start
[ "$(geometry)" = "$moved" ] || fail "the window opened at $(geometry), not where it was left, $moved"
shoot window_again
xdotool key alt+Return
read -r _ _ width height <<<"$(geometry)"
[ "$width $height" = "$screen" ] || fail "Alt+Enter gave $width x $height on a screen of $screen"
close

start
read -r _ _ width height <<<"$(geometry)"
[ "$width $height" = "$screen" ] || fail "the window left in full screen opened at $width x $height"
xdotool key F11
[ "$(geometry)" = "$moved" ] || fail "leaving the full screen gave $(geometry), not $moved"
close

# A place that no longer fits the desktop, as after a smaller screen, is passed over.
printf 'x=3000\ny=2000\nwidth=4000\nheight=3000\nfullScreen=0\n' >"$work/data/window"
start
[ "$(geometry)" = "$first" ] || fail "a place too large opened at $(geometry), not $first"
close
[ "$(stat -c %a "$work/data/window")" = 600 ] || fail "the window's place is readable by others"
