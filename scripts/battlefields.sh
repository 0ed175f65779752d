#!/usr/bin/env bash
# A picture of each battlefield for the README: the first full level on it (from level 3 on),
# played by the built-in player for a few seconds in an offscreen phone-sized window.
# Usage: scripts/battlefields.sh [folder] (default docs/battlefields)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/battlefields}"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
seen=" "
level=0
pids=()
for scene in $(grep -o '"scenes/[^"]*"' assets/scenes.json | tr -d '"'); do
  level=$((level + 1))
  [ "$level" -ge 3 ] || continue
  field=$(grep -o '"templates/level/[A-Za-z]*\.json"' "assets/$scene" | head -n 1 | sed 's|.*/||; s|\.json"||')
  [ -n "$field" ] || continue
  case "$seen" in *" $field "*) continue ;; esac
  seen="$seen$field "
  name=$(echo "$field" | tr '[:upper:]' '[:lower:]')
  (
    data=$(mktemp -d)
    ./build/siegedrop --data-dir "$data" --level "$level" --autoplay --seed 1 --seconds 14 --size 540x960 \
      --screenshot "$out/$name.png" > /dev/null 2>&1
    rm -rf "$data"
    echo "$name: level $level -> $out/$name.png"
  ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
