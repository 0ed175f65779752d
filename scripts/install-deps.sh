#!/usr/bin/env bash
# Installs every Debian 12 package Siegedrop needs to build, run and test.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1 libegl-dev libgles-dev
  libstb-dev libbullet-dev librecast-dev libopenal-dev nlohmann-json3-dev libglm-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
)
test_packages=(sox xvfb xauth clang libclang-rt-14-dev)
mono_packages=(mono-runtime mono-mcs)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

wanted=("${packages[@]}")
if [ "${1:-}" = "--with-tests" ]; then wanted+=("${test_packages[@]}" "${mono_packages[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
# Mono without its recommendations: the save-file check needs only the runtime and mcs.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
