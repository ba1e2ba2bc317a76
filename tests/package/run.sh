#!/usr/bin/env bash
# Builds the .deb from a built tree, unpacks it into a scratch root (as dpkg would install it, without
# touching the system) and plays the win script from there: the unpacked binary must find its own
# content, with no --content and from a folder that holds no content.
set -euo pipefail
build=$1; src=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
out="$root/package"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
dpkg-deb --info "$deb" | grep '^ Depends: .*libsdl2' >/dev/null || { echo "package: no shared-library dependencies" >&2; exit 1; }
dpkg -x "$deb" "$root/fs"
for f in usr/bin/perfect-torque usr/bin/perfect-torque-author usr/share/perfect-torque/levels.json \
         usr/share/applications/org.perfecttorque.PerfectTorque.desktop \
         usr/share/metainfo/org.perfecttorque.PerfectTorque.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/perfect-torque.svg \
         usr/share/icons/hicolor/48x48/apps/perfect-torque.png; do
  [[ -e "$root/fs/$f" ]] || { echo "package: missing /$f" >&2; exit 1; }
done
# The collector's client, loaded from the installed layout beside the binary's parent.
[[ -n $(find "$root/fs/usr" -path '*/perfect-torque/perfect-torque-collector.so') ]] ||
  { echo "package: missing the collector module" >&2; exit 1; }
mkdir -p "$root/elsewhere"
cd "$root/elsewhere"
"$root/fs/usr/bin/perfect-torque" --dev --headless --data "$root/save" \
  --script "$src/tests/scenarios/play_win_perfect.txt" 2>"$root/log" || { cat "$root/log" >&2; exit 1; }
grep -q "content: $root/fs/usr/share/perfect-torque (the data folder beside the binary)" "$root/log" ||
  { echo "package: the unpacked game did not use its own content:" >&2; cat "$root/log" >&2; exit 1; }
"$root/fs/usr/bin/perfect-torque" --version | grep '^perfect-torque [0-9.]* (revision ' >/dev/null
