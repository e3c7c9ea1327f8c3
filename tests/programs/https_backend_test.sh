#!/bin/bash
# A server that listens beyond this computer serves HTTPS alone: without a certificate it refuses to
# start and says why, and with one the game plays against it, checking its certificate.
# Usage: https_backend_test.sh PATH_OF_GLAMFOLD_SERVER PATH_OF_GLAMFOLD_DRIVE
set -u
server=$1
drive=$2
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait; rm -rf "$work"' EXIT
export TMPDIR=$work
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

if "$server" --host 0.0.0.0 --port 0 --data "$work/refused" >"$work/refused.log" 2>&1; then
    fail "a server on 0.0.0.0 without a certificate started"
fi
grep -q -- "--certificate" "$work/refused.log" || fail "the refusal did not say why: $(cat "$work/refused.log")"

# A certificate of our own for this computer, and another that the game has not been told to trust.
for name in own stranger; do
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
        -addext "subjectAltName=IP:127.0.0.1" -keyout "$work/$name.key" -out "$work/$name.pem" \
        2>/dev/null || fail "openssl could not make a certificate"
done

port=$(free_port)
"$server" --host 0.0.0.0 --port "$port" --data "$work/server" --certificate "$work/own.pem" \
    --key "$work/own.key" --development >"$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
    grep -q "Listening on https://" "$work/server.log" && break
    sleep 0.1
done
grep -q "Listening on https://" "$work/server.log" || fail "the server did not start: $(cat "$work/server.log")"

curl -s -m 5 "http://127.0.0.1:$port/api/authenticate/" -d x >/dev/null &&
    fail "the server answered plain HTTP"

# play LOG CERTIFICATE LINE...: plays the lines against the server, checking it with the certificate.
play() {
    local log=$1 certificate=$2
    shift 2
    printf '%s\n' "$@" >"$work/script.play"
    "$drive" --quiet --data "$work/game" --backend "https://127.0.0.1:$port" \
        --backend-certificate "$certificate" "$work/script.play" 2>"$work/$log"
}

played=$(play game.log "$work/own.pem" start "given tutorials done" "given coins 345" sync restart \
    start sync "print state coins") || fail "the game could not play over HTTPS: $(tail -5 "$work/game.log")"
[ "$played" = 345 ] || fail "the coins did not come back over HTTPS: $played"

play stranger.log "$work/stranger.pem" "until popup no_internet" >/dev/null ||
    fail "a server whose certificate the game does not trust was not refused"

[ $failures = 0 ]
