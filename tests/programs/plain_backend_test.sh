#!/bin/bash
# A plain-HTTP backend on another computer is refused before anything is sent: the log-in would
# carry the player's proof in the clear. The other computer is an address in a network namespace
# that this test makes, with no link to anywhere else, and removes; a listener there counts what
# reaches it. Needs root for the namespace, and is skipped without it.
# Usage: plain_backend_test.sh PATH_OF_GLAMFOLD_DRIVE
set -u
drive=$1
if [ "$(id -u)" != 0 ] || ! command -v ip >/dev/null; then
    echo "skipped: making a network namespace takes root and ip"
    exit 77
fi
work=$(mktemp -d)
space=glamfold-plain-$$
host=10.254.77.1
port=30004
cleanup() {
    [ -n "${listener-}" ] && kill "$listener" 2>/dev/null
    ip netns delete "$space" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Two ends of one cable, both inside: the listener's address is no loopback one, and still nothing
# can leave the namespace.
ip netns add "$space" &&
    ip -n "$space" link set lo up &&
    ip -n "$space" link add outside type veth peer name inside &&
    ip -n "$space" addr add "$host/24" dev outside &&
    ip -n "$space" addr add "${host%.*}.2/24" dev inside &&
    ip -n "$space" link set outside up &&
    ip -n "$space" link set inside up || { echo "FAILED: the namespace could not be made"; exit 1; }

# Counts the connections that reach the address, for as long as the test runs.
ip netns exec "$space" python3 -c '
import socket, sys
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind((sys.argv[1], int(sys.argv[2])))
server.listen(16)
print("listening", flush=True)
while True:
    connection, _ = server.accept()
    print("connection", flush=True)
    connection.close()
' "$host" $port >"$work/listener.log" 2>&1 &
listener=$!
for _ in $(seq 50); do grep -q listening "$work/listener.log" && break; sleep 0.1; done

# The listener does hear a client that is let through, so that silence below means something.
ip netns exec "$space" python3 -c '
import socket, sys
socket.create_connection((sys.argv[1], int(sys.argv[2])), timeout=2).close()' "$host" $port ||
    fail "the listener cannot be reached"
sleep 0.3
[ "$(grep -c connection "$work/listener.log")" = 1 ] || fail "the listener did not count its client"

for url in "http://$host:$port" "$host:$port" "HTTP://$host:$port/api/"; do
    printf 'start\nwait 5s\n' >"$work/script.play"
    if ip netns exec "$space" "$drive" --quiet --data "$work/data" --backend "$url" \
        "$work/script.play" >"$work/out.log" 2>&1; then
        fail "$url: the game started"
    fi
    grep -q "plain HTTP on another computer" "$work/out.log" ||
        fail "$url: no word of why"$'\n'"$(tail -5 "$work/out.log")"
done
sleep 0.3
[ "$(grep -c connection "$work/listener.log")" = 1 ] || fail "the game connected to the backend"

exit $((failures > 0))
