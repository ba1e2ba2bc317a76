#!/usr/bin/env bash
# Plays the browser build (the folder `make web` wrote) in Debian's headless Chromium at a phone's
# size: see web/test/play.cjs. puppeteer-core comes from npm once, into the web build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
dist=${1:-build-web/game/dist}
node_dir=${WEB_BUILD:-build-web}/node
if [[ ! -d "$node_dir/node_modules/puppeteer-core" ]]; then
  mkdir -p "$node_dir"
  cp web/test/package.json "$node_dir/"
  (cd "$node_dir" && npm install --no-audit --no-fund --silent)
fi
NODE_PATH=$PWD/$node_dir/node_modules node web/test/play.cjs "$dist" docs/web
