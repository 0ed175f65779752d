#!/bin/sh
# The balance report: the built-in player plays the whole campaign from a fresh save, buying
# units and upgrades between battles, once per seed (seeds 1 to N, default 10, in parallel),
# and docs/balance.md with its chart docs/balance.png is written from the per-level results.
# Needs the built game (build/siegedrop, build/tools/balance_report) and gnuplot.
# Usage: scripts/balance.sh [number of seeds]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-10}
case $seeds in '' | *[!0-9]* | 0) echo "usage: scripts/balance.sh [number of seeds]" >&2; exit 2 ;; esac
game="$root/build/siegedrop"
report="$root/build/tools/balance_report"
for program in "$game" "$report"; do
  [ -x "$program" ] || { echo "balance.sh: $program is missing; build the game first" >&2; exit 2; }
done
command -v gnuplot >/dev/null || { echo "balance.sh: gnuplot is missing (apt-get install -y gnuplot-nox)" >&2; exit 2; }
levels=$(grep -c '"scenes/' "$root/assets/scenes.json")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# Each campaign gets its own data folder; a level lost many times still ends the run.
seq 1 "$seeds" | xargs -P "$(nproc)" -I{} sh -c '
  mkdir -p "$2/data-$1"
  "$3" --headless --autoplay --data-dir "$2/data-$1" --seed "$1" --until-level "$4" --levels 60 \
       --level-results "$2/$1.jsonl" >/dev/null 2>"$2/$1.log" || { echo "seed $1 failed:" >&2; tail -n 5 "$2/$1.log" >&2; exit 1; }
' sh {} "$work" "$game" "$levels"

results=$(seq 1 "$seeds" | sed "s|.*|$work/&.jsonl|")
# shellcheck disable=SC2086 # one argument per seed's file
"$report" --levels "$levels" --out "$root/docs/balance.md" --chart-data "$work/balance.dat" $results
gnuplot -e "data='$work/balance.dat'; out='$root/docs/balance.png'" "$root/scripts/balance.gnuplot"
echo "wrote docs/balance.md and docs/balance.png"
