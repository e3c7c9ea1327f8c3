#!/bin/bash
# Runs a command on a virtual display of its own, on a number that the display server picks and so
# free of any other test's, and ends the display with it; with --window-manager, a window manager
# runs on it too. The command sees that display alone, and plays no sound. Its status is the
# script's.
# Usage: virtual_display.sh [--window-manager] COMMAND [ARGUMENT...]
set -u
work=$(mktemp -d)
display=
manager=
trap '[ -n "$manager" ] && kill $manager; [ -n "$display" ] && kill $display; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $1"
    exit 1
}

isManaged=
if [ "${1-}" = --window-manager ]; then
    isManaged=1
    shift
fi

# A server resets when its last client leaves, and a client that connects meanwhile is refused:
# the first query for the window manager could end just as the manager connects, and the manager
# would give up at once. So the server never resets.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
display=$!
timeout 30 sh -c "until [ -s '$work/display' ]; do sleep 0.1; done" || fail "no virtual display"
export DISPLAY=:$(cat "$work/display") SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP
if [ -n "$isManaged" ]; then
    openbox >"$work/manager" 2>&1 &
    manager=$!
    # The manager names itself before it lists what it supports; activating a window needs the
    # list.
    timeout 30 sh -c 'until xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW
        do sleep 0.1; done' || fail "no window manager: $(cat "$work/manager")"
fi
"$@"
