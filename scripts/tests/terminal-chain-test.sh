#!/usr/bin/env bash
# run.sh kept its stand-in while any terminal of its build ran, whatever its
# program folder, and its lock file named the terminal it had started, which
# the updater's hand-off ends. Copies of sleep named as the two programs play
# a run's chain beside another folder's terminal: only the chain counts, the
# lock file follows its hand-offs, and the wait ends when the chain does.
set -euo pipefail
source "$(dirname "$0")/../terminal-chain.sh"

TEMP="$(mktemp -d)"
PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$TEMP"
}
trap cleanup EXIT
mkdir "$TEMP/bin"
cp "$(command -v sleep)" "$TEMP/bin/Vantor"
cp "$(command -v sleep)" "$TEMP/bin/VantorUpdater"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Starts the program NAME with QN_HOME=FOLDER; its pid in STARTED.
start() {
  QN_HOME="$2" "$TEMP/bin/$1" infinity &
  STARTED=$!
  PIDS+=("$STARTED")
}
# Waits until the command succeeds (CTest's time-out ends a test that hangs).
until_true() {
  until "$@"; do sleep 0.05; done
}
lists() { [[ "$(chain_processes "$1")" == "$2" ]]; }

RUN="$TEMP/program"
start VantorUpdater "$RUN"
UPDATER=$STARTED
start Vantor "$RUN"
TERMINAL=$STARTED
start Vantor "$TEMP/market-program"
MARKET=$STARTED
QN_HOME="$RUN" sleep infinity &
PIDS+=($!)
until_true lists "$RUN" "$TERMINAL Vantor"$'\n'"$UPDATER VantorUpdater"
[[ "$(chain_processes "$TEMP/market-program")" == "$MARKET Vantor" ]] || fail "the other folder's terminal"
[[ -z "$(chain_processes "$TEMP/prog")" ]] || fail "a folder that is a prefix of another"

# The terminal hands over to the updater, which starts the next terminal.
LOCK="$TEMP/run.lock"
wait_for_chain "$RUN" "$TERMINAL" "$LOCK" &
WAITER=$!
until_true grep -qsx "$TERMINAL" "$LOCK"
kill "$TERMINAL"
until_true grep -qsx "$UPDATER" "$LOCK"
start Vantor "$RUN"
NEXT=$STARTED
kill "$UPDATER"
until_true grep -qsx "$NEXT" "$LOCK"
kill "$NEXT"
wait "$WAITER" || fail "the wait failed"
kill -0 "$MARKET" || fail "the other folder's terminal ended"
echo "terminal chain: ok"
