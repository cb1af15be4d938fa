#!/usr/bin/env bash
# The player-save load of run.sh on the cluster of scripts/cluster.sh, started in a folder
# of its own: first on one of its game servers direct, then through HAProxy in front of
# all three, the same connections for the same time on the same database; then the
# cluster is stopped and its folder removed.
# Usage: bash bench/server/cluster.sh [BUILD_DIR] [bench_cluster_load options]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
build="${1:-build/release}"
shift || true
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset release -B "$build" >/dev/null
fi
cmake --build "$build" -j 4 --target stovanel-server bench_cluster_load >/dev/null
load="$(find "$build" -name bench_cluster_load -type f -perm -u+x | head -n 1)"

# A range of 42 free loopback ports, away from the cluster's default one and below the
# ports the system hands out to outgoing connections, which could take one meanwhile.
port_free() {
  ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}
read -r ephemeral _ </proc/sys/net/ipv4/ip_local_port_range
base=""
for candidate in $(seq 20000 100 $((ephemeral - 42))); do
  free=1
  for port in $(seq "$candidate" $((candidate + 41))); do
    port_free "$port" || { free=0; break; }
  done
  if [ "$free" = 1 ]; then base="$candidate"; break; fi
done
[ -n "$base" ] || { echo "cluster.sh: no free range of ports" >&2; exit 1; }

work="$(mktemp -d)"
cluster() {
  bash scripts/cluster.sh "$@" --dir "$work" --build "$build" --port-base "$base"
}
cleanup() {
  cluster stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

started="$(cluster start)" || { echo "$started" >&2; exit 1; }
game_address="$(sed -n 's|^game address http://127.0.0.1:\([0-9]*\)$|\1|p' <<<"$started")"
# game1's own port (scripts/cluster.sh puts the game servers at N+31..N+33).
"$load" --target "game1 direct=$((base + 31))" --target "HAProxy, 3 servers=$game_address" "$@"
