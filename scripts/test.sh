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
# The economy report: the player bot's first day of play (3 h) for each profile on 10 seeds,
# and the steady player again with every gold price ×0.8 and ×1.2, with its charts, kept
# with the run's artefacts. It is made with the optimised simulator and the system's
# Python, which has Debian's matplotlib, and fails the run when any game stalls.
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target stovanel-sim tablec
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" tools/economy/economy_report.py --sim build/release/tools/sim/stovanel-sim \
  --tablec build/release/tools/tablec/tablec --runs 10 --threads "$jobs" --until hours:3 --sensitivity \
  --out build/debug/artefacts/economy
# The server suite runs on SQLite and on a throwaway PostgreSQL cluster started for this
# run; the failover drill (tests_cluster) starts its own cluster with scripts/cluster.sh. The test suite goes last, so its summary closes the run.
eval "$(bash "$root/scripts/postgres.sh" start)"
trap 'bash "$root/scripts/postgres.sh" stop "$STOVANEL_PG_DIR"' EXIT
echo "Pictures the drawing tests draw are kept in $root/build/debug/artefacts/render"
echo "The contact sheets of the game's look, one per language, are $root/build/debug/artefacts/gallery/contact-sheet-*.png"
echo "The worlds' models, a contact sheet per world, are in $root/build/debug/artefacts/models"
echo "The operators' console, a picture per page as the browser test saw it, is in $root/build/debug/artefacts/console"
# CTest runs each test in a process of its own; every test program also runs whole once,
# its tests shuffled, so a test that leans on what another left behind fails here. The
# seed is printed, and the run's line for a failed program repeats it.
shuffled=0
"$python" scripts/shuffled_tests.py --build build/debug --jobs "$jobs" || shuffled=$?
ctest --preset debug -j "$jobs"
exit "$shuffled"
