#!/usr/bin/env bash
# Configures build/ and builds the given targets (default: everything, the tests and the
# benchmarks included) with one job per core (BUILD_JOBS to change it).
#   scripts/build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${BUILD_JOBS:-$(nproc)}"
mkdir -p build
echo "build: configuring build/ (log: build/configure.log)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" > build/configure.log 2>&1 \
  || { cat build/configure.log; exit 1; }
targets=()
for target in "$@"; do targets+=(--target "$target"); done
echo "build: compiling ${*:-everything} with $jobs jobs"
NINJA_STATUS="[%f/%t %p] " cmake --build build -j "$jobs" "${targets[@]}"
