#!/bin/bash
# A preferences file that is garbled, truncated, empty, not a database or missing costs the
# settings and never the player: the progress comes back, the damaged file is kept aside, and the
# player is told. Also with the id's second copy gone, when the game's own server still knows the
# player, and with that copy damaged, or the preferences' write-ahead log after an unclean exit. Usage: damaged_preferences_test.sh PATH_OF_GLAMFOLD_DRIVE [--long]
set -u
drive=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work
failures=0

fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# run FOLDER LINE...: plays the lines on that data folder, printing what they print.
run() {
    local folder=$1
    shift
    printf '%s\n' "$@" >"$work/script.play"
    "$drive" --quiet --data "$folder" "$work/script.play" 2>>"$work/log"
}

# The progress that must come back: a quick one, or, in the long form, a player's own with a
# purchase.
if [ "${2-}" = --long ]; then
    # The Gems Bank, started while playing, the wheel and the starter pack greet the next launch.
    progress=(start "play for 40m" sync "given tutorials done" restart
              start "until popup PiggyEventPopUp" 'tap "OK"' "until popup daily_bonus" "tap closeButton"
              "until popup StarterPackPopUp" "tap closeButton" "until at rest" "tap shopButton"
              "until popup game_store" "scroll shelves to pack2/buyButton" "tap pack2/buyButton"
              "until visible confirm" "wait 1s" "tap confirm" "until popup purchase" "wait 1s"
              "tap continueButton" "until popup reward" "wait 1s" "tap continueButton" "wait 5s"
              sync)
else
    # The second launch starts the Gems Bank, whose record then stands.
    progress=(start "given tutorials done" "given coins 321" "given level 4" "given crystals 40"
              sync restart start "wait 5s" sync)
fi
standing=("print state coins" "print state level" "print state crystals"
          "print state mapTasksDone.count" "print state payments.made")

played=$work/played
run "$played" "${progress[@]}" >/dev/null || fail "the progress could not be played"
expected=$(run "$played" start "${standing[@]}")
[ "$(stat -c %a "$played/persistent")" = 600 ] || fail "the id's second copy is open to others"

for damage in garbled truncated empty text missing "missing with its id"; do
    folder=$work/${damage// /-}
    cp -a "$played" "$folder"
    file=$folder/preferences.sqlite
    size=$(stat -c %s "$file")
    case $damage in
    garbled) head -c $((size - 200)) /dev/urandom | dd of="$file" bs=1 seek=100 conv=notrunc status=none ;;
    truncated) truncate -s $((size / 2)) "$file" ;;
    empty) : >"$file" ;;
    text) echo "These are not the preferences." >"$file" ;;
    missing) rm "$file" ;;
    "missing with its id") rm "$file" "$folder/persistent" ;;
    esac

    found=$(run "$folder" start "until popup settings_reset" 'tap "OK"' "${standing[@]}") ||
        fail "$damage: the game did not tell of the reset"
    [ "$found" = "$expected" ] ||
        fail "$damage: the progress did not come back"$'\n'"$expected"$'\n'"but:"$'\n'"$found"
    case $damage in
    garbled | truncated | text)
        [ -f "$file.damaged" ] || fail "$damage: the damaged file was not kept aside" ;;
    esac
    # Told once: the next launch is an ordinary one.
    again=$(run "$folder" start "wait 5s" "expect not popup settings_reset" "${standing[@]}") ||
        fail "$damage: the next launch told of the reset again"
done

# A damaged second copy of the id never replaces the player: the copy in the preferences, which
# the game's own server knows, wins over one with a digit changed or cut short.
for damage in "a digit changed" "cut short"; do
    folder=$work/persistent-${damage// /-}
    cp -a "$played" "$folder"
    file=$folder/persistent
    case $damage in
    "a digit changed")
        python3 -c 'import sys
