#!/bin/bash
# A client made of curl, openssl and gzip: the wire format is the standard one, a parcel that is
# sent twice, across a restart of the server, counts once, and a request sent again as it was, one
# with a wrong token and garbage are refused. On SQLite, and on PostgreSQL when GLAMFOLD_POSTGRES
# names a server (tools/postgres.sh).
set -euo pipefail

server=$1
data=$(mktemp -d)
database=
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$data"; [ -z "$database" ] || drop_database' EXIT

setting() { sed -n "s/.*\"$1\": \"\(.*\)\".*/\1/p" "$(dirname "$server")/config/glamfold.json"; }
field() { sed -n "s/.*\"$1\":\"\?\([^\",}]*\).*/\1/p"; }
drop_database() { psql -q "$GLAMFOLD_POSTGRES" -c "DROP DATABASE $database WITH (FORCE)"; }

start_server() {
    : > "$data/log"
    "$server" --port 0 "$@" 2> "$data/log" &
    until url=$(grep -o 'http://.*' "$data/log"); do
        kill -0 $!
        sleep 0.05
    done
}

cipher() { openssl enc -aes-256-cbc -md md5 -a -A -pass "pass:$1$(setting encryptionKey)" "${@:2}"; }

# PATH REQUEST_ID: posts the standard input as it stands, and decodes the reply.
send() {
    curl -sf --noproxy '*' -H "RequestId: $2" -H "Authorization: Bearer ${token:-}" \
        --data-binary @- "$url$1" | cipher "$2" -d 2>/dev/null | gunzip
}

# PATH DATA [REQUEST_ID]
post() {
    local id=${3:-$(openssl rand -hex 16)}
    echo "{\"data\": $2}" | gzip | cipher "$id" 2>/dev/null | send "$1" "$id"
}

refused() { "$@" | grep -q '"success":false'; }

deliver_twice() {
    start_server "$@"
    proof=$(printf '%s' "mb-1$(setting deviceIdKey)" | openssl sha1 -binary | openssl base64)
    token=$(post /api/authenticate/ '{"authenticationInformation": {"providers":
        [{"id": "device", "user": "mb-1", "token": "'"$proof"'"}]}}' | field accessToken)

    update='{"pendingActions": [{"actionType": "economics.coins.add-coins", "time": 0,
        "id": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "data": {"coins": 50, "source": "MergePickFromBoard", "sourceId": "coins-item:4"}}]}'
    test "$(post /api/update-me/ "$update" | field coins)" = 50

    kill $! && wait $!
    start_server "$@"
    test "$(post /api/update-me/ "$update" | field coins)" = 50

    captured=$(openssl rand -hex 16)
    post /api/reset-progress/ '{}' "$captured" | grep -q '"success":true'
    post /api/update-me/ "${update//0f8fad5b/1f8fad5b}" > /dev/null
    refused post /api/reset-progress/ '{}' "$captured"
    token=forged refused post /api/update-me/ '{}'
    echo 'not a body' | refused send /api/update-me/ 1
    test "$(post /api/update-me/ '{}' | field coins)" = 50
    kill $! && wait $!
}

deliver_twice --data "$data"
if [ -n "${GLAMFOLD_POSTGRES:-}" ]; then
    database=glamfold_curl_$$
    psql -q "$GLAMFOLD_POSTGRES" -c "CREATE DATABASE $database"
    deliver_twice --database "${GLAMFOLD_POSTGRES%/*}/$database"
fi
