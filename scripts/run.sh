#!/usr/bin/env bash
# Builds Pelko (Release) and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELKO_TESTS=OFF >/dev/null
cmake --build build -j"${PELKO_JOBS:-$(nproc)}" --target pelko
exec build/pelko "$@"