path = sys.argv[1]
text = open(path).read()
at = text.index("UID5=mb-") + len("UID5=mb-")
open(path, "w").write(text[:at] + ("8" if text[at] == "7" else "7") + text[at + 1:])' "$file" ;;
    "cut short") truncate -s 24 "$file" ;;
    esac
    found=$(run "$folder" start "wait 5s" "expect not popup settings_reset" "${standing[@]}") ||
        fail "persistent $damage: the launch failed"
    [ "$found" = "$expected" ] ||
        fail "persistent $damage: the player was replaced"$'\n'"$expected"$'\n'"but:"$'\n'"$found"
    grep -q "^UID5=$(sed -n 's/^UID5=//p' "$played/persistent")\$" "$file" ||
        fail "persistent $damage: the copy was not repaired"
done

# The preferences' write-ahead log after an unclean exit holds the actions that have not reached the
# server yet. Damaged, SQLite itself would drop its later writes without a word; the game sets the
# file aside and tells the player, as of a damaged file, and the progress on the server stays.
killed=$work/killed
cp -a "$played" "$killed"
run "$killed" start sync >/dev/null || fail "the launch before the kill failed"
printf '%s\n' start "network off" "given coins 4321" "given crystals 765" "wait 2s" \
    "print state queued" 'trace "coins"' "wait 10m" >"$work/kill.play"
"$drive" --quiet --data "$killed" "$work/kill.play" >"$work/kill.out" 2>>"$work/log" &
game=$!
for _ in $(seq 600); do [ -s "$work/kill.out" ] && break; sleep 0.1; done
sleep 1
kill -KILL $game
wait $game 2>/dev/null
wal=$killed/preferences.sqlite-wal
[ "$(head -n 1 "$work/kill.out")" -gt 0 ] 2>/dev/null || fail "the actions were not queued before the kill"
[ -s "$wal" ] && [ -s "$killed/preferences.sqlite-shm" ] || fail "the kill left no write-ahead log"
page=$(python3 -c 'import sys; d = open(sys.argv[1], "rb").read(12); print(int.from_bytes(d[8:12], "big"))' "$wal")
frames=$(( ($(stat -c %s "$wal") - 32) / (page + 24) ))
[ "$frames" -ge 4 ] || fail "the write-ahead log holds only $frames frames"
# flip FILE OFFSET: changes one byte.
flip() {
    python3 -c 'import sys
path, at = sys.argv[1], int(sys.argv[2])
data = bytearray(open(path, "rb").read())
data[at] ^= 0x5a
open(path, "wb").write(data)' "$1" "$2"
}
for damage in sound "a middle frame" "the last frame" "its header" "cut short" zeroed missing; do
    folder=$work/wal-${damage// /-}
    cp -a "$killed" "$folder"
    file=$folder/preferences.sqlite-wal
    case $damage in
    "a middle frame") flip "$file" $((32 + (frames / 2) * (page + 24) + 24 + 100)) ;;
    "the last frame") flip "$file" $((32 + (frames - 1) * (page + 24) + 24 + 100)) ;;
    "its header") flip "$file" 17 ;;
    "cut short") truncate -s $((32 + (frames / 2) * (page + 24))) "$file" ;;
    zeroed) head -c "$(stat -c %s "$file")" /dev/zero >"$file" ;;
    missing) rm "$file" ;;
    esac
    if [ "$damage" = sound ]; then
        found=$(run "$folder" start "wait 5s" "expect not popup settings_reset" sync \
            "print state coins" "print state crystals") || fail "write-ahead log sound: the launch failed"
        [ "$found" = $'4321\n765' ] || fail "write-ahead log sound: the queued actions were lost: $found"
        continue
    fi
    found=$(run "$folder" start "until popup settings_reset" 'tap "OK"' "${standing[@]}") ||
        fail "write-ahead log $damage: the game did not tell of the damage"
    [ "$found" = "$expected" ] ||
        fail "write-ahead log $damage: the progress did not come back"$'\n'"$expected"$'\n'"but:"$'\n'"$found"
    [ -f "$folder/preferences.sqlite.damaged" ] ||
        fail "write-ahead log $damage: the damaged file was not kept aside"
done

