#!/bin/sh
# A PostgreSQL cluster of its own, in a temporary folder, listening on a loopback port only.
#
#   postgres.sh run [--durable] COMMAND...   starts one, runs the command with GLAMFOLD_POSTGRES set
#                                            to its URL, and stops and removes it, whatever happens
#
# Its one user, glamfold, has a password made up for it, which libpq finds in the folder's pgpass
# file (PGPASSFILE). Without --durable it does not wait for the disk, as tests need not.
set -eu

[ "${1:-}" = run ] || { sed -n '2,9s/^# \{0,1\}//p' "$0" >&2; exit 2; }
shift
durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
if [ "${1:-}" = --durable ]; then
    durability=
    shift
fi

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bin/initdb" ] || { echo "PostgreSQL is not installed: make packages" >&2; exit 1; }

folder=$(mktemp -d "${TMPDIR:-/tmp}/glamfold-postgres-XXXXXX")
# The server refuses to run as root, so there it runs as the user that Debian's package made.
as_owner=
if [ "$(id -u)" = 0 ]; then
    chown postgres "$folder"
    as_owner="runuser -u postgres --"
fi

stop() {
    $as_owner "$bin/pg_ctl" --pgdata "$folder/data" --mode immediate --silent stop \
        >/dev/null 2>&1 || true
    rm -rf "$folder"
}
trap stop EXIT
trap 'exit 1' INT TERM

password=$(od -An -N 18 -tx1 /dev/urandom | tr -d ' \n')
(umask 077 && printf '%s\n' "$password" > "$folder/password")
[ -z "$as_owner" ] || chown postgres "$folder/password"
$as_owner "$bin/initdb" --pgdata "$folder/data" --username glamfold --pwfile "$folder/password" \
    --auth scram-sha-256 --encoding UTF8 --no-sync >"$folder/initdb.log" 2>&1 ||
    { cat "$folder/initdb.log" >&2; exit 1; }
rm "$folder/password"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# shellcheck disable=SC2086
$as_owner "$bin/pg_ctl" --pgdata "$folder/data" --log "$folder/data/server.log" --wait --silent \
    --options "-c listen_addresses=127.0.0.1 -c port=$port -c unix_socket_directories='$folder' \
               -c max_connections=300 $durability" start ||
    { cat "$folder/data/server.log" >&2; exit 1; }

(umask 077 && printf '127.0.0.1:%s:*:glamfold:%s\n' "$port" "$password" > "$folder/pgpass")
export PGPASSFILE="$folder/pgpass"
export GLAMFOLD_POSTGRES="postgresql://glamfold@127.0.0.1:$port/postgres"
"$@"
