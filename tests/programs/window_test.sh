#!/bin/bash
# The game on a desktop. Usage: virtual_display.sh window_test.sh PATH_OF_GLAMFOLD
set -u
game=$1
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL $pid; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $1"
    cat "$work/log" 2>/dev/null
    exit 1
}

# refuses WORDS COMMAND...: it must end with status 1 and one line that holds the words.
refuses() {
    local words=$1 output
    shift
    output=$(timeout 60 "$@" 2>&1)
    [ $? = 1 ] && [[ $output == "glamfold: "*"$words"* && $output != *$'\n'* ]] ||
        fail "expected one line with '$words', got: $output"
}

refuses "no display" env -u DISPLAY "$game" --data "$work/data"
refuses "Cannot write" "$game" --data /dev/null/data

cd / || exit
XDG_DATA_HOME=$work "$game" --size 540x960 2>"$work/log" &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Glamfold$') || fail "no window"
refuses "already running" "$game" --data "$work/glamfold"

# With no window manager to fill the screen with the window, F11 leaves it as it is, drawn whole.
xdotool key --window "$window" F11 sleep 2 key --window "$window" F11 sleep 2
kill -0 $pid 2>/dev/null || fail "F11 with no window manager ended the game"

xdotool windowsize --sync "$window" 768 1024 mousemove --window "$window" 100 100 click 1 sleep 1
kill -TERM $pid
wait $pid
status=$?
pid=
[ $status = 0 ] || fail "SIGTERM ended the game with status $status"
