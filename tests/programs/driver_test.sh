#!/bin/bash
# The driver's own promises. Usage: driver_test.sh PATH_OF_GLAMFOLD_DRIVE
set -u
drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit
export TMPDIR=$work
failures=0

# check STATUS WORDS LINE...: the script must end with that status and print those words.
check() {
    local status=$1 words=$2 output
    shift 2
    printf '%s\n' "$@" >script.play
    output=$("$drive" --quiet script.play 2>&1)
    if [ $? != "$status" ] || [[ $output != *"$words"* ]]; then
        echo "FAILED: expected status $status and '$words' from: $*"$'\n'"$output"
        failures=$((failures + 1))
    fi
}

gallery="show dev/gallery"
check 2 "script.play:2: no command" "$gallery" "wait 3 seconds"
check 2 "quote" 'tap "Play'
check 2 "circle" "include script.play"
check 1 "screenshot: $work/" "$gallery" 'tap "Not # there"'
check 1 "script.play:2: expect state now > 2027" "$gallery" "expect state now > 2027"
check 1 "no key" "$gallery" "expect state misspelt != 1"
check 1 "dev/no_such" "show dev/no_such"
check 0 "2026-03-02T14:02:03" "$gallery" "away 4h # a comment" crash "$gallery" "away 2m" restart \
    "$gallery" "wait 3s" "print state now"

# A program that plays in answer to what the driver prints gets each answer before its next line.
coproc DRIVE { "$drive" --quiet 2>answers.log; }
questions=${DRIVE[1]} answers=${DRIVE[0]} player=$DRIVE_PID
printf '%s\n' start "print state coins" >&"$questions"
for next in crystals energy; do
    if ! IFS= read -r -t 120 answer <&"$answers" || [[ ! $answer =~ ^[0-9]+$ ]]; then
        echo "FAILED: no answer before the next line (got '${answer-}')"
        failures=$((failures + 1))
        break
    fi
    printf '%s\n' "print state $next" >&"$questions"
done
exec {questions}>&-
wait "$player"

for run in 1 2; do
    printf '%s\n' start "monkey 40" "screenshot $run.png" | "$drive" --quiet --seed 7
done
cmp 1.png 2.png || failures=$((failures + 1))
exit $((failures > 0))
