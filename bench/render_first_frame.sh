#!/usr/bin/env bash
# Process start to first presented frame: the bare SDL + GL program against the game binary, side
# by side in one hyperfine run, under SDL's offscreen driver and under Xvfb.
#   bench/render_first_frame.sh BUILD_DIR
# "--frames 0" exits right after the window's first (plain) frame and the demo scene build;
# "--frames 1" after the first frame of the drawn scene.
set -euo pipefail
build=${1:?usage: render_first_frame.sh BUILD_DIR}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_AUDIODRIVER=dummy
cmds=("$build/bare_first_frame"
      "$build/perfect-torque --demo --frames 0 --data $data"
      "$build/perfect-torque --demo --frames 1 --data $data")
echo "== offscreen"
SDL_VIDEODRIVER=offscreen hyperfine -N -w 3 -r 20 "${cmds[@]}"
echo "== Xvfb"
xvfb-run -a hyperfine -N -w 3 -r 20 "${cmds[@]}"
