#!/usr/bin/env bash
# Installs what the browser build needs and builds, once, the WebAssembly libraries the game links
# (SDL2, FreeType + SDL2_ttf, Bullet) from Debian's own source packages.
# Everything lands under $WEB_BUILD/deps and is reused: a second run only checks the stamps.
set -euo pipefail
shopt -s inherit_errexit  # a failed fetch inside $(...) stops the script instead of yielding a bad path
cd "$(dirname "$0")/.."
root=$PWD
WEB_BUILD=${WEB_BUILD:-build-web}
deps=$root/$WEB_BUILD/deps
prefix=$deps/prefix
jobs=${JOBS:-4}

scripts/deps.sh

packages=(emscripten dpkg-dev chromium nodejs)
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -eq 0 ]]; then run=(); elif command -v sudo >/dev/null 2>&1; then run=(sudo); else
    echo "deps-web.sh: missing packages (${missing[*]}) and neither root nor sudo is available" >&2; exit 1
  fi
  echo "deps-web.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${run[@]}" apt-get update -qq
  "${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The node first on the PATH may not see Debian's node modules, where emscripten's acorn lives.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Source packages come through a private apt setup (deb-src of the machine's own suites), so the
# system's sources stay as they are.
apt_dir=$deps/apt
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
fetch_source() {  # package -> unpacked folder under $deps/src
  local pkg=$1
  mkdir -p "$deps/src"
  local have
  have=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)
  # Only a tree whose unpack finished is reused; one cut short (a full disk, a kill) is fetched again.
  if [[ -n "$have" && -f "$deps/src/unpacked-$pkg" ]]; then echo "$have"; return; fi
  [[ -z "$have" ]] || rm -rf "$have"
  if [[ ! -f "$apt_dir/updated" ]]; then
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    cat > "$apt_dir/sources.list.d/debian-src.sources" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get "${apt_opts[@]}" update -qq >&2
    touch "$apt_dir/updated"
  fi
  (cd "$deps/src" && apt-get "${apt_opts[@]}" source -qq "$pkg" >&2) || {
    echo "deps-web.sh: could not fetch and unpack the source of $pkg (free space under $deps: $(df -h --output=avail "$deps" | tail -1 | tr -d ' '))" >&2
    exit 1
  }
  have=$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-*" | head -1)
  [[ -n "$have" ]] || { echo "deps-web.sh: the source of $pkg unpacked to no folder" >&2; exit 1; }
  touch "$deps/src/unpacked-$pkg"
  echo "$have"
}

build_lib() {  # name source-dir cmake-args...
  local name=$1 src=$2; shift 2
  echo "deps-web.sh: building $name for WebAssembly"
  rm -rf "$deps/build-$name"
  emcmake cmake -S "$src" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/log-$name.txt" 2>&1 ||
    { tail -30 "$deps/log-$name.txt" >&2; exit 1; }
  cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/log-$name.txt" 2>&1 &&
    cmake --install "$deps/build-$name" >>"$deps/log-$name.txt" 2>&1 ||
    { tail -30 "$deps/log-$name.txt" >&2; exit 1; }
  touch "$deps/stamp-$name"
  # Only the installed library is needed from here on: the cache stays small.
  rm -rf "$deps/build-$name" "$src"
}
built() { [[ -f "$deps/stamp-$1" ]]; }

built sdl2 || { src=$(fetch_source libsdl2); build_lib sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF; }

built freetype || { src=$(fetch_source freetype); build_lib freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON; }

built sdl2_ttf || { src=$(fetch_source libsdl2-ttf); build_lib sdl2_ttf "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" -Dfreetype_DIR="$prefix/lib/cmake/freetype"; }

built bullet || { src=$(fetch_source bullet); build_lib bullet "$src" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF; }

rm -rf "$apt_dir" "$deps/src"
echo "deps-web.sh: WebAssembly libraries ready in $prefix"
