#!/bin/sh
# Builds the server as it was before the storage had one lock a player, for the load benchmark to
# measure beside today's: the last commit that still had src/server/database.cpp.
#
#   baseline_server.sh FOLDER    leaves FOLDER/build/release/glamfold-server, built once a commit
set -eu
cd "$(dirname "$0")/.."
folder=$1

removal=$(git rev-list -1 HEAD -- src/server/database.cpp)
commit=$(git rev-parse "$removal^")
if [ "$(cat "$folder/commit" 2>/dev/null)" != "$commit" ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    git archive "$commit" | tar -x -C "$folder"
    (cd "$folder" && cmake --preset release >/dev/null)
    echo "$commit" > "$folder/commit"
fi
cmake --build "$folder/build/release" --target glamfold-server --parallel "${JOBS:-3}" >/dev/null
