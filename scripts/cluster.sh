#!/usr/bin/env bash
# The game's production shape on one machine, on loopback ports of its own: etcd, two
# PostgreSQL members under Patroni (a primary and a synchronous standby that takes over
# when the primary dies), three stovanel-server processes and HAProxy in front of them.
#
#   bash scripts/cluster.sh start  [--dir DIR] [--build BUILD_DIR] [--port-base N]
#   bash scripts/cluster.sh status [--dir DIR]
#   bash scripts/cluster.sh stop   [--dir DIR]
#   bash scripts/cluster.sh kill   NAME [--dir DIR]   # kill -9, as when its machine dies
#   bash scripts/cluster.sh revive NAME [--dir DIR]   # starts a killed part again
#
# NAME is pg1, pg2, game1, game2 or game3. The state lives in DIR (default
# /tmp/stovanel-cluster); "start" on a folder that already holds a cluster starts it again
# with its data, "stop" stops every part and keeps the folder. "start" prints the game's
# address as "game address http://127.0.0.1:PORT". Ports are N (default 27400) and up:
# N etcd, N+1 etcd peers, N+10/N+11 pg1 and its Patroni API, N+20/N+21 pg2 and its API,
# N+31..N+33 the game servers, N+40 HAProxy (the game's address), N+41 HAProxy's stats.
# The system's own PostgreSQL cluster is never touched. PostgreSQL refuses to run as
# root, so under root the members run as the postgres user.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bindir=/usr/lib/postgresql/15/bin

