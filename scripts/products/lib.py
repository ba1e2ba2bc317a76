# Small helpers for writing product files: parts, screws and the product record, in the shapes and
# members the game reads (docs/CONTENT.md). The catalogue in catalogue.py uses them; run
#   python3 scripts/products/catalogue.py content
# then perfect-torque-author align-screws / auto-pos-done / auto-rot-* on the files it wrote.
import json
import os

# Screw directions: the rotation that turns the screw's axis (+Y, its head side) out of the face
# it goes into. "front" faces the lobby camera (-Z); with the default camera offset all four put
# the stage camera above and in front of the screw.
DIRS = {
    "down": [0, 0, 0],
    "front": [90, 0, 180],
    "right": [0, 0, -90],
    "left": [0, 0, 90],
}
UNIT = {"down": (0, 1, 0), "front": (0, 0, -1), "right": (1, 0, 0), "left": (-1, 0, 0)}


def r3(v):
    return [round(float(x), 4) for x in v]


def part(name, shape, size, pos=(0, 0, 0), color="#FFFFFF", rot=None, ch=(), **extra):
    n = {"name": name, "shape": shape, "size": r3(size), "position": r3(pos)}
    if rot:
        n["rotation"] = r3(rot)
    n["color"] = color
    for k, v in extra.items():
        n[k] = [r3(p)[:2] if len(p) == 2 else r3(p) for p in v] if k in ("profile", "outline") else v
    if ch:
        n["children"] = list(ch)
    return n


def group(name, pos=(0, 0, 0), rot=None, ch=()):
    n = {"name": name, "position": r3(pos)}
    if rot:
        n["rotation"] = r3(rot)
    n["children"] = list(ch)
    return n


def wheel(name, radius, width, pos, color="#2A2A2A", hub="#D0D0D0", axis="x"):
    """A tyre with a hub, its axle along X (or Z)."""
    rot = [0, 0, 90] if axis == "x" else [90, 0, 0]
    return part(name, "torus", (radius * 2, width, radius * 2), pos, color, rot,
                ch=[part(name + "Hub", "cylinder", (radius * 1.3, width * 0.8, radius * 1.3), (0, 0, 0), hub)])


def screw(surface, direction="down", slide=None, start=None, body=None):
    """A screw whose seat is on `surface`; it starts 0.2 body lengths out along its axis."""
    u = UNIT[direction]
    k = 0.2 * (body or 1.0)
    s = {"position": r3([surface[i] + u[i] * k for i in range(3)]), "rotation": DIRS[direction]}
    if body:
        s["bodyScale"] = body
    if slide:
        s["objectMove"] = {"part": slide, "posStart": r3(start)}
    return {"screw": s}


def product(name, sky, plane, size, parts, stages, offset=(0.3, -1.0, 1.0), lift=0.77):
    """`size` is about the product's largest extent in world units; it places the lobby camera."""
    k = 2.4 * size
    return name, {
        "skyColor": sky,
        "planeColor": plane,
        "offsetWithCam": r3([o * max(1.0, size ** 0.5) for o in offset]),
        "posCamWin": r3([0, lift * k, -k]),
        "posCamLose": r3([0, k, -1.33 * k]),
        "parts": parts,
        "stages": stages,
    }


def write(folder, products):
    os.makedirs(folder, exist_ok=True)
    for name, data in products:
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(data, f, indent=2)
            f.write("\n")


def tube(name, a, b, radius, color, z=0.0, ch=()):
    """A cylinder from point a to point b in the XY plane (at depth z)."""
    import math
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    angle = math.degrees(math.atan2(-dx, dy))
    return part(name, "cylinder", (radius * 2, length, radius * 2), ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, z), color, (0, 0, angle), ch=ch)
