#!/usr/bin/env bash
# Builds Release with the benchmarks and runs them; the game's figures end
# with a table. Arguments go to the benchmark program (for example
# --benchmark_filter=Replay).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"${PELKO_JOBS:-$(nproc)}" --target pelko pelko_bench
build/pelko_bench "$@" 2> >(grep -v "yet; scenes go on without it\|in this game; none is created" >&2)
