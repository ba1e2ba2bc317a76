#!/usr/bin/env bash
# Pictures every screen of the game into docs/screens/ (or OUT) by playing the scripts of this
# folder in a 540x960 window, each from a fresh data folder or its seeded save (NAME-prefs.json).
# Usage: docs/screens/make.sh [BIN] [OUT]. Under Xvfb by default; with SDL_VIDEODRIVER=offscreen
# set, no X server is needed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(realpath "${1:-$root/build/perfect-torque}")
out=$(mkdir -p "${2:-$here}" && cd "${2:-$here}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run=(xvfb-run -a)
[[ "${SDL_VIDEODRIVER:-}" == offscreen ]] && run=()
for script in fresh economy rare mission; do
  data=$scratch/$script
  mkdir -p "$data/save" "$data/work"
  [[ -f "$here/$script-prefs.json" ]] && cp "$here/$script-prefs.json" "$data/save/prefs.json"
  (cd "$out" && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${run[@]}" "$bin" --size 540x960 \
    --data "$data/save" --content "$root/content" --script "$here/$script.txt" --screenshot "$data/work/end.png")
done
