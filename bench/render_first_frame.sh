#!/usr/bin/env bash
# Process start to first presented frame: the bare SDL + GL program against the game binary, under
# SDL's offscreen driver and under Xvfb.
#   bench/render_first_frame.sh BUILD_DIR [RUNS]
# First the instant itself: both programs print, with PT_REPORT_FIRST_FRAME set, how long after
# exec their first SDL_GL_SwapWindow returned (PT_LAUNCH_TIME carries the launcher's clock at exec).
# Then hyperfine, start to exit, side by side: "--frames 0" exits right after the window's first
# (plain) frame and the demo scene build; "--frames 1" after the first frame of the drawn scene.
set -euo pipefail
build=${1:?usage: render_first_frame.sh BUILD_DIR [RUNS]}
runs=${2:-20}
export SDL_AUDIODRIVER=dummy

# Reported first-frame instants of RUNS launches of a command: median, min and max.
first_frame() {
  local vals=() v
  for ((i = 0; i < runs; ++i)); do
    v=$( (PT_REPORT_FIRST_FRAME=1 PT_LAUNCH_TIME=$EPOCHREALTIME exec "$@") 2>&1 >/dev/null |
        sed -n 's/^first frame presented \([0-9.-]*\) ms.*/\1/p')
    [[ -n $v ]] && vals+=("$v")
  done
  if ((${#vals[@]} == 0)); then
    echo "no report" >&2
    echo 0
    return
  fi
  printf '%s\n' "${vals[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)], a[1], a[NR], NR}'
}

compare() {
  local data bare game
  data=$(mktemp -d)
  bare=$(first_frame "$build/bare_first_frame")
  game=$(first_frame "$build/perfect-torque" --demo --frames 0 --data "$data")
  rm -rf "$data"
  awk -v b="$bare" -v g="$game" 'BEGIN {
    split(b, x, " "); split(g, y, " ");
    printf "first frame presented, ms after exec: median (min .. max, runs)\n";
    printf "  bare program  %6.1f (%.1f .. %.1f, %d)\n", x[1], x[2], x[3], x[4];
    printf "  game          %6.1f (%.1f .. %.1f, %d)\n", y[1], y[2], y[3], y[4];
    if (x[1] > 0) printf "  game / bare   %6.2f x (target 1.5 x)\n", y[1] / x[1];
  }'
}

if [[ ${3:-} == --inside ]]; then
  compare
  exit 0
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cmds=("$build/bare_first_frame"
      "$build/perfect-torque --demo --frames 0 --data $data"
      "$build/perfect-torque --demo --frames 1 --data $data")
echo "== offscreen"
SDL_VIDEODRIVER=offscreen "$0" "$build" "$runs" --inside
SDL_VIDEODRIVER=offscreen hyperfine -N -w 3 -r "$runs" "${cmds[@]}"
echo "== Xvfb"
xvfb-run -a "$0" "$build" "$runs" --inside
xvfb-run -a hyperfine -N -w 3 -r "$runs" "${cmds[@]}"
