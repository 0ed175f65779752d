#!/usr/bin/env bash
# Builds the level loader's libFuzzer target with clang (address and undefined-behaviour
# sanitizers on) and runs it from the seed corpus tests/fixtures/fuzz/level/ and the shipped
# level scenes.
#   scripts/fuzz-level.sh [work-folder] [seconds]
# work-folder defaults to /tmp/siegedrop-fuzz-level, seconds to 30, FUZZ_SEED to 1. Crashing inputs are left
# in <work-folder>/artifacts/; new inputs go to <work-folder>/corpus/. The clang build lives in
# FUZZ_BUILD_DIR (default build-fuzz/), shared with scripts/fuzz-save.sh, so a second run only
# rebuilds what changed.
#   scripts/fuzz-level.sh --edges [work-folder] [level]
# plays the level (default 3) through the built program (build/siegedrop) with each number field
# of it and its templates at the edges of its limits; EDGE_FIELDS=N takes the first N fields only.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "${1:-}" = "--edges" ]; then
    work="${2:-/tmp/siegedrop-level-edges}"
    level="${3:-3}"
    if ! [[ "$level" =~ ^[0-9]+$ ]]; then
        echo "fuzz-level: the level must be a whole number, got '$level'" >&2
        exit 2
    fi
    if [ ! -x "$root/build/siegedrop" ]; then
        echo "fuzz-level: build the game first (build/siegedrop)" >&2
        exit 2
    fi
    exec python3 "$root/scripts/level-edges.py" --program "$root/build/siegedrop" --assets "$root/assets" \
        --work "$work" --level "$level" --jobs "${FUZZ_JOBS:-4}" --max-fields "${EDGE_FIELDS:-0}"
fi
work="${1:-/tmp/siegedrop-fuzz-level}"
seconds="${2:-30}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "fuzz-level: seconds must be a whole number, got '$seconds'" >&2
    exit 2
fi
for tool in clang clang++; do
    if ! command -v "$tool" >/dev/null; then
        echo "fuzz-level: $tool not found (install clang and libclang-rt-14-dev)" >&2
        exit 2
    fi
done

mkdir -p "$work/corpus" "$work/artifacts"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
echo "fuzz-level: building level_loader_fuzz in $build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSIEGEDROP_FUZZ=ON -DSIEGEDROP_SANITIZE=ON >/dev/null
cmake --build "$build" --target level_loader_fuzz -j "${FUZZ_JOBS:-$(nproc)}"
binary="$build/fuzz/level_loader_fuzz"

for seed in "$root"/assets/scenes/*.json; do
    cp "$seed" "$work/corpus/seed-$(basename "$seed")"
done
# The words of the data files (property, component and field names, template paths) help
# the fuzzer past the first unknown name.
grep -rhoE '"[A-Za-z0-9_./]+"' "$root/assets" | sort -u | sed 's/"/\\"/g; s/.*/"&"/' >"$work/level.dict"

# A fixed seed by default, so that a CI run repeats what the last one did; FUZZ_SEED=0 draws one.
# Leaks are not faults of a level file (the GL and sound libraries keep a little memory).
echo "fuzz-level: running for $seconds s"
ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    "$binary" "$work/corpus" "$root/tests/fixtures/fuzz/level" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len=65536 -timeout=20 \
    -rss_limit_mb=4096 -dict="$work/level.dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1