command="${1:-}"
[ $# -gt 0 ] && shift
name=""
if [ "$command" = kill ] || [ "$command" = revive ]; then
  name="${1:-}"
  [ $# -gt 0 ] && shift
fi
dir="${STOVANEL_CLUSTER_DIR:-/tmp/stovanel-cluster}"
build="$root/build/release"
base=27400
while [ $# -gt 0 ]; do
  case "$1" in
    --dir) dir="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --port-base) base="$2"; shift 2 ;;
    *) echo "cluster.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
dir="$(mkdir -p "$dir" && cd "$dir" && pwd)"

fail() {
  echo "cluster.sh: $*" >&2
  exit 1
}

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# The ports are fixed at the first start and kept with the state.
load_ports() {
  if [ -f "$dir/ports" ]; then
    # shellcheck disable=SC1091
    . "$dir/ports"
  else
    printf 'base=%s\n' "$base" >"$dir/ports"
  fi
  etcd_port=$base
  etcd_peer_port=$((base + 1))
  pg_port_pg1=$((base + 10)); api_port_pg1=$((base + 11))
  pg_port_pg2=$((base + 20)); api_port_pg2=$((base + 21))
  game_port_game1=$((base + 31)); game_port_game2=$((base + 32)); game_port_game3=$((base + 33))
  haproxy_port=$((base + 40))
  stats_port=$((base + 41))
}

random_secret() {
  head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9'
}

# Passwords are made once per folder and kept readable by the owner alone.
load_secrets() {
  if [ ! -f "$dir/secrets" ]; then
    (umask 077 && printf 'superuser_password=%s\nreplication_password=%s\ngame_password=%s\n' \
      "$(random_secret)" "$(random_secret)" "$(random_secret)" >"$dir/secrets")
  fi
  # shellcheck disable=SC1091
  . "$dir/secrets"
  db_url="postgresql://stovanel:$game_password@127.0.0.1:$pg_port_pg1,127.0.0.1:$pg_port_pg2/stovanel?target_session_attrs=read-write"
}

pid_of() {
  [ -f "$dir/run/$1.pid" ] && cat "$dir/run/$1.pid"
}

running() {
  local pid
  pid="$(pid_of "$1")" || return 1
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null
}

port_answers() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# Waits up to $2 seconds for the command after them to succeed.
wait_for() {
  local what="$1" seconds="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what did not come up within ${seconds}s (logs in $dir/log)"
    sleep 0.2
  done
}

# Starts a part in a session of its own, so that "kill" can end it with everything it
# started, and records its process id.
launch() {
  local part="$1"
  shift
  setsid "$@" >>"$dir/log/$part.log" 2>&1 </dev/null &
  echo $! >"$dir/run/$part.pid"
}

check_free() {
  if port_answers "$1"; then
    fail "port $1 is taken: give another --port-base (this folder's cluster, if any, is not running)"
  fi
}

start_etcd() {
  running etcd && return
  check_free "$etcd_port"
  launch etcd etcd --name e1 --data-dir "$dir/etcd" \
    --listen-client-urls "http://127.0.0.1:$etcd_port" --advertise-client-urls "http://127.0.0.1:$etcd_port" \
    --listen-peer-urls "http://127.0.0.1:$etcd_peer_port" --initial-advertise-peer-urls "http://127.0.0.1:$etcd_peer_port" \
    --initial-cluster "e1=http://127.0.0.1:$etcd_peer_port" --initial-cluster-state new
  wait_for etcd 30 etcd_healthy
}

etcd_healthy() {
  ETCDCTL_API=3 etcdctl --endpoints "127.0.0.1:$etcd_port" --command-timeout=1s endpoint health >/dev/null 2>&1
}

write_patroni_config() {
  local member="$1" pg_port="$2" api_port="$3" home="$dir/$1"
  mkdir -p "$home"
  chmod 700 "$home"
  (umask 077 && cat >"$home/patroni.yml" <<EOF
scope: stovanel
name: $member
restapi:
  listen: 127.0.0.1:$api_port
  connect_address: 127.0.0.1:$api_port
etcd3:
  hosts: 127.0.0.1:$etcd_port
bootstrap:
  dcs:
    # The primary's lease: a dead primary is replaced about ttl seconds after its last
    # renewal. loop_wait + 2 * retry_timeout must stay within ttl.
    ttl: 10
    loop_wait: 1
    retry_timeout: 4
    # Only a member that was synchronous may be promoted, so no acknowledged commit is
    # lost at a failover. Not strict: with the standby gone the primary goes on alone.
    synchronous_mode: true
    synchronous_mode_strict: false
    postgresql:
      use_pg_rewind: true
      use_slots: true
      parameters:
        synchronous_commit: "on"
        wal_log_hints: "on"
        max_connections: 600
        max_wal_senders: 10
        max_replication_slots: 10
        wal_keep_size: 256MB
  initdb:
    - encoding: UTF8
    - locale: C.UTF-8
postgresql:
  listen: 127.0.0.1:$pg_port
  connect_address: 127.0.0.1:$pg_port
  data_dir: $home/data
  bin_dir: $bindir
  pgpass: $home/pgpass
  authentication:
    superuser:
      username: postgres
      password: $superuser_password
    replication:
      username: replicator
      password: $replication_password
  parameters:
    unix_socket_directories: $home
  # The socket lives in a folder only the postgres user may open; over TCP every
  # connection needs its password.
  pg_hba:
    - local all all trust
    - host replication replicator 127.0.0.1/32 scram-sha-256
    - host all all 127.0.0.1/32 scram-sha-256
  remove_data_directory_on_rewind_failure: true
  remove_data_directory_on_diverged_timelines: true
EOF
  )
  if [ "$(id -u)" -eq 0 ]; then chown -R postgres: "$home"; fi
}

start_member() {
  local member="$1" pg_port_var="pg_port_$1" api_port_var="api_port_$1"
  running "$member" && return
  check_free "${!pg_port_var}"
  check_free "${!api_port_var}"
  write_patroni_config "$member" "${!pg_port_var}" "${!api_port_var}"
  if [ "$(id -u)" -eq 0 ]; then
    # setpriv becomes the postgres user in place, so the recorded id is Patroni's own.
    launch "$member" env HOME=/var/lib/postgresql setpriv --reuid postgres --regid postgres --init-groups \
      patroni "$dir/$member/patroni.yml"
  else
    launch "$member" patroni "$dir/$member/patroni.yml"
  fi
}

# A top-level field of the member's Patroni status ("role": "master", Patroni 3.0's word
# for the primary, or "replica"; "state": "running" …), or nothing when it does not answer.
member_field() {
  local api_port_var="api_port_$1"
  curl -s --max-time 1 "http://127.0.0.1:${!api_port_var}/patroni" |
    /usr/bin/python3 -c 'import json, sys
try: print(json.load(sys.stdin).get(sys.argv[1], ""))
except ValueError: pass' "$2"
}

primary_member() {
  local member
  for member in pg1 pg2; do
    case "$(member_field "$member" role)" in primary | master) ;; *) continue ;; esac
    if [ "$(member_field "$member" state)" = running ]; then
      echo "$member"
      return 0
    fi
  done
  return 1
}

