#!/usr/bin/env bash
# Builds the system (optimised) and starts what exists of it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/bootstrap.sh

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

if [[ -x "$BUILD/app/Vantor" ]]; then
  exec "$BUILD/app/Vantor" "$@"
fi
echo "Built the libraries in $BUILD; the terminal program does not exist yet."
