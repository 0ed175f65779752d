#!/bin/sh
# The balance report: each built-in player (the expert and the novice) plays the whole
# campaign from a fresh save, buying in the shop between battles, once per seed (seeds 1 to N,
# default 10, BALANCE_JOBS at a time, default 4), and docs/balance.md with one chart per player
# (docs/balance-expert.png, docs/balance-novice.png) is written from the per-level results and
# what the players saw in the shop. The campaign's length is read from the scene list. The
# table of what each level first shows is kept by hand in docs/levels.md and appended.
# Needs the built game (build/siegedrop, build/tools/balance_report) and gnuplot.
# Usage: scripts/balance.sh [number of seeds]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=${1:-10}
jobs=${BALANCE_JOBS:-4}
case $seeds in '' | *[!0-9]* | 0) echo "usage: scripts/balance.sh [number of seeds]" >&2; exit 2 ;; esac
case $jobs in '' | *[!0-9]* | 0) echo "balance.sh: BALANCE_JOBS must be a whole number from 1" >&2; exit 2 ;; esac
game="$root/build/siegedrop"
report="$root/build/tools/balance_report"
for program in "$game" "$report"; do
  [ -x "$program" ] || { echo "balance.sh: $program is missing; build the game first" >&2; exit 2; }
done
command -v gnuplot >/dev/null || { echo "balance.sh: gnuplot is missing (apt-get install -y gnuplot-nox)" >&2; exit 2; }
levels=$(grep -o '"scenes/[^"]*"' "$root/assets/scenes.json" | wc -l)
[ "$levels" -ge 1 ] || { echo "balance.sh: no levels in $root/assets/scenes.json" >&2; exit 2; }
[ -f "$root/docs/levels.md" ] || { echo "balance.sh: $root/docs/levels.md (the level table) is missing" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# Each campaign gets its own data folder; a level lost many times still ends the run. The
# game's log (the player's notes on the shop among it) goes beside the results.
# shellcheck disable=SC2016 # the inner shell expands its own arguments
for profile in expert novice; do
  mkdir -p "$work/$profile"
  seq 1 "$seeds" | sed "s|^|$profile |"
done | xargs -P "$jobs" -L 1 sh -c '
  work=$1 game=$2 levels=$3 profile=$4 seed=$5
  out="$work/$profile/$seed"
  mkdir -p "$out.data"
  "$game" --headless --autoplay="$profile" --data-dir "$out.data" --seed "$seed" --until-level "$levels" --levels 60 \
       --level-results "$out.jsonl" >/dev/null 2>"$out.log" ||
    { echo "$profile seed $seed failed:" >&2; tail -n 5 "$out.log" >&2; exit 1; }
' sh "$work" "$game" "$levels"

set --
for profile in expert novice; do
  set -- "$@" --profile "$profile"
  for seed in $(seq 1 "$seeds"); do set -- "$@" "$work/$profile/$seed.jsonl"; done
done
"$report" --levels "$levels" --out "$work/balance.md" --chart-data "$work" "$@"
{ cat "$work/balance.md"; echo; cat "$root/docs/levels.md"; } >"$root/docs/balance.md"
for profile in expert novice; do
  gnuplot -e "data='$work/balance-$profile.dat'; out='$root/docs/balance-$profile.png'; profile='$profile'" \
    "$root/scripts/balance.gnuplot"
done
echo "wrote docs/balance.md, docs/balance-expert.png and docs/balance-novice.png"