has_primary() {
  primary_member >/dev/null
}

# A streaming standby that the primary counts as synchronous.
has_sync_standby() {
  local primary api_port_var
  primary="$(primary_member)" || return 1
  api_port_var="api_port_$primary"
  curl -s --max-time 1 "http://127.0.0.1:${!api_port_var}/cluster" | grep -q '"role": *"sync_standby"'
}

psql_on_primary() {
  local primary port_var
  primary="$(primary_member)" || fail "no primary"
  port_var="pg_port_$primary"
  as_postgres psql -X -q -v ON_ERROR_STOP=1 -h "$dir/$primary" -p "${!port_var}" -U postgres -d postgres "$@"
}

# The game's own role and database, made once on the primary; the standby copies them.
ensure_game_database() {
  if [ "$(psql_on_primary -tAc "SELECT 1 FROM pg_roles WHERE rolname = 'stovanel'")" != 1 ]; then
    psql_on_primary -c "CREATE ROLE stovanel LOGIN PASSWORD '$game_password'" >/dev/null
  fi
  if [ "$(psql_on_primary -tAc "SELECT 1 FROM pg_database WHERE datname = 'stovanel'")" != 1 ]; then
    psql_on_primary -c "CREATE DATABASE stovanel OWNER stovanel" >/dev/null
  fi
}

start_game() {
  local part="$1" port_var="game_port_$1"
  running "$part" && return
  check_free "${!port_var}"
  [ -x "$build/server/stovanel-server" ] || fail "no stovanel-server in $build/server (build it, or give --build)"
  # The database address goes through the environment, keeping its password out of the
  # process list.
  # HAProxy, on this machine, names each player's own address in a PROXY header.
  STOVANEL_DB="$db_url" launch "$part" "$build/server/stovanel-server" \
    --listen "127.0.0.1:${!port_var}" --trusted-proxy 127.0.0.1
}

game_ready() {
  local port_var="game_port_$1"
  curl -s --max-time 2 -o /dev/null -w '%{http_code}' "http://127.0.0.1:${!port_var}/ready" | grep -q 200
}

write_haproxy_config() {
  cat >"$dir/haproxy.cfg" <<EOF
global
  maxconn 4096
  pidfile $dir/run/haproxy.pid
defaults
  mode http
  timeout connect 2s
  timeout client 30s
  # Shorter than the game's own wait, so a stuck server is answered before the game gives up.
  timeout server 14s
  # A request whose server refused the connection goes to another server; one already
  # sent is never sent twice, since a save or coupon claim must not be repeated.
  retries 2
  option redispatch
  option http-keep-alive
frontend game
  bind 127.0.0.1:$haproxy_port
  default_backend game_servers
backend game_servers
  balance leastconn
  option httpchk GET /ready
  http-check expect status 200
  # Each server learns the player's address from a PROXY header (version 2), its checks too.
  default-server inter 1s fall 2 rise 2 send-proxy-v2 check-send-proxy
  server game1 127.0.0.1:$game_port_game1 check
  server game2 127.0.0.1:$game_port_game2 check
  server game3 127.0.0.1:$game_port_game3 check
frontend stats
  bind 127.0.0.1:$stats_port
  stats enable
  stats uri /
EOF
}

start_haproxy() {
  running haproxy && return
  check_free "$haproxy_port"
  write_haproxy_config
  haproxy -c -q -f "$dir/haproxy.cfg" || fail "HAProxy refused its configuration"
  haproxy -D -f "$dir/haproxy.cfg" >>"$dir/log/haproxy.log" 2>&1 || fail "HAProxy did not start"
  wait_for HAProxy 10 port_answers "$haproxy_port"
}

