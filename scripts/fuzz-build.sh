#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer, the whole tree instrumented).
#
#   scripts/fuzz-build.sh [target ...]     default: every target in fuzz/
#
# FUZZ_BUILD names the build folder (default build/fuzz). The test command runs
# this too, so that a break under clang shows in CI.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

BUILD=${FUZZ_BUILD:-build/fuzz}
CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQN_FUZZ=ON -DQN_TESTS=OFF -DQN_BENCH=OFF -DQN_UNITY=ON >/dev/null

# fuzz_targets: every target in fuzz/.
cmake --build "$BUILD" -j "$(nproc)" --target "${@:-fuzz_targets}"
