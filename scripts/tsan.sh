#!/usr/bin/env bash
# Builds the data and driver test programs with ThreadSanitizer (in build/tsan)
# and runs them; any race report fails the run. Not part of the test command:
# a second instrumented build of the tree would double CI's time.
#
#   scripts/tsan.sh [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

BUILD=build/tsan
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQN_TSAN=ON -DQN_UNITY=ON -DQN_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target data_tests driver_tests

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
status=0
for program in data/tests/data_tests driver/tests/driver_tests; do
  echo "== $program"
  "$BUILD/$program" --gtest_filter="${1:-*}" || status=1
done
exit "$status"
