#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan and runs each one for a
# bounded time (FUZZ_SECONDS, 30 by default; the long run is FUZZ_SECONDS=600), starting
# from its seed corpus in fuzz/corpus/NAME, which the run only reads; what a run finds
# stays in the build folder. Any crash or sanitizer report fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
seconds="${FUZZ_SECONDS:-30}"
build="${FUZZ_BUILD_DIR:-build/fuzz}"
cmake --preset fuzz -B "$build" >/dev/null
targets=()
for src in fuzz/*.cpp; do
  targets+=("fuzz_$(basename "$src" .cpp)")
done
cmake --build "$build" -j "${FUZZ_JOBS:-4}" --target "${targets[@]}"
corpus_root="$build/fuzz-corpus"
for name in "${targets[@]}"; do
  target="$build/fuzz/$name"
  corpus="$corpus_root/$name"
  mkdir -p "$corpus"
  echo "fuzz: $name for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$seconds" -max_len=8192 \
    -print_final_stats=0 "$corpus" "fuzz/corpus/${name#fuzz_}" 2>&1 | tail -n 3
  [ "${PIPESTATUS[0]}" -eq 0 ]
done
