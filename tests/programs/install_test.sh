#!/bin/bash
# The game installed as desktop games are, and run from where it was put.
# Usage: virtual_display.sh install_test.sh BUILD_FOLDER SOURCE_FOLDER
set -u
build=$1
source=$(realpath "$2")
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL $pid; rm -rf "$work"' EXIT
export TMPDIR=$work

fail() {
    echo "FAILED: $1"
    cat "$work/log" 2>/dev/null
    exit 1
}

# Not into the folder that holds the player's progress.
env -u XDG_DATA_HOME HOME="$work/home" cmake --install "$build" --prefix "$work/home/.local" \
    >"$work/log" 2>&1 && fail "installed into the data folder"
[ -e "$work/home" ] && fail "the refused install left files"

cmake --install "$build" --prefix "$work/prefix" >"$work/log" 2>&1 || fail "the install"
for program in glamfold glamfold-drive glamfold-server glamfold-pose; do
    [ -x "$work/prefix/bin/$program" ] || fail "no bin/$program"
done
for folder in assets content config; do
    [ -d "$work/prefix/share/glamfold/$folder" ] || fail "no share/glamfold/$folder"
done
links=$(find "$work/prefix" -type l)
[ -z "$links" ] || fail "links into the build: $links"
grep -rqF "$source" "$work/prefix/share" && fail "the source folder's path is in share/"

launcher=$work/prefix/share/applications/glamfold.desktop
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$launcher" || fail "the launcher does not validate"
fi
for key in Exec Icon; do
    file=$(sed -n "s/^$key=//p" "$launcher")
    [ -f "$file" ] || fail "the launcher's $key is not installed: '$file'"
done

# Moved after the install, the programs still find their files from their own place.
mv "$work/prefix" "$work/moved"
bin=$work/moved/bin
cd / || exit
touch "$work/installed"
"$bin/glamfold-drive" --quiet >"$work/log" 2>&1 <<PLAY || fail "the installed driver"
start
given tutorials done
open board
drag cell 3 3 to cell 4 3
expect cell 4 3 is makeupspa-creator:1
sync
screenshot $work/board.png
PLAY
[ -s "$work/board.png" ] || fail "no screenshot"

# The installed game keeps its data under XDG, and writes nothing where it was installed.
XDG_DATA_HOME=$work/data "$bin/glamfold" --size 540x960 2>"$work/log" &
pid=$!
timeout 60 xdotool search --sync --onlyvisible --name '^Glamfold$' >/dev/null || fail "no window"
until [ -n "$(ls "$work/data/glamfold" 2>/dev/null)" ]; do
    kill -0 $pid 2>/dev/null || fail "the installed game ended"
    sleep 0.2
done
kill -TERM $pid
wait $pid
status=$?
pid=
[ $status = 0 ] || fail "SIGTERM ended the installed game with status $status"
written=$(find "$work/moved" -newer "$work/installed")
[ -z "$written" ] || fail "written where it was installed: $written"
