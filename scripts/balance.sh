#!/bin/sh
# Plays every level (or the levels given) headless with the built-in player, the default deck
# and no upgrades, for several seeds, and prints one line per run: level, seed, state, stars,
# destruction, game seconds, units spawned. Usage: scripts/balance.sh [-s "1 2 3"] [level ...]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game="$root/build/siegedrop"
seeds="1 2 3"
if [ "${1:-}" = "-s" ]; then seeds=$2; shift 2; fi
count=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["scenes"]))' "$root/assets/scenes.json")
levels=${*:-$(seq 1 "$count")}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
printf '%-6s %-5s %-6s %-6s %-12s %-8s %s\n' level seed state stars destruction seconds spawned
for level in $levels; do
  for seed in $seeds; do
    line=$("$game" --headless --data-dir "$data" --level "$level" --autoplay --seed "$seed" --result-json 2>/dev/null | tail -n 1)
    echo "$line" | python3 -c '
import json, sys
r = json.loads(sys.stdin.read())
print("%-6s %-5s %-6s %-6s %-12s %-8s %s" % (sys.argv[1], sys.argv[2], r["state"], r["stars"], r["destruction"], r["time"], r["unitsSpawned"]))
' "$level" "$seed"
  done
done
