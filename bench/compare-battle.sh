#!/bin/bash
# Compares the battle frame of two (or more) builds: runs each build's siegedrop_bench in turn,
# round after round, pinned to one core, and prints every round's x_crowd and frame time, then
# the min and median of x_crowd per benchmark and build. On a shared machine one run can be
# off by several percent; alternating the builds spreads that over both.
#
#   bash bench/compare-battle.sh [-c CORE] [-r ROUNDS] [-f FILTER] BENCH_A [BENCH_B ...]
#
# BENCH_* are siegedrop_bench binaries (copy the one of the build before a change aside before
# building the change). FILTER defaults to every BM_Battle and BM_BattleMixed size.
set -euo pipefail

core=0
rounds=3
filter='BM_Battle'
while getopts "c:r:f:" option; do
    case "$option" in
        c) core=$OPTARG ;;
        r) rounds=$OPTARG ;;
        f) filter=$OPTARG ;;
        *) echo "usage: $0 [-c CORE] [-r ROUNDS] [-f FILTER] BENCH_A [BENCH_B ...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    echo "usage: $0 [-c CORE] [-r ROUNDS] [-f FILTER] BENCH_A [BENCH_B ...]" >&2
    exit 2
fi
for bench in "$@"; do
    if [ ! -x "$bench" ]; then
        echo "$bench: not an executable benchmark binary" >&2
        exit 2
    fi
done

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
results=$(mktemp)
trap 'rm -f "$results"' EXIT

for round in $(seq 1 "$rounds"); do
    for index in $(seq 1 $#); do
        bench=${!index}
        taskset -c "$core" "$bench" --benchmark_filter="$filter" 2>/dev/null |
            awk -v build="$index" -v round="$round" '/_median/ {
                name = $1; sub(/\/iterations.*/, "", name)
                frame = ""; x = ""
                for (i = 2; i <= NF; ++i) {
                    if ($i ~ /^frame_ms=/) { frame = $i; sub(/frame_ms=/, "", frame) }
                    if ($i ~ /^x_crowd=/) { x = $i; sub(/x_crowd=/, "", x) }
                }
                if (x != "") printf "%s %s %d %s %s\n", name, build, round, x, frame
            }' | tee -a "$results" |
            awk -v path="$bench" '{ printf "round %s  build %s (%s)  %-22s x_crowd %.3f  frame %.3f ms\n", $3, $2, path, $1, $4, $5 }'
    done
done

echo
echo "x_crowd per benchmark and build, over $rounds rounds:"
sort -k1,1V -k2,2n -k4,4g "$results" | awk '
    function report() {
        if (n == 0) return
        median = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "%-22s build %s  min %.3f  median %.3f  (%d runs)\n", key_name, key_build, v[1], median, n
    }
    {
        if ($1 != key_name || $2 != key_build) { report(); n = 0; key_name = $1; key_build = $2 }
        v[++n] = $4
    }
    END { report() }'
