#!/usr/bin/env bash
# Installs the Debian 12 packages Siegedrop needs: to build and play the game by default,
# and with --with-tests also what the tests, benchmarks and fuzzing use.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1 libegl-dev libgles-dev
  libstb-dev libbullet-dev librecast-dev libopenal-dev nlohmann-json3-dev libglm-dev libfmt-dev libcli11-dev
  fonts-dejavu-core
)
# ccache keeps the three builds of a test run (the suite, the sanitizer suite, the fuzzers) quick;
# clang builds the fuzzers; Mono runs the save-file check.
test_packages=(ccache libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev mono-runtime mono-mcs python3)

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

wanted=("${packages[@]}")
if [ "${1:-}" = "--with-tests" ]; then wanted+=("${test_packages[@]}"); fi

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#wanted[@]} packages are installed"
  exit 0
fi

echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Without recommendations: Mono's save-file check needs only the runtime and mcs.
if ! { $sudo apt-get update -qq && $sudo env DEBIAN_FRONTEND=noninteractive \
       apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "install-deps: the package installation failed" >&2
  exit 1
fi
