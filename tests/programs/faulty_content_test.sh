#!/bin/bash
# A faulty story or task file stops start-up, with a message that says where the fault is.
# Usage: faulty_content_test.sh PATH_OF_GLAMFOLD_DRIVE
set -u
build=$(dirname "$(realpath "$1")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
failures=0

# The game finds its files beside the program, so this copy of it can be given other content.
cp "$1" "$work/drive"
ln -s "$build/assets" "$build/config" "$work"

# check FILE EDIT WORDS: once sed has made the edit, start-up must stop with those words.
check() {
    local file=$1 edit=$2 words=$3 output
    rm -rf "$work/content"
    cp -rs "$(realpath "$build/content")" "$work/content"
    sed -i "$edit" "$work/content/$file"
    output=$(printf '%s\n' 'allow error "[WorldLoading]"' start | "$work/drive" --quiet 2>&1)
    if [ $? = 0 ] || [[ $output != *"The game cannot start. $file: "*"$words"* ]]; then
        echo "FAILED: expected start-up to stop at $file with '$words'"$'\n'"$output"
        failures=$((failures + 1))
    fi
}

check story/episode-2/tasks.json 's/"d": \[1\]/"d": [77]/' "task 2 depends on task 77"
check story/episode-1/episode.json 's/"Salon"/"Saloon"/' 'unknown value "Saloon"'
check story/dialogs.json '$d' "not a well-formed JSON object"
check board_tasks/main.json 's/makeup-item:2/makeup-item:99/' "chain 0, task 0: Item missing"
exit $((failures > 0))
