#!/usr/bin/env bash
# Builds the fuzz targets (scripts/fuzz-build.sh) and runs each for the given
# number of seconds.
#
#   scripts/fuzz.sh [seconds] [target ...]
#
# Default: 60 seconds for every target in fuzz/. FUZZ_JOBS targets run at once
# (default: the number of cores). Each target's growing corpus is kept in
# build/fuzz/corpus/<target>, its findings in build/fuzz/findings/<target> and
# its output in build/fuzz/logs/<target>.log. Exits non-zero on any finding.
# FUZZ_BUILD names another build folder (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true

if (($#)); then
  TARGETS=("$@")
else
  TARGETS=()
  for source in fuzz/*Fuzz.cpp; do
    TARGETS+=("$(basename "$source" .cpp | sed -E 's/([a-z])([A-Z])/\1_\2/g' | tr '[:upper:]' '[:lower:]')")
  done
fi
bash scripts/fuzz-build.sh "${TARGETS[@]}"
BUILD=${FUZZ_BUILD:-build/fuzz}

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run_one() {
  local target=$1
  local corpus=$BUILD/corpus/$target findings=$BUILD/findings/$target log=$BUILD/logs/$target.log
  mkdir -p "$corpus" "$findings" "$BUILD/logs"
  local seeds=()
  for dir in fuzz/corpus/$target fuzz/reproducers/$target; do [[ -d $dir ]] && seeds+=("$dir"); done
  if "$BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "$target: no finding, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${SECONDS_EACH} s"
  else
    echo "$target: FINDING, see $log and $findings/"
    return 1
  fi
}

status=0
running=0
for target in "${TARGETS[@]}"; do
  run_one "$target" &
  running=$((running + 1))
  if ((running >= ${FUZZ_JOBS:-$(nproc)})); then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
