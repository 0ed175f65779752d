#!/usr/bin/env bash
# Plays the short audio programme in real time through OpenAL Soft's wave writer (the same
# path the game's sound takes to a speaker) and measures the recording with sox.
#
#   scripts/listen-wave.sh [OUT.wav]        (default: $BUILD_DIR/listen-wave.wav)
#
# BUILD_DIR names the build folder that holds render_audio (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${BUILD_DIR:-build}"
tool="$build_dir/tools/render_audio"
out="${1:-$build_dir/listen-wave.wav}"

if [[ ! -x "$tool" ]]; then
  echo "listen-wave: $tool not found; build it with: cmake --build $build_dir --target render_audio" >&2
  exit 2
fi
if ! command -v sox >/dev/null; then
  echo "listen-wave: sox is not installed (apt-get install sox)" >&2
  exit 2
fi
# The name goes into the config file: one line, nothing that could start another entry.
if [[ "$out" == *$'\n'* || "$out" == *$'\r'* ]]; then
  echo "listen-wave: the output name must be one line" >&2
  exit 2
fi
mkdir -p "$(dirname "$out")"
out="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"
rm -f "$out"

conf_dir="$(mktemp -d)"
trap 'rm -rf "$conf_dir"' EXIT
cat > "$conf_dir/alsoft.conf" <<CONF
[general]
drivers=wave
channels=stereo
sample-type=int16
frequency=48000

[wave]
file=$out
CONF

# ALSOFT_DRIVERS would override the config's drivers= (the tests set it to null).
env -u ALSOFT_DRIVERS ALSOFT_CONF="$conf_dir/alsoft.conf" "$tool" --wave-backend
if [[ ! -s "$out" ]]; then
  echo "listen-wave: the wave writer wrote nothing to $out" >&2
  exit 1
fi
echo "recorded $out"
sox "$out" -n stat
