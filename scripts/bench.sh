#!/usr/bin/env bash
# Builds the benchmarks in the optimised tree of scripts/run.sh (build/release)
# and runs them.
#
#   scripts/bench.sh                 every benchmark program, then the
#                                    terminal's end-to-end test on the market
#                                    universe under Xvfb (app_market_tests)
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
  cmake --build "$BUILD" -j "$(nproc)" --target benchmarks app_market_tests
  for program in "$BUILD"/bench/*_bench; do
    PROGRAMS+=("$(basename "$program")")
  done
  MARKET_TEST=1
fi

for program in "${PROGRAMS[@]}"; do
  echo "== $program"
  "$BUILD/bench/$program" "$@"
done

if [[ -n "${MARKET_TEST:-}" ]]; then
  echo "== app_market_tests"
  xvfb-run -a -s '-screen 0 1280x800x24' "$BUILD/app/tests/app_market_tests"
fi
