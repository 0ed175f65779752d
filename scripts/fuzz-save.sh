#!/usr/bin/env bash
# Builds the save-file reader's libFuzzer target with clang (address and undefined-behaviour
# sanitizers on) and runs it from the seed corpus tests/fixtures/fuzz/save/ and the save files
# of the test fixtures.
#   scripts/fuzz-save.sh [work-folder] [seconds]
# work-folder defaults to /tmp/siegedrop-fuzz-save, seconds to 30, FUZZ_SEED to 1. Crashing inputs are left
# in <work-folder>/artifacts/; new inputs go to <work-folder>/corpus/. The clang build lives in
# FUZZ_BUILD_DIR (default build-fuzz/), shared with scripts/fuzz-level.sh.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${1:-/tmp/siegedrop-fuzz-save}"
seconds="${2:-30}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "fuzz-save: seconds must be a whole number, got '$seconds'" >&2
    exit 2
fi
for tool in clang clang++; do
    if ! command -v "$tool" >/dev/null; then
        echo "fuzz-save: $tool not found (install clang and libclang-rt-14-dev)" >&2
        exit 2
    fi
done

mkdir -p "$work/corpus" "$work/artifacts"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
echo "fuzz-save: building nrbf_reader_fuzz in $build"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSIEGEDROP_FUZZ=ON -DSIEGEDROP_SANITIZE=ON >/dev/null
cmake --build "$build" --target nrbf_reader_fuzz -j "${FUZZ_JOBS:-$(nproc)}"
binary="$build/fuzz/nrbf_reader_fuzz"

for seed in "$root"/tests/fixtures/nrbf/*.nrbf; do
    cp "$seed" "$work/corpus/seed-$(basename "$seed")"
done

# A fixed seed by default, so that a CI run repeats what the last one did; FUZZ_SEED=0 draws one.
echo "fuzz-save: running for $seconds s"
"$binary" "$work/corpus" "$root/tests/fixtures/fuzz/save" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1
