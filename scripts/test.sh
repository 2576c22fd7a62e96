#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test. Any sanitizer report fails the run. Then builds the fuzz
# targets with clang, which the test tree's g++ would not catch breaking.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

BUILD=build/asan
# The benchmarks are built and run by the optimised tree (scripts/bench.sh).
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQN_SANITIZE=ON -DQN_UNITY=ON -DQN_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" --timeout 600

bash scripts/fuzz-build.sh
