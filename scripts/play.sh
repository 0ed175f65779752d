#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and starts the game: the packages the game
# needs (not those of the tests), then the game alone built into build/. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "play: 1/3 packages"
bash scripts/install-deps.sh
echo "play: 2/3 building the game"
bash scripts/build.sh siegedrop
echo "play: 3/3 starting build/siegedrop"
exec ./build/siegedrop "$@"
