#!/usr/bin/env bash
# Builds everything and runs every test: the whole suite, a headless run of the game, and
# short fuzzing runs of the save-file reader and the level loader, each from a fixed seed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --with-tests
bash scripts/build.sh

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
(cd build && ctest --output-on-failure --timeout 1500)

data_dir=$(mktemp -d)
fuzz_dir=$(mktemp -d)
level_fuzz_dir=$(mktemp -d)
trap 'rm -rf "$data_dir" "$fuzz_dir" "$level_fuzz_dir"' EXIT
echo "Headless run:"
./build/siegedrop --headless --data-dir "$data_dir" --seconds 2 --result-json

bash scripts/fuzz-save.sh "$fuzz_dir" "${FUZZ_SECONDS:-20}"
bash scripts/fuzz-level.sh "$level_fuzz_dir" "${FUZZ_SECONDS:-20}"
# A few number fields of level 3 at the edges of their limits (the whole sweep takes minutes).
EDGE_FIELDS="${EDGE_FIELDS:-12}" bash scripts/fuzz-level.sh --edges "$level_fuzz_dir/edges" 3
