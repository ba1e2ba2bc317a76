#!/usr/bin/env python3
"""Fails when a source file includes a layer above its own (the order is in docs/ARCHITECTURE.md).

Reads the quoted includes of every file under engine/, game/ and app/. A file may include its own
layer and the ones below it; app/ may include everything, engine/ never includes game/.
Usage: scripts/check-layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

# Lowest first. A layer is a folder of engine/, or the whole of game/ or app/.
LAYERS = [
    "engine/platform",
    "engine/routine",
    "engine/core",
    "engine/input",
    "engine/tween",
    "engine/render",
    "engine/audio",
    "engine/physics",
    "engine/automation",
    "engine/ui",
    "engine/backend",
    "game",
    "app",
]
RANK = {name: i for i, name in enumerate(LAYERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    """The layer a repository-relative path belongs to, or None when it is in none of them."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) >= 2 and "/".join(parts[:2]) in RANK:
        return "/".join(parts[:2])
    if parts and parts[0] in RANK:
        return parts[0]
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    for top in ("engine", "game", "app"):
        for f in sorted((root / top).rglob("*")):
            if f.suffix not in (".h", ".hpp", ".cpp", ".c") or not f.is_file():
                continue
            rel = f.relative_to(root).as_posix()
            own = layer_of(rel)
            if own is None:
                problems.append(f"{rel}: not in any layer; add its folder to scripts/check-layers.py")
                continue
            for n, line in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = layer_of(m.group(1))
                if target is not None and RANK[target] > RANK[own]:
                    problems.append(f"{rel}:{n}: {own} includes {m.group(1)}, from the layer above ({target})")
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) run against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
