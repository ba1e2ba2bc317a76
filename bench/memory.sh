#!/usr/bin/env bash
# bench/memory.sh BUILD_DIR [CONTENT_DIR] [JOBS]: peak resident memory (GNU time's maximum RSS) of
#   - the bare SDL + GL window (bench/bare_window.c, 300 frames at 540 x 960) under Xvfb,
#   - the game in a window at 540 x 960 under Xvfb, playing every whole-game script of
#     tests/scenarios (screenshot lines left out: without --screenshot the game keeps no copy of its
#     frames), each from a fresh data folder; the largest is the figure,
#   - the game headless, the bot playing 200 attempts with seed 1.
# Prints one line per run and a summary with the machine's load. Runs on cores 2-14 (taskset), with
# JOBS scripts at a time (default 4).
set -uo pipefail
build=$(cd "${1:?usage: bench/memory.sh BUILD_DIR [CONTENT_DIR] [JOBS]}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
content=$(cd "${2:-$src/content}" && pwd)
jobs=${3:-4}
bin=$build/perfect-torque
for f in "$bin" "$build/bare_window"; do
  [[ -x $f ]] || { echo "memory.sh: $f is missing (build first)" >&2; exit 2; }
done
command -v xvfb-run >/dev/null || { echo "memory.sh: xvfb-run is missing" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
export SDL_AUDIODRIVER=dummy

# rss NAME CMD...: runs CMD, prints "NAME KB rc" (KB of GNU time's maximum resident set size).
rss() {
  local name=$1; shift
  /usr/bin/time -f "%M" -o "$scratch/$name.rss" "$@" >"$scratch/$name.log" 2>&1
  local rc=$?
  echo "$name $(tail -1 "$scratch/$name.rss") $rc"
}
export -f rss
export scratch bin content

echo "load before: $(uptime)"
rss bare_window taskset -c 2-14 "${xvfb[@]}" "$build/bare_window" 540 960 300 | tee "$scratch/bare.txt"

# One scenario in a window: its own data folder and working folder, screenshot lines removed.
run_scenario() {
  local s=$1 n d
  n=$(basename "$s" .txt)
  d=$(mktemp -d -p "$scratch")
  mkdir -p "$d/work"
  grep -v '^[[:space:]]*screenshot' "$s" >"$d/script.txt"
  cd "$d/work" || return
  rss "window.$n" taskset -c 2-14 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin" --size 540x960 --data "$d/save" --content "$content" --script "$d/script.txt"
}
export -f run_scenario
ls "$src"/tests/scenarios/*.txt | xargs -P "$jobs" -I{} bash -c 'run_scenario "$@"' _ {} | sort | tee "$scratch/window.txt"

d=$(mktemp -d -p "$scratch")
rss headless.autoplay200 taskset -c 2-14 "$bin" --headless --autoplay 200 --seed 1 --data "$d" --content "$content" |
  tee "$scratch/headless.txt"
echo "load after: $(uptime)"

fails=$(awk '$3 != 0' "$scratch"/window.txt "$scratch"/bare.txt "$scratch"/headless.txt)
[[ -z $fails ]] || { echo "memory.sh: runs that failed (name KB rc):" >&2; echo "$fails" >&2; }
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
bare=$(awk '{print $2}' "$scratch/bare.txt")
read -r wname wkb _ < <(sort -k2,2n "$scratch/window.txt" | tail -1)
hkb=$(awk '{print $2}' "$scratch/headless.txt")
echo "summary: bare window $(mib "$bare"); game windowed peak $(mib "$wkb") ($wname);" \
     "game headless bot $(mib "$hkb")"
[[ -z $fails ]]
