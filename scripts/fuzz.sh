#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang's libFuzzer (in build-fuzz, apart from the gcc
# build) and runs each for SECONDS on its seed corpus, JOBS at a time, each on its own core.
# New inputs go to a scratch folder, never into the seed corpora; a crash leaves its input in
# build-fuzz/findings/TARGET/. Usage: scripts/fuzz.sh [SECONDS] [JOBS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-$(nproc)}
shift $(( $# > 2 ? 2 : $# ))
build=${FUZZ_BUILD:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPT_FUZZ=ON -DPT_BENCH=OFF >/dev/null
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
pids=()
names=()
cpu=0
ncpu=$(nproc)
for t in "${targets[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
  mkdir -p "$scratch/$t" "$build/findings/$t"
  # Pinned to one core each when taskset is there, so the targets do not fight over one.
  pin=()
  command -v taskset >/dev/null && pin=(taskset -c $((cpu % ncpu)))
  cpu=$((cpu + 1))
  "${pin[@]}" "$build/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
    -artifact_prefix="$build/findings/$t/" -print_final_stats=1 \
    "$scratch/$t" "tests/fuzz/corpus/$t" >"$build/findings/$t.log" 2>&1 &
  pids+=($!)
  names+=("$t")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/findings/${names[$i]}.log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz ${names[$i]}: ${seconds} s, ${runs} runs, no finding"
  else
    echo "fuzz ${names[$i]}: FINDING, see $build/findings/${names[$i]}.log and $build/findings/${names[$i]}/" >&2
    tail -40 "$build/findings/${names[$i]}.log" >&2
    failed=1
  fi
done
exit $failed
