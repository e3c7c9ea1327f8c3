#!/bin/bash
# A backend that nobody answers: each attempt to log in tries three times, then the loading shows its
# prompt and tries again when it is closed, and what the player did before reaches the server later.
# Usage: dead_backend_test.sh PATH_OF_GLAMFOLD_DRIVE
set -u
drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
failures=0

# run NAME [OPTIONS...]: plays the lines of standard input on the shared data folder.
run() {
    local name=$1
    shift
    if ! "$drive" --data "$work/data" "$@" 2>"$work/$name.log"; then
        echo "FAILED: $name"$'\n'"$(tail -20 "$work/$name.log")"
        failures=$((failures + 1))
    fi
}

run before --quiet <<'EOF'
start
given tutorials done
given crystals 100
sync
network off
given crystals 90
wait 20s
expect state queued > 0
EOF

run dead --backend http://127.0.0.1:1 <<'EOF'
until popup no_internet
expect scene loading
tap "OK"
until not popup no_internet
until popup no_internet
expect scene loading
EOF
attempts=$(grep -c '/api/authenticate/ Request (' "$work/dead.log")
retries=$(grep -c -e 'Retrying \[2/3\]' -e 'Retrying \[3/3\]' "$work/dead.log")
if [ "$attempts" != 6 ] || [ "$retries" != 4 ]; then
    echo "FAILED: expected two attempts of three tries, saw $attempts tries and $retries retries"
    failures=$((failures + 1))
fi

run after --quiet <<'EOF'
start
sync
expect state crystals == 90
expect state queued == 0
EOF
exit $((failures > 0))
