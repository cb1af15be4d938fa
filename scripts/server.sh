#!/usr/bin/env bash
# Runs the game's own local stovanel-server on SQLite in the player's data folder
# (XDG_DATA_HOME/stovanel, else ~/.local/share/stovanel), on 127.0.0.1.
#
#   bash scripts/server.sh [BUILD_DIR]      # BUILD_DIR defaults to build/release
#
# It prints "stovanel-server listening on http://127.0.0.1:PORT" once it is ready; the
# port is STOVANEL_SERVER_PORT, or any free one. Its log goes to server.log in the folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
data="${XDG_DATA_HOME:-$HOME/.local/share}/stovanel"
mkdir -p "$data"
exec "$build/server/stovanel-server" --listen "127.0.0.1:${STOVANEL_SERVER_PORT:-0}" \
  --db "sqlite:$data/server.sqlite" 2>>"$data/server.log"
