#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need. Idempotent: quiet when
# everything is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache dpkg-dev file python3 clang-tidy clang-format
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libglm-dev
  libbullet-dev nlohmann-json3-dev libstb-dev libcli11-dev libutfcpp-dev fonts-dejavu-core
  libcpp-httplib-dev libplplot-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0 mesa-utils hyperfine
  clang valgrind
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "deps.sh: missing packages (${missing[*]}) and neither root nor sudo is available to install them" >&2
  exit 1
fi

echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