start_all() {
  mkdir -p "$dir/run" "$dir/log"
  chmod 700 "$dir"
  if [ "$(id -u)" -eq 0 ]; then
    # The postgres user must reach its members' folders, and nothing more.
    chmod 711 "$dir"
  fi
  command -v patroni >/dev/null || fail "Patroni is not installed (scripts/setup.sh installs it)"
  command -v etcd >/dev/null || fail "etcd is not installed (scripts/setup.sh installs it)"
  command -v haproxy >/dev/null || fail "HAProxy is not installed (scripts/setup.sh installs it)"
  [ -x "$bindir/initdb" ] || fail "PostgreSQL 15 is not installed (scripts/setup.sh installs it)"
  start_etcd
  start_member pg1
  wait_for "a PostgreSQL primary" 90 has_primary
  start_member pg2
  wait_for "a synchronous standby" 120 has_sync_standby
  ensure_game_database
  local part
  for part in game1 game2 game3; do start_game "$part"; done
  for part in game1 game2 game3; do wait_for "$part" 30 game_ready "$part"; done
  start_haproxy
  (umask 077 && printf '%s\n' "$db_url" >"$dir/db-url")
  echo "database address (for stovanel-admin --db) in $dir/db-url"
  echo "game address http://127.0.0.1:$haproxy_port"
}

# Ends a part: politely with TERM, with KILL after 20 s.
end_part() {
  local part="$1" pid
  running "$part" || return 0
  pid="$(pid_of "$part")"
  kill -TERM "$pid" 2>/dev/null || true
  local deadline=$((SECONDS + 20))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$dir/run/$part.pid"
}

stop_all() {
  local part
  end_part haproxy
  for part in game1 game2 game3; do end_part "$part"; done
  # The standby first, so the primary's last commits need not wait for it.
  if [ "$(primary_member || true)" = pg2 ]; then
    end_part pg1
  fi
  end_part pg2
  end_part pg1
  end_part etcd
}

# kill -9 of the part and all it started; a member's PostgreSQL runs in a session of its
# own, whose group is found through its postmaster.pid.
kill_part() {
  local part="$1" pid
  case "$part" in
    pg1 | pg2 | game1 | game2 | game3) ;;
    *) fail "kill: NAME is pg1, pg2, game1, game2 or game3" ;;
  esac
  running "$part" || fail "$part is not running"
  pid="$(pid_of "$part")"
  local groups=("-$pid")
  local postmaster group
  if [ -f "$dir/$part/data/postmaster.pid" ]; then
    postmaster="$(head -n 1 "$dir/$part/data/postmaster.pid")"
    group="$(ps -o pgid= -p "$postmaster" | tr -d ' ')" || true
    [ -n "$group" ] && groups+=("-$group")
  fi
  kill -KILL -- "${groups[@]}" 2>/dev/null || true
  rm -f "$dir/run/$part.pid"
  echo "$part killed"
}

revive_part() {
  case "$1" in
    pg1 | pg2) start_member "$1" ;;
    game1 | game2 | game3) start_game "$1" ;;
    *) fail "revive: NAME is pg1, pg2, game1, game2 or game3" ;;
  esac
  echo "$1 started"
}

status() {
  local part role
  for part in etcd pg1 pg2 game1 game2 game3 haproxy; do
    if running "$part"; then
      case "$part" in
        pg1 | pg2)
          role="$(member_field "$part" role)"
          [ "$role" = master ] && role=primary
          echo "$part running ${role:-starting}"
          ;;
        game1 | game2 | game3) if game_ready "$part"; then echo "$part ready"; else echo "$part not ready"; fi ;;
        *) echo "$part running" ;;
      esac
    else
      echo "$part stopped"
    fi
  done
  echo "game address http://127.0.0.1:$haproxy_port"
}

load_ports
case "$command" in
  start) load_secrets; start_all ;;
  stop) stop_all ;;
  status) status ;;
  kill) kill_part "$name" ;;
  revive) load_secrets; revive_part "$name" ;;
  *)
    echo "usage: cluster.sh start|stop|status|kill NAME|revive NAME [--dir DIR] [--build BUILD_DIR] [--port-base N]" >&2
    exit 2
    ;;
esac
