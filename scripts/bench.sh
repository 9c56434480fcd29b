#!/usr/bin/env bash
# Builds Release with the benchmarks and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target pelko_bench
build/pelko_bench "$@"
