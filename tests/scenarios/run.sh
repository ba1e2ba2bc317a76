#!/usr/bin/env bash
# Runs one whole-game script headless on a fresh data folder.
set -euo pipefail
bin=$1; script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cd "$(dirname "$script")"
"$bin" --headless --data "$data" --script "$script"
