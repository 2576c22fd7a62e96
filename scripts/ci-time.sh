#!/usr/bin/env bash
# Times the test command as CI runs it: a fresh clone of a commit, pinned to
# two cores, first with an empty compiler cache (cold), then in a second clone
# in another folder with the cache the first run wrote (warm). Prints, for
# each run, the build time, the test time and the ten slowest tests.
#
#   scripts/ci-time.sh [COMMIT]     default HEAD; only committed work is timed
#
# QN_CI_CORES chooses the cores (default 0,1). Logs stay in the printed folder.
set -euo pipefail
ROOT="$(git -C "$(dirname "$0")" rev-parse --show-toplevel)"
COMMIT="$(git -C "$ROOT" rev-parse "${1:-HEAD}")"
CORES="${QN_CI_CORES:-0,1}"
WORK="$(mktemp -d "${TMPDIR:-/tmp}/vantor-ci-time.XXXXXX")"

# A cache of the runs' own, so that the cold run starts empty whatever the
# developer's cache holds.
export CCACHE_DIR="$WORK/ccache"
export CCACHE_MAXSIZE=20G

echo "ci-time: commit $COMMIT on cores $CORES; logs in $WORK"

seconds_since() { awk -v s="$1" -v e="$(date +%s.%N)" 'BEGIN { printf "%.0f", e - s }'; }

# run LABEL: clones into $WORK/LABEL/vantor and runs the test command there.
run() {
  local label="$1" folder="$WORK/$1/vantor" log="$WORK/$1.log"
  git clone --quiet --no-checkout "$ROOT" "$folder"
  git -C "$folder" checkout --quiet "$COMMIT"
  local start status=0
  start="$(date +%s.%N)"
  GTEST_OUTPUT="xml:$WORK/$label-xml/" taskset -c "$CORES" bash "$folder/scripts/test.sh" >"$log" 2>&1 || status=$?
  local total test_time
  total="$(seconds_since "$start")"
  test_time="$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec.*/\1/p' "$log" | tail -n 1)"
  test_time="${test_time:-0}"
  echo
  echo "== $label cache: $( ((status == 0)) && echo passed || echo "FAILED (status $status)")"
  awk -v t="$total" -v x="$test_time" \
    'BEGIN { printf "build %d min %d s, tests %d min %d s, whole %d min %d s\n", (t-x)/60, (t-x)%60, x/60, x%60, t/60, t%60 }'
  echo "slowest CTest entries:"
  sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \([^ ]*\) \.*[^0-9]*\([0-9.]*\) sec$/\2 \1/p' "$log" |
    sort -rn | awk 'NR <= 10 { printf "  %8.1f s  %s\n", $1, $2 }'
  echo "slowest test cases:"
  cat "$WORK/$label-xml"/*.xml 2>/dev/null |
    sed -n 's/.*<testcase name="\([^"]*\)".* time="\([0-9.]*\)".* classname="\([^"]*\)".*/\2 \3.\1/p' |
    sort -rn | awk 'NR <= 10 { printf "  %8.1f s  %s\n", $1, $2 }'
  ((status == 0)) || tail -n 40 "$log"
  rm -rf "$WORK/$label"
}

run cold
run warm
