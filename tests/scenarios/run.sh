#!/usr/bin/env bash
# Runs one whole-game script headless on a fresh data folder, from a scratch folder (so `dump` files
# land there, not in the source tree), with the repository's content.
set -euo pipefail
bin=$1; script=$2
root=$(cd "$(dirname "$script")/../.." && pwd)
script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/work"
cd "$data/work"
"$bin" --headless --data "$data/save" --content "$root/content" --script "$script"
