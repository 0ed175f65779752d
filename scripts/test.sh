#!/usr/bin/env bash
# Builds everything and runs every test: a headless run of the game, short fuzzing runs of
# the save-file reader and the level loader from a fixed seed, the whole suite under the
# address and undefined-behaviour sanitizers (build-asan/, in shards), and the whole suite
# (each test its own process, in parallel). Only failing tests print their output.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${BUILD_JOBS:-$(nproc)}"
stage() { echo "test: $* (at ${SECONDS} s)"; }

stage "packages"
bash scripts/install-deps.sh --with-tests
stage "building build/"
bash scripts/build.sh

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# One line for each test that did not pass, its output, and the closing count.
run_suite() {
  ctest --test-dir "$1" -j "$jobs" --output-on-failure --no-tests=error --timeout 900 \
    | grep -vE '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec| +Start +[0-9]+: .*)$'
}

data_dir=$(mktemp -d)
fuzz_dir=$(mktemp -d)
level_fuzz_dir=$(mktemp -d)
trap 'rm -rf "$data_dir" "$fuzz_dir" "$level_fuzz_dir"' EXIT
stage "a headless run"
./build/siegedrop --headless --data-dir "$data_dir" --seconds 2 --result-json

stage "fuzzing"
bash scripts/fuzz-save.sh "$fuzz_dir" "${FUZZ_SECONDS:-20}"
bash scripts/fuzz-level.sh "$level_fuzz_dir" "${FUZZ_SECONDS:-20}"
# A few number fields of level 3 at the edges of their limits (the whole sweep takes minutes).
EDGE_FIELDS="${EDGE_FIELDS:-12}" bash scripts/fuzz-level.sh --edges "$level_fuzz_dir/edges" 3

stage "building build-asan/ with the sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIEGEDROP_SANITIZE=ON > /dev/null
NINJA_STATUS="[%f/%t %p] " cmake --build build-asan -j "$jobs" --target siegedrop_tests
stage "the suite under the sanitizers"
# Mesa and the sound library keep a little memory to the end: leaks are not looked for.
ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" run_suite build-asan

stage "the layout check"
./build/tools/check_layout assets

stage "the suite"
run_suite build
