#!/usr/bin/env bash
# Runs the server load test on SQLite and on a throwaway PostgreSQL cluster, printing its
# tables; an operator made for the run watches each server's console in the last one.
# The servers hold at most $buffered bytes of requests being read, and the load test
# checks their memory grows by no more under attack.
# Usage: bash bench/server/run.sh [BUILD_DIR] [bench_server_load options]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
build="${1:-build/release}"
shift || true
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset release -B "$build" >/dev/null
fi
cmake --build "$build" -j 4 --target stovanel-server stovanel-admin bench_server_load >/dev/null
server="$(find "$build" -name stovanel-server -type f -perm -u+x | head -n 1)"
admin="$(find "$build" -name stovanel-admin -type f -perm -u+x | head -n 1)"
load="$(find "$build" -name bench_server_load -type f -perm -u+x | head -n 1)"
# A password for this run only, never shown.
STOVANEL_BENCH_OPERATOR_PASSWORD="$(head -c 18 /dev/urandom | base64)"
export STOVANEL_BENCH_OPERATOR_PASSWORD

buffered=$((64 * 1024 * 1024))
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${STOVANEL_PG_DIR:-}" ]; then bash scripts/postgres.sh stop "$STOVANEL_PG_DIR"; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a server named $1 on database $2, with its console and an operator for it, and
# sets $port and $console_port to the ports they took.
start_server() {
  printf '%s\n' "$STOVANEL_BENCH_OPERATOR_PASSWORD" | "$admin" --db "$2" operator add bench >/dev/null
  STOVANEL_DB="$2" "$server" --listen 127.0.0.1:0 --threads 72 --ceiling-page --admin-listen 127.0.0.1:0 \
    --max-buffered-bytes "$buffered" \
    >"$work/$1.out" 2>"$work/$1.log" &
  pids+=($!)
  for _ in $(seq 1 100); do
    if grep -q 'console on' "$work/$1.out"; then
      port="$(sed -n 's/.*listening on .*:\([0-9]*\)$/\1/p' "$work/$1.out")"
      console_port="$(sed -n 's/.*console on .*:\([0-9]*\)$/\1/p' "$work/$1.out")"
      return
    fi
    sleep 0.1
  done
  cat "$work/$1.log" >&2
  exit 1
}

eval "$(bash scripts/postgres.sh start)"
start_server sqlite "sqlite:$work/bench.sqlite"
sqlite_port="$port"
sqlite_pid="${pids[-1]}"
sqlite_console="$console_port"
start_server postgresql "$STOVANEL_TEST_PG_URL"
postgres_port="$port"
postgres_pid="${pids[-1]}"
postgres_console="$console_port"
"$load" --target "SQLite=$sqlite_port" --target "PostgreSQL=$postgres_port" \
  --console "SQLite=$sqlite_console" --console "PostgreSQL=$postgres_console" --operator bench \
  --pid "SQLite=$sqlite_pid" --pid "PostgreSQL=$postgres_pid" --buffered-cap "$buffered" "$@"
