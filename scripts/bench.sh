#!/usr/bin/env bash
# Builds the benchmarks in the optimised tree of scripts/run.sh (build/release)
# and runs them.
#
#   scripts/bench.sh                 every benchmark program
#   scripts/bench.sh table_bench ... the programs named
#
# Arguments after -- go to every program (e.g. -- --benchmark_filter=Sort).
set -euo pipefail
cd "$(dirname "$0")/.."

PROGRAMS=()
while (($#)); do
  [[ "$1" == "--" ]] && { shift; break; }
  PROGRAMS+=("$1")
  shift
done

bash scripts/bootstrap.sh

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if ((${#PROGRAMS[@]})); then
  cmake --build "$BUILD" -j "$(nproc)" --target "${PROGRAMS[@]}"
else
  cmake --build "$BUILD" -j "$(nproc)" --target benchmarks
  for program in "$BUILD"/bench/*_bench; do
    PROGRAMS+=("$(basename "$program")")
  done
fi

for program in "${PROGRAMS[@]}"; do
  echo "== $program"
  "$BUILD/bench/$program" "$@"
done
