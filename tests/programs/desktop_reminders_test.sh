#!/bin/bash
# Reminders that come due while the game runs behind other windows reach the desktop's notification
# service, on a session bus of the test's own; without a bus the game goes on.
# Usage: virtual_display.sh --window-manager desktop_reminders_test.sh PATH_OF_GLAMFOLD
set -u
game=$1
listener=$(dirname "$0")/notification_listener.py
work=$(mktemp -d)
pid=
bus=
service=
trap '[ -n "$pid" ] && kill -KILL $pid; [ -n "$service" ] && kill $service
      [ -n "$bus" ] && kill $bus; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $1"
    cat "$work/log" "$work/shown" 2>/dev/null
    exit 1
}

# remind DATA SECONDS... plans one reminder for each of those seconds from now, as the game does.
remind() {
    local data=$1 now waiting= id=0
    shift
    now=$(date +%s%3N)
    for seconds in "$@"; do
        id=$((id + 1))
        waiting+="${waiting:+,}{\"id\":$id,\"fireTime\":$((now + seconds * 1000)),\"group\":\"test\","
        waiting+="\"title\":\"Reminder $id\",\"text\":\"Due after $seconds s\",\"intentData\":\"\"}"
    done
    mkdir -p "$data/stand_ins"
    echo "{\"lastId\":$id,\"waiting\":[$waiting]}" >"$data/stand_ins/notifications.json"
}

window=
start() {
    "$game" --data "$1" 2>"$work/log" &
    pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Glamfold$') || fail "no window"
}

close() {
    kill -TERM $pid
    wait $pid
    local status=$?
    pid=
    [ $status = 0 ] || fail "the game ended with status $status"
}

# No bus: the game says so once, and goes on.
remind "$work/alone" 8 9
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no_bus start "$work/alone"
xdotool windowminimize --sync "$window"
sleep 11
[ "$(grep -c 'No desktop to show reminders on' "$work/log")" = 1 ] ||
    fail "the game without a bus did not say so once"
kill -0 $pid || fail "the game without a bus ended"
close

read -r address bus < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d' ')
export DBUS_SESSION_BUS_ADDRESS=$address
mkfifo "$work/clicks"
"$listener" <"$work/clicks" >"$work/shown" &
service=$!
exec 3>"$work/clicks"
timeout 30 sh -c "until grep -q ready '$work/shown'; do sleep 0.1; done" || fail "no listener"

# The first comes due in front of the player, the second behind other windows.
planned=$(date +%s)
remind "$work/data" 12 24
start "$work/data"
xdotool windowactivate --sync "$window"
(($(date +%s) < planned + 10)) || fail "the window took too long to open for the test's timing"
sleep $((planned + 15 - $(date +%s)))
[ "$(grep -c summary "$work/shown")" = 0 ] || fail "a reminder in front of the player was sent on"
xdotool windowminimize --sync "$window"
timeout 20 sh -c "until grep -q summary '$work/shown'; do sleep 0.2; done" ||
    fail "the reminder behind other windows did not reach the desktop"
shown=$(grep summary "$work/shown")
[[ $shown == *'"summary": "Reminder 2"'* && $shown == *'"body": "Due after 24 s"'* ]] ||
    fail "the desktop was shown $shown"
icon=$(sed 's/.*"icon": "file:\/\/\([^"]*\)".*/\1/' <<<"$shown")
[ -f "$icon" ] || fail "the reminder's icon $icon is no file"
xdotool search --onlyvisible --name '^Glamfold$' >/dev/null && fail "the window did not minimise"

# A click on it brings the game back.
echo "click $(sed 's/.*"id": \([0-9]*\).*/\1/' <<<"$shown")" >&3
timeout 20 xdotool search --sync --onlyvisible --name '^Glamfold$' >/dev/null ||
    fail "a click on the reminder did not bring the window back"
close
