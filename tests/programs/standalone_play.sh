#!/bin/bash
# Plays a script against a standalone server of its own, as players who share one do.
# Usage: standalone_play.sh PATH_OF_GLAMFOLD_SERVER PATH_OF_GLAMFOLD_DRIVE SCRIPT
set -u
server=$1
drive=$2
script=$3
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait; rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# The scripts set up their scenes with the cheat actions, which only a developer's server takes.
"$server" --port "$port" --data "$work/server" --development >"$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
    grep -q "Listening on" "$work/server.log" && break
    sleep 0.1
done
grep -q "Listening on" "$work/server.log" || { cat "$work/server.log"; exit 1; }
"$drive" --quiet --backend "http://127.0.0.1:$port" "$script"
