#!/usr/bin/env bash
# Configures and builds the game, the tests and the benchmarks into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" > build-configure.log \
  || { cat build-configure.log; exit 1; }
cmake --build build -j "$(nproc)"
