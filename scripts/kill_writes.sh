#!/usr/bin/env bash
# Kills the game (SIGKILL) at random moments of headless runs, many of them
# while it writes its files, and checks that every file of the working folder
# is then either its old version or its new one, whole: nothing half-written,
# nothing lost. A temporary left by a killed write must be gone after the next
# write of its file.
#   scripts/kill_writes.sh [KILLS]      (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"${PELKO_JOBS:-$(nproc)}" --target pelko >/dev/null
pelko=build/pelko
kills=${1:-100}
frames=240
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The old files. Scenario "play": a settings file with an unusable line (so
# game end writes a different one), a store, the level. Scenario "first": no
# level, so the game installs its sample level as it starts.
prepare() {
  local dir=$1 scenario=$2
  rm -rf "$dir"
  mkdir -p "$dir"
  printf '1\nabc\n0\n37\n38\n40\n32\n0\n87\n83\n65\n68\n1' >"$dir/Settings.dat"
  printf '[Recursos]\nmadera=3\nsmiles_kill=1\n' >"$dir/recursos2.ini"
  if [ "$scenario" = play ]; then cp assets/levels/demo.sav "$dir/"; fi
}
run() {
  local dir=$1 scenario=$2
  if [ "$scenario" = play ]; then
    exec "$pelko" --headless --data-dir "$dir" --frames "$frames" --play demo.sav
  else
    exec "$pelko" --headless --data-dir "$dir" --frames "$frames"
  fi
}
is_temp() { [[ $1 =~ \.tmp-[0-9]+-[0-9]+$ ]]; }

fail=0
interrupted=0
declare -A ms
for scenario in play first; do
  prepare "$work/old-$scenario" "$scenario"
  prepare "$work/new-$scenario" "$scenario"
  start=$(date +%s%N)
  (run "$work/new-$scenario" "$scenario") >/dev/null 2>&1
  ms[$scenario]=$((($(date +%s%N) - start) / 1000000))
  for f in "$work/new-$scenario"/*; do
    if is_temp "$f"; then echo "kill: a clean run left $f" >&2; exit 1; fi
  done
done

for ((i = 0; i < kills; i++)); do
  scenario=play
  ((i % 2)) && scenario=first
  dir=$work/run
  old=$work/old-$scenario new=$work/new-$scenario
  prepare "$dir" "$scenario"
  # Half the kills anywhere in the run, half near its end, where game end
  # writes the settings.
  t=${ms[$scenario]}
  if ((i % 4 < 2)); then delay=$((RANDOM % (t + t / 10 + 1))); else delay=$((t * 85 / 100 + RANDOM % (t / 5 + 1))); fi
  (run "$dir" "$scenario") >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  temps=()
  for f in "$dir"/*; do
    [ -e "$f" ] || continue
    name=${f##*/}
    if is_temp "$name"; then temps+=("$name"); continue; fi
    if [ -e "$old/$name" ] && cmp -s "$f" "$old/$name"; then continue; fi
    if [ -e "$new/$name" ] && cmp -s "$f" "$new/$name"; then continue; fi
    echo "kill $i ($scenario, ${delay} ms): \"$name\" is neither the old nor the new file" >&2
    fail=1
  done
  for f in "$old"/*; do
    [ -e "$dir/${f##*/}" ] || { echo "kill $i ($scenario): \"${f##*/}\" was lost" >&2; fail=1; }
  done
  ((${#temps[@]})) || continue
  interrupted=$((interrupted + 1))
  # The next run writes the settings (and the sample level when none is
  # there): their leftover temporaries go.
  had_level=0
  [ -e "$dir/demo.sav" ] && had_level=1
  (run "$dir" "$scenario") >/dev/null 2>&1 || true
  for name in "${temps[@]}"; do
    target=${name%.tmp-*}
    [ "$target" = demo.sav ] && ((had_level)) && continue
    if [ -e "$dir/$name" ]; then
      echo "kill $i ($scenario): the next write of \"$target\" left \"$name\"" >&2
      fail=1
    fi
  done
done

echo "kill: $kills kills, $interrupted in the middle of a write; $([ $fail = 0 ] && echo "every file whole" || echo "FAULTS above")"
exit $fail
