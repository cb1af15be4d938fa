#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster on 127.0.0.1 for the server's tests and benchmarks.
#
#   eval "$(bash scripts/postgres.sh start)"   # exports STOVANEL_TEST_PG_URL, STOVANEL_PG_DIR
#   bash scripts/postgres.sh stop "$STOVANEL_PG_DIR"
#
# The cluster lives in a temporary folder with a fresh random password, listens on a free
# port of 127.0.0.1 only, and is deleted by "stop". PostgreSQL refuses to run as root, so
# under root it runs as the postgres user.
set -euo pipefail

bindir=/usr/lib/postgresql/15/bin
if [ ! -x "$bindir/initdb" ]; then
  echo "postgres.sh: PostgreSQL 15 is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

port_is_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start() {
  local dir password port started=""
  dir="$(mktemp -d "${TMPDIR:-/tmp}/stovanel-pg.XXXXXX")"
  password="$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')"
  printf '%s\n' "$password" >"$dir/password"
  if [ "$(id -u)" -eq 0 ]; then
    chown -R postgres: "$dir"
  fi
  as_owner "$bindir/initdb" -D "$dir/data" -U stovanel --pwfile="$dir/password" \
    --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
  }
  rm -f "$dir/password"
  for _ in $(seq 1 30); do
    port=$((20000 + RANDOM % 40000))
    port_is_free "$port" || continue
    if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start \
      -o "-p $port -c listen_addresses=127.0.0.1 -k $dir -c max_connections=600" >/dev/null; then
      started=yes
      break
    fi
  done
  if [ -z "$started" ]; then
    cat "$dir/server.log" >&2 || true
    echo "postgres.sh: could not start PostgreSQL" >&2
    exit 1
  fi
  as_owner env PGPASSWORD="$password" "$bindir/createdb" -h 127.0.0.1 -p "$port" -U stovanel stovanel
  echo "export STOVANEL_TEST_PG_URL='postgresql://stovanel:$password@127.0.0.1:$port/stovanel'"
  echo "export STOVANEL_PG_DIR='$dir'"
}

stop() {
  local dir="${1:-}"
  if [ -z "$dir" ] || [ ! -d "$dir/data" ]; then
    echo "postgres.sh: stop needs the cluster's folder (STOVANEL_PG_DIR)" >&2
    exit 1
  fi
  as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  stop) stop "${2:-${STOVANEL_PG_DIR:-}}" ;;
  *)
    echo "usage: postgres.sh start | stop DIR" >&2
    exit 2
    ;;
esac
