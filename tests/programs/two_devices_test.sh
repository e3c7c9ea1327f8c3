#!/bin/bash
# Two devices of one player on one server, through the same social account. The second is shown
# both records; loading the first device's reloads it with that one, and both then agree with the
# server. A third that closes the choice stays logged out and keeps its own record. Then a new
# installation opened from the player's invite link is paid for accepting, once, and so is the
# player for the friend who joined, after which the invitation comes again.
# Usage: two_devices_test.sh PATH_OF_GLAMFOLD_DRIVE PATH_OF_GLAMFOLD_SERVER
set -u
drive=$1
server=$2
work=$(mktemp -d)
export TMPDIR=$work
failures=0

# The timed events that greet a launch are switched off: this is about the two devices.
quiet=()
for feature in GiftRush FreeVideoPrize EnergyLottery PayBack; do
    quiet+=(--remote "features.disable$feature=1")
done
"$server" --data "$work/server" --port 0 --development "${quiet[@]}" 2>"$work/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
url=""
for _ in $(seq 100); do
    url=$(grep -o 'Listening on http://[0-9.:]*' "$work/server.log" | cut -d' ' -f3)
    [ -n "$url" ] && break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "FAILED: the server did not start"$'\n'"$(tail -20 "$work/server.log")"
    exit 1
fi

# run DEVICE: plays the lines of standard input on that device's data folder.
run() {
    local device=$1
    if ! "$drive" --quiet --data "$work/$device" --backend "$url" 2>"$work/$device.log"; then
        echo "FAILED: $device"$'\n'"$(tail -20 "$work/$device.log")"
        failures=$((failures + 1))
    fi
}

# The lines that log in with the social network from the settings.
logInFromSettings='service social ok
tap settingsButton
until popup SettingsPopUp
wait 1s
tap "Log in"
until popup SocialLogIn
wait 1s
tap facebookButton'

run phone <<END
start
given tutorials done
given coins 777
$logInFromSettings
until popup SettingsPopUp
expect text "Log out"
sync
END

# The same test account on the other devices, logged out there.
for device in tablet laptop; do
    mkdir -p "$work/$device/stand_ins"
    sed 's/"isLoggedIn":true/"isLoggedIn":false/' "$work/phone/stand_ins/social.json" \
        >"$work/$device/stand_ins/social.json"
done

run tablet <<END
start
given tutorials done
given coins 5
sync
$logInFromSettings
until popup MergeProfilesPopUp
expect text "777"
wait 1s
tap previousPlayer/buttonLoad
until state coins == 777
until scene map
expect state social.gameLoggedIn == true
sync
END

run laptop <<END
start
given tutorials done
given coins 12
sync
$logInFromSettings
until popup MergeProfilesPopUp
wait 1s
tap closeButton
until popup SettingsPopUp
expect state social.gameLoggedIn == false
expect text "Log in"
expect state coins == 12
sync
END

run phone <<'END'
start
expect state coins == 777
given level 5
sync
END

code=$("$drive" --quiet --data "$work/phone" --backend "$url" 2>>"$work/phone.log" <<'END'
start
print state profile.displayId
END
)
code=$(echo "$code" | grep -o '[0-9]\{9\}' | head -1)
if [ -z "$code" ]; then
    echo "FAILED: the player's display id was not printed"
    failures=$((failures + 1))
fi

run newcomer <<END
service attribution $code
start
given tutorials done
open board
open map
until popup InviteFriendRewardPopUp
expect text "Thank you for accepting the invitation from your friend. We have a gift for you."
expect text "25"
expect state crystals == 25
wait 1s
tap "Claim"
until state crystals == 50
until no popup
expect state profile.invitedBy == "$code"
open board
open map
wait 3s
expect not popup InviteFriendRewardPopUp
sync
END

run phone <<'END'
start
open board
open map
until popup InviteFriendRewardPopUp
expect text "Your friend has joined the game. We have a gift for you."
expect state crystals == 25
wait 1s
tap "Claim"
until state crystals == 65
until popup InviteFriendsPopUp
expect text "1/5"
wait 1s
tap closeButton
until not popup InviteFriendsPopUp
sync
END

exit $((failures > 0))
