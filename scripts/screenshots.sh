#!/usr/bin/env bash
# Renders every screen of the game into docs/screens/ for review: the built-in player plays
# the first levels from a fresh save in an offscreen window at a phone, a tall phone and a
# tablet size, and each screen is photographed once it has settled.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
levels="${LEVELS:-3}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
sizes=(540x960 1080x2340 1536x2048)
capture() {
  local size=$1 data
  data=$(mktemp -d)
  rm -rf "${out:?}/$size"
  ./build/siegedrop --data-dir "$data" --size "$size" --autoplay --seed 1 --levels "$levels" \
    --capture-screens "$out/$size" > /dev/null 2>&1
  local status=$?
  rm -rf "$data"
  return $status
}
pids=()
for size in "${sizes[@]}"; do capture "$size" & pids+=($!); done
failed=0
for i in "${!sizes[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${sizes[$i]}: $(ls "$out/${sizes[$i]}" | wc -l) pictures in $out/${sizes[$i]}"
  else
    echo "screenshots at ${sizes[$i]} failed" >&2
    failed=1
  fi
done
# The same runs photograph the battle's feedback once it has shown for a moment: the armed
# skill, its reach under the finger, and a tap on a start-screen offer the money does not pay
# for (dimmed, its price in the danger colour, mid-shake). Say which size lacks one.
feedback_pictures=(skill-armed skill-reach denied)
check_feedback_pictures() {
  local size=$1 picture missing=0
  for picture in "${feedback_pictures[@]}"; do
    if ! compgen -G "$out/$size/*-$picture.png" > /dev/null; then
      echo "$size: no picture of the $picture moment" >&2
      missing=1
    fi
  done
  return $missing
}
for size in "${sizes[@]}"; do check_feedback_pictures "$size" || failed=1; done
exit $failed
