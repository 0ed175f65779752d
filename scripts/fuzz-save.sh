#!/usr/bin/env bash
# Builds the save-file reader's libFuzzer target with clang (address and undefined-behaviour
# sanitizers on) and runs it on a seed corpus made from the test fixtures.
#   scripts/fuzz-save.sh [work-folder] [seconds]
# work-folder defaults to /tmp/siegedrop-fuzz-save, seconds to 30, FUZZ_SEED to 1. Crashing inputs are left
# in <work-folder>/artifacts/; the corpus grows in <work-folder>/corpus/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="${1:-/tmp/siegedrop-fuzz-save}"
seconds="${2:-30}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
    echo "fuzz-save: seconds must be a whole number, got '$seconds'" >&2
    exit 2
fi
compiler="${CXX_FUZZ:-clang++}"
if ! command -v "$compiler" >/dev/null; then
    echo "fuzz-save: $compiler not found (install clang and libclang-rt-14-dev)" >&2
    exit 2
fi

mkdir -p "$work/corpus" "$work/artifacts"
binary="$work/nrbf-reader-fuzz"

echo "fuzz-save: building $binary"
"$compiler" -std=c++20 -g -O1 -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" "$root"/engine/io/*.cpp "$root/fuzz/NrbfReaderFuzz.cpp" -lfmt -o "$binary"

for seed in "$root"/tests/fixtures/nrbf/*.nrbf; do
    cp "$seed" "$work/corpus/seed-$(basename "$seed")"
done

# A fixed seed by default, so that a CI run repeats what the last one did; FUZZ_SEED=0 draws one.
echo "fuzz-save: running for $seconds s"
"$binary" "$work/corpus" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$work/artifacts/" -print_final_stats=1
