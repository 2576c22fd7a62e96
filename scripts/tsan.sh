#!/usr/bin/env bash
# Builds the test programs of the threaded libraries with ThreadSanitizer (in
# build/tsan) and runs them: the data layer, the driver, the formula engine,
# and the GTK backend (under Xvfb, alone and with a window manager). Any race
# report fails the run. Not part of the test command: a second instrumented
# build of the tree would double CI's time.
#
#   scripts/tsan.sh [gtest filter]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

BUILD=build/tsan
PLAIN=(data/tests/data_tests driver/tests/driver_tests formula/tests/formula_tests)
DESKTOP=(platform/gtk/tests/platform_gtk_tests platform/gtk/tests/platform_gtk_message_box_tests
         platform/gtk/tests/platform_gtk_dialog_paint_tests)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQN_TSAN=ON -DQN_UNITY=ON -DQN_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target "${PLAIN[@]##*/}" "${DESKTOP[@]##*/}"

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
SCREEN=(xvfb-run -a -s "-screen 0 1280x800x24")
status=0
for program in "${PLAIN[@]}"; do
  echo "== $program"
  "$BUILD/$program" --gtest_filter="${1:-*}" || status=1
done
for program in "${DESKTOP[@]}"; do
  echo "== $program"
  "${SCREEN[@]}" "$BUILD/$program" --gtest_filter="${1:-*}" || status=1
  echo "== $program under openbox"
  "${SCREEN[@]}" sh platform/gtk/tests/with-window-manager.sh openbox "$BUILD/$program" --gtest_filter="${1:-*}" ||
    status=1
done
exit "$status"
