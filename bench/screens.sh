#!/bin/bash
# The two-core frame table: every screen of the game held in a real window under Xvfb, on cores 0
# and 1 only (taskset -c 0,1), with Mesa's software rasteriser on two threads (LP_NUM_THREADS=2),
# measured by the game's own --stats. Writes the table into docs/PERFORMANCE.md (its own section,
# between the screens.sh markers) with the machine, the load average and the commands.
#
#   bench/screens.sh [BUILD_DIR] [BEFORE_BINARY]
#
# BUILD_DIR (default build) holds the game; BEFORE_BINARY, when given, is measured the same way in
# the same minutes and shown beside it (PT_CONTENT=DIR when it needs older content). Each binary
# runs twice per size: paced as a player sees it (60 fps at most) and unpaced (PT_UNPACED=1, what a
# frame costs); the unpaced run also gives the main thread's CPU per frame. Needs xvfb-run and
# taskset. Runs on cores 0 and 1: where others share the machine, hold their lock around it (here
# `flock /tmp/cores01.lock bench/screens.sh ...`).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
content=$(realpath "${PT_CONTENT:-content}")  # PT_CONTENT=DIR: another content folder (an older binary's)
build=${1:-build}
before=${2:-}
after="$build/perfect-torque"
[ -x "$after" ] || { echo "screens.sh: no game binary at $after (run make build first)" >&2; exit 2; }
[ -z "$before" ] || [ -x "$before" ] || { echo "screens.sh: no binary at $before" >&2; exit 2; }
after=$(realpath "$after")
[ -z "$before" ] || before=$(realpath "$before")
command -v xvfb-run >/dev/null || { echo "screens.sh: xvfb-run is not installed" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }

# run NAME BIN SIZE SCRIPT PACED: the game's --stats lines in $tmp/NAME.txt, the load beside it.
run() {
  local name=$1 bin=$2 size=$3 script=$4 paced=$5
  local data
  data=$(mktemp -d -p "$tmp")
  local l0
  l0=$(load)
  (cd "$data" && env LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy PT_UNPACED=$((1 - paced)) \
     taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x2048x24" "$bin" \
     --size "$size" --script "$root/$script" --content "$content" --data "$data" --stats) \
    | sed -n '/^frame statistics/,$p' | tail -n +3 > "$tmp/$name.txt"
  echo "$l0 / $(load)" > "$tmp/$name.load"
  echo "  $name: $(wc -l < "$tmp/$name.txt") phases, load $(cat "$tmp/$name.load")" >&2
}

binaries=(after)
[ -n "$before" ] && binaries=(before after)
for b in "${binaries[@]}"; do
  bin=$after
  [ "$b" = before ] && bin=$before
  echo "screens.sh: $b ($bin)" >&2
  # An older binary that knows no PT_UNPACED gets the paced runs only.
  unpaced=1
  grep -q PT_UNPACED "$bin" || unpaced=0
  run "$b-small-paced" "$bin" 540x960 bench/screens/tour.txt 1
  if [ $unpaced = 1 ]; then run "$b-small-unpaced" "$bin" 540x960 bench/screens/tour.txt 0; fi
  run "$b-large-paced" "$bin" 1080x1920 bench/screens/play.txt 1
  if [ $unpaced = 1 ]; then run "$b-large-unpaced" "$bin" 1080x1920 bench/screens/play.txt 0; fi
done

# table SIZE: one row per phase of the after run, "fps (median ms / p99 ms), unpaced median ms,
# unpaced main-thread CPU ms per frame" for each binary (the CPU beside the wall time tells a frame
# held up by the rasteriser or the server from one the game's own thread is busy with). The phase
# name is everything before the five numbers of a stats line.
table() {
  local size=$1
  local header="| Screen (phase) | frames |" rule="|---|---|"
  for b in "${binaries[@]}"; do
    header+=" $b: fps, median / p99 ms | $b: unpaced median ms | $b: unpaced main-thread CPU ms |"
    rule+="---|---|---|"
  done
  echo "$header"
  echo "$rule"
  awk -v bins="${binaries[*]}" -v size="$size" -v dir="$tmp" '
    function field(line, k,   n, a) { n = split(line, a, " "); return a[n - 5 + k] }
    function name(line,   n, a, i, s) { n = split(line, a, " "); s = a[1]; for (i = 2; i <= n - 5; i++) s = s " " a[i]; return s }
    function load(file, key,   line) {
      while ((getline line < file) > 0) { rows[key, name(line)] = line; if (!((key, name(line)) in seen)) order[key, ++count[key]] = name(line); seen[key, name(line)] = 1 }
      close(file)
    }
    BEGIN {
      nb = split(bins, b, " ")
      for (i = 1; i <= nb; i++) { load(dir "/" b[i] "-" size "-paced.txt", b[i] "p"); load(dir "/" b[i] "-" size "-unpaced.txt", b[i] "u") }
      last = b[nb] "p"
      for (r = 1; r <= count[last]; r++) {
        ph = order[last, r]
        if (ph == "Loading" || ph ~ /: none$/) continue
        out = "| " ph " | " field(rows[last, ph], 1) " |"
        for (i = 1; i <= nb; i++) {
          p = rows[b[i] "p", ph]; u = rows[b[i] "u", ph]
          out = out (p == "" ? " - |" : sprintf(" %s (%s / %s) |", field(p, 5), field(p, 2), field(p, 3)))
          out = out (u == "" ? " - | - |" : sprintf(" %s | %s |", field(u, 2), field(u, 4)))
        }
        print out
      }
    }'
}

mesa=$(dpkg-query -W -f '${Version}' libgl1-mesa-dri 2>/dev/null || echo unknown)
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')
loads=""
for f in "$tmp"/*.load; do loads+="$(basename "$f" .load) $(cat "$f"); "; done
section=$(cat <<SECTION
<!-- screens.sh begin -->
## Two cores, every screen (bench/screens.sh)

\`bench/screens.sh ${build}${before:+ $before}\`, $(date -u '+%Y-%m-%d %H:%M UTC'): every screen held in a window
under Xvfb (\`taskset -c 0,1 xvfb-run\`, \`LP_NUM_THREADS=2\`: Mesa llvmpipe $mesa on two rasteriser
threads), the game's \`--stats\` per phase. Machine: $cpu, $(nproc) cores, the others busy with
other builds. Paced is what a player gets (at most 60 fps); unpaced (\`PT_UNPACED=1\`) is what a
frame costs, and its main-thread CPU per frame is the game's own thread's share of it. Load average (1, 5, 15 min) at the start / end of each run: ${loads%; }.

540 x 960 (\`bench/screens/tour.txt\`):

$(table small)

1080 x 1920 (\`bench/screens/play.txt\`):

$(table large)
<!-- screens.sh end -->
SECTION
)
doc=docs/PERFORMANCE.md
if grep -q '<!-- screens.sh begin -->' "$doc"; then
  awk -v section="$section" '
    /<!-- screens.sh begin -->/ { print section; skip = 1; next }
    /<!-- screens.sh end -->/ { skip = 0; next }
    !skip' "$doc" > "$tmp/doc" && cat "$tmp/doc" > "$doc"
else
  printf '\n%s\n' "$section" >> "$doc"
fi
echo "$section"
