#!/bin/bash
# Two devices of one player on one server, through the same social account. The second is shown
# both records; loading the first device's reloads it with that one, and both then agree with the
# server. A third that closes the choice stays logged out and keeps its own record.
# Usage: two_devices_test.sh PATH_OF_GLAMFOLD_DRIVE PATH_OF_GLAMFOLD_SERVER
set -u
drive=$1
server=$2
work=$(mktemp -d)
export TMPDIR=$work
failures=0

"$server" --data "$work/server" --port 0 --development 2>"$work/server.log" &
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
sync
END

exit $((failures > 0))