# The game's own server keeps a copy of its file, which takes the place of a damaged or missing one.
for damage in garbled text missing; do
    folder=$work/server-$damage
    cp -a "$played" "$folder"
    file=$folder/server/server.sqlite
    rm -f "$file-wal" "$file-shm"
    case $damage in
    garbled) head -c 2000 /dev/urandom | dd of="$file" bs=1 seek=0 conv=notrunc status=none ;;
    text) echo "These are not the players." >"$file" ;;
    missing) rm "$file" ;;
    esac
    found=$(run "$folder" start "until popup progress_loss" 'tap "OK"' "${standing[@]}") ||
        fail "server file $damage: the game did not tell of it"
    [ "$found" = "$expected" ] ||
        fail "server file $damage: the progress did not come back"$'\n'"$expected"$'\n'"but:"$'\n'"$found"
    [ $damage = missing ] || [ -f "$file.damaged" ] ||
        fail "server file $damage: the damaged file was not kept aside"
done

# With no sound copy either, the game starts anew and says so; what had not reached the server yet
# changed the lost record, and is not applied to the new one.
folder=$work/server-gone
cp -a "$played" "$folder"
run "$folder" start "network off" "given coins 4321" "given crystals 765" "wait 2s" >/dev/null ||
    fail "server file and copy missing: the unsent actions could not be played"
rm "$folder"/server/server.sqlite*
found=$(run "$folder" start "until popup progress_loss" 'tap "OK"' "${standing[@]}") ||
    fail "server file and copy missing: the game did not tell of it"
new=$(run "$work/new" start "${standing[@]}")
[ "$found" = "$new" ] ||
    fail "server file and copy missing: not a new player"$'\n'"$new"$'\n'"but:"$'\n'"$found"

# A damaged player record in a sound server file gives way to the revision before it: the launch
# that printed the expected progress saved it once more, so that revision holds all of it.
folder=$work/server-record
cp -a "$played" "$folder"
python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE player_revisions SET record = substr(record, 1, length(record) / 2) "
           "WHERE revision = (SELECT MAX(revision) FROM player_revisions)")
db.commit()' "$folder/server/server.sqlite"
found=$(run "$folder" start "${standing[@]}") || fail "server record damaged: the game did not start"
[ "$found" = "$expected" ] ||
    fail "server record damaged: the progress did not come back"$'\n'"$expected"$'\n'"but:"$'\n'"$found"

# A damaged entry of the actions that have not reached the server yet costs that action alone: the
# rest are still sent, the entry is kept aside, and the player is told once.
# keys FILE: the keys of the preferences' encrypted entries, one a line.
keys() {
    python3 -c 'import sqlite3, sys
for (key,) in sqlite3.connect(sys.argv[1]).execute("SELECT key FROM preferences"):
    print(key)' "$1" | grep -E '^glamfold\.[A-Za-z0-9+/]{27}=$' | LC_ALL=C sort
}
queued=$work/queued
cp -a "$played" "$queued"
keys "$queued/preferences.sqlite" >"$work/sent"
# What the launch itself queues, such as an event that it starts, is delivered first.
run "$queued" start sync "network off" "given coins 4321" "given crystals 765" "wait 2s" >/dev/null ||
    fail "the unsent actions could not be played"
unsent=$(keys "$queued/preferences.sqlite" | LC_ALL=C comm -13 "$work/sent" -)
[ "$(echo "$unsent" | grep -c .)" = 2 ] || fail "two unsent actions left not two entries: $unsent"
python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE preferences SET value = ? WHERE key = ?", ("not an action", sys.argv[2]))
db.commit()' "$queued/preferences.sqlite" "$(echo "$unsent" | head -n 1)"
found=$(run "$queued" 'allow error "[Crypto]"' 'allow error "[PendingActions]"' start \
    "network on" "until popup damaged_actions" 'tap "OK"' sync \
    "print state coins" "print state crystals") || fail "the game did not tell of the lost action"
coins=$(echo "$found" | sed -n 1p)
crystals=$(echo "$found" | sed -n 2p)
[ $(( (coins == 4321) + (crystals == 765) )) = 1 ] ||
    fail "one of the two unsent actions should have arrived, but coins $coins, crystals $crystals"
ls "$queued" | grep -q '^damaged\.pending' || fail "the damaged entry was not kept aside"
run "$queued" start "wait 5s" "expect not popup damaged_actions" >/dev/null ||
    fail "the next launch told of the lost action again"

[ $failures = 0 ] || tail -n 40 "$work/log"
exit $((failures > 0))
