#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game with sanitizers and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
jobs="$(nproc)"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
# The fuzz targets, built with clang and run for a bounded time each.
bash scripts/fuzz.sh
# The server suite runs on SQLite and on a throwaway PostgreSQL cluster started for this
# run. The test suite goes last, so its summary closes the run.
eval "$(bash "$root/scripts/postgres.sh" start)"
trap 'bash "$root/scripts/postgres.sh" stop "$STOVANEL_PG_DIR"' EXIT
echo "Pictures the drawing tests draw are kept in $root/build/debug/artefacts/render"
echo "The contact sheet of the game's look is $root/build/debug/artefacts/gallery/contact-sheet.png"
ctest --preset debug -j "$jobs"
