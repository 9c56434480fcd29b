#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in build-fuzz/ and runs each for a while.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target (default 60); targets: level_file_fuzz level_play_fuzz
# ini_fuzz input_script_fuzz (default all). Findings are written to
# build-fuzz/findings/; the corpora grow in build-fuzz/corpus/. Replay one
# finding with: build-fuzz/TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_file_fuzz level_play_fuzz ini_fuzz input_script_fuzz)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELKO_SANITIZE=ON -DPELKO_FUZZ=ON -DPELKO_TESTS=OFF -DPELKO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"${PELKO_JOBS:-$(nproc)}" --target "${targets[@]}"

# Seeds: the shipped level, the replay script, and small hand-made files.
seed() {
  local t=$1 dir=build-fuzz/corpus/$1
  mkdir -p "$dir"
  case $t in
    level_file_fuzz | level_play_fuzz) cp assets/levels/*.sav "$dir"/ ;;
    ini_fuzz)
      printf '[Recursos]\nmadera=4\npiedra=0.5\nsmiles_kill=2\n' >"$dir/store.ini"
      printf '0\n1\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1' >"$dir/Settings.dat" ;;
    input_script_fuzz) cp tests/data/*.input "$dir"/ ;;
  esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export TMPDIR=${TMPDIR:-/dev/shm}
mkdir -p build-fuzz/findings
status=0
for t in "${targets[@]}"; do
  seed "$t"
  echo "fuzz: $t for ${seconds}s"
  # The readers report every broken line; their words are not the findings.
  if ! "build-fuzz/$t" -max_total_time="$seconds" -close_fd_mask=2 -max_len=65536 -timeout=10 \
      -rss_limit_mb=4096 -artifact_prefix="build-fuzz/findings/$t-" "build-fuzz/corpus/$t" \
      2>"build-fuzz/$t.log"; then
    echo "fuzz: $t found a fault; see build-fuzz/$t.log and build-fuzz/findings/"
    status=1
  fi
  tail -n 2 "build-fuzz/$t.log"
done
exit $status
