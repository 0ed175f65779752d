#!/usr/bin/env bash
# Renders every screen of the game into docs/screens/ for review: the built-in player plays
# the first levels from a fresh save in an offscreen window at a phone, a tall phone and a
# tablet size, and each screen is photographed once it has settled.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
levels="${LEVELS:-3}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
for size in 540x960 1080x2340 1536x2048; do
  data=$(mktemp -d)
  rm -rf "$out/$size"
  ./build/siegedrop --data-dir "$data" --size "$size" --autoplay --seed 1 --levels "$levels" \
    --capture-screens "$out/$size" > /dev/null 2>&1 || { echo "screenshots at $size failed" >&2; exit 1; }
  rm -rf "$data"
  echo "$size: $(ls "$out/$size" | wc -l) pictures in $out/$size"
done
