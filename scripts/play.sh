#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game and starts it, with its own local
# game server (scripts/server.sh) running beside it until the game ends.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

server_out="$(mktemp)"
bash scripts/server.sh build/release >"$server_out" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; rm -f "$server_out"' EXIT
server_url=""
for _ in $(seq 1 100); do
  if grep -q 'listening on' "$server_out"; then
    server_url="$(sed -n 's/.*listening on \(http:[^ ]*\)$/\1/p' "$server_out")"
    break
  fi
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$server_url" ]; then
  echo "play.sh: the local game server did not start (see ${XDG_DATA_HOME:-$HOME/.local/share}/stovanel/server.log)" >&2
  exit 1
fi
./build/release/src/stovanel --game-server "$server_url/stovanel/" \
  --coupon-server "$server_url/coupon/v2/" --promo-server "$server_url/" "$@"
