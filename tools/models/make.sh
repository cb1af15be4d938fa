#!/usr/bin/env bash
# Makes the worlds' models again with Blender (content-making time only; the game's build
# reads the committed .glb files). With --check, makes them into a scratch folder instead
# and fails when any differs by a byte from the committed one or takes a minute or more.
# Afterwards, python3 tools/content/generate.py points the world templates at them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
models="$root/assets/Resources/Models"
out="$models"
if [ "${1:-}" = "--check" ]; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi
status=0
for script in "$root"/tools/models/world_*.py; do
  name="$(basename "$script" .py)"
  glb="World_${name#world_}.glb"
  start=$(date +%s%N)
  blender -b --factory-startup -P "$script" -- "$out" >"$out/$name.log" 2>&1 || { cat "$out/$name.log"; exit 1; }
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  echo "$glb: ${ms} ms"
  if [ "$out" != "$models" ]; then
    if ! cmp -s "$out/$glb" "$models/$glb"; then
      echo "$glb differs from the committed model"
      status=1
    fi
    if [ "$ms" -ge 60000 ]; then
      echo "$glb took a minute or more"
      status=1
    fi
  else
    rm -f "$out/$name.log"
  fi
done
exit $status
