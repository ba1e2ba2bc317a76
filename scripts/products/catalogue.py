#!/usr/bin/env python3
# The products added after the first six (those are hand-written files): written into
# CONTENT/products by   python3 scripts/products/catalogue.py CONTENT
# Every product stands on its lowest point with its middle at the origin (the cameras look there).
import math
import sys

from lib import group, part, product, screw, wheel, write

WOOD, DARK_WOOD, PINE = "#C98A4B", "#7A4A24", "#E3B878"
STEEL, CHROME, BLACK, WHITE = "#9AA3AD", "#D5D9DE", "#2A2A2A", "#F4F4F4"


def circle(cx, cy, r, n=16, a0=0.0, a1=2 * math.pi):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def mailbox():
    y0 = -0.5
    arch = [(-0.15, 0), (0.15, 0)] + circle(0, 0.15, 0.15, 12, 0, math.pi)[0:]
    parts = [
        part("Post", "box", (0.1, 0.75, 0.1), (0, y0 + 0.375, 0), DARK_WOOD, ch=[
            part("Foot", "bevel_box", (0.32, 0.06, 0.32), (0, -0.345, 0), DARK_WOOD, radius=0.02),
            part("Plate", "bevel_box", (0.44, 0.04, 0.56), (0, 0.395, 0), WOOD, radius=0.01)]),
        part("Box", "extrude", (0.3, 0.3, 0.5), (0, 0.44, 0), "#3B6FB6", outline=arch, ch=[
            part("Door", "extrude", (0.28, 0.28, 0.02), (0, -0.005, -0.255), "#2E5C9A", outline=arch),
            part("Handle", "box", (0.06, 0.02, 0.02), (0, 0.0, -0.27), CHROME),
            part("FlagPole", "box", (0.02, 0.2, 0.03), (0.16, 0.0, 0.12), "#E53935"),
            part("Flag", "box", (0.02, 0.08, 0.12), (0.16, 0.07, 0.17), "#E53935"),
            part("BracketL", "box", (0.08, 0.03, 0.44), (-0.15, -0.135, 0), STEEL),
            part("BracketR", "box", (0.08, 0.03, 0.44), (0.15, -0.135, 0), STEEL)]),
    ]
    top = 0.29
    st = [screw((-0.17, top + 0.03, -0.18), slide="Box", start=(0, 0.5, 0)),
          screw((0.17, top + 0.03, -0.18)), screw((0.17, top + 0.03, 0.18)), screw((-0.17, top + 0.03, 0.18))]
    return product("mailbox", "#BFE3F5", "#CFE6B8", 1.0, parts, st)


def skateboard():
    def f(x):
        a = abs(x)
        return 0.0 if a < 0.4 else ((a - 0.4) / 0.2) ** 2 * 0.08
    xs = [-0.6 + 1.2 * i / 24 for i in range(25)]
    outline = [(x, f(x) + 0.018) for x in xs] + [(x, f(x) - 0.018) for x in reversed(xs)]
    y = -0.05
    def truck(name, x):
        return part(name, "bevel_box", (0.08, 0.05, 0.2), (x, y + 0.055, 0), CHROME, radius=0.01, ch=[
            part(name + "Axle", "cylinder", (0.025, 0.32, 0.025), (0, -0.02, 0), STEEL, (90, 0, 0)),
            part(name + "WheelL", "cylinder", (0.1, 0.055, 0.1), (0, -0.02, -0.16), "#F6E27A", (90, 0, 0)),
            part(name + "WheelR", "cylinder", (0.1, 0.055, 0.1), (0, -0.02, 0.16), "#F6E27A", (90, 0, 0))])
    parts = [
        part("Deck", "extrude", (1.2, 0.116, 0.28), (0, y + 0.1 + 0.04, 0), "#E0673A", outline=outline, ch=[
            part("Grip", "extrude", (1.16, 0.112, 0.26), (0, 0.006, 0), BLACK, outline=outline),
            part("Stripe", "box", (0.5, 0.037, 0.285), (0, -0.04, 0), "#F2C14E")]),
        truck("TruckFront", -0.36), truck("TruckBack", 0.36),
    ]
    top = y + 0.1 + 0.024
    st = [screw((-0.36, top, -0.06), slide="TruckFront", start=(0, -0.35, 0)), screw((-0.36, top, 0.06)),
          screw((0.36, top, -0.06), slide="TruckBack", start=(0, -0.35, 0)), screw((0.36, top, 0.06))]
    return product("skateboard", "#F7D9C4", "#D9D2C5", 1.1, parts, st, lift=0.9)


def table_fan():
    base = [(0, -0.5), (0.3, -0.5), (0.3, -0.47), (0.2, -0.44), (0.06, -0.42), (0, -0.42)]
    blades = [part("Blade%d" % i, "sphere", (0.14, 0.3, 0.02), (0.16 * math.sin(math.radians(a)), 0.16 * math.cos(math.radians(a)), 0), "#8FD3E8", (0, 0, -a))
              for i, a in enumerate((0, 120, 240))]
    parts = [
        part("Stand", "lathe", (0.6, 0.08, 0.6), (0, -0.46, 0), "#3F7FBF", profile=base, ch=[
            part("Pole", "cylinder", (0.06, 0.52, 0.06), (0, 0.3, 0), CHROME),
            part("Knob", "cylinder", (0.06, 0.03, 0.06), (0.12, 0.045, -0.1), WHITE)]),
        part("Head", "capsule", (0.2, 0.3, 0.2), (0, 0.14, 0.06), "#3F7FBF", (90, 0, 0), ch=[
            group("Rotor", (0, -0.17, 0), (-90, 0, 0), [part("Hub", "sphere", (0.07, 0.07, 0.05), (0, 0, 0), WHITE)] + blades)]),
        part("Guard", "lathe", (0.68, 0.03, 0.68), (0, 0.14, -0.13), CHROME, (90, 0, 0), profile=[(0.32, -0.015), (0.34, -0.015), (0.34, 0.015), (0.32, 0.015), (0.32, -0.015)], ch=[
            part("Spoke%d" % i, "box", (0.012, 0.005, 0.62), (0, 0, 0), CHROME, (0, a, 0)) for i, a in enumerate((0, 45, 90, 135))] + [
            part("Badge", "cylinder", (0.08, 0.02, 0.08), (0, 0.0, 0), "#3F7FBF")]),
    ]
    st = [screw((0, 0.24, 0.08), slide="Head", start=(0, 0.5, 0)),
          screw((0, 0.14, -0.14), "front", slide="Guard", start=(0, 0, -0.5)),
          screw((-0.18, -0.455, -0.12)), screw((0.18, -0.455, -0.12))]
    return product("table_fan", "#F3E3C3", "#E8D6B5", 1.0, parts, st, offset=(0.3, -0.9, 0.9))


def alarm_clock():
    bell = [(0, 0.09), (0.05, 0.085), (0.08, 0.065), (0.095, 0.035), (0.1, 0)]
    def bell_part(name, x, a):
        return part(name, "lathe", (0.2, 0.09, 0.2), (x, 0.36, 0.02), "#F2C14E", (0, 0, a), profile=bell, ch=[
            part(name + "Stem", "cylinder", (0.025, 0.08, 0.025), (0, -0.07, 0), CHROME)])
    parts = [
        part("Body", "cylinder", (0.66, 0.24, 0.66), (0, 0, 0), "#D83A3A", (90, 0, 0), ch=[
            part("Face", "cylinder", (0.56, 0.02, 0.56), (0, -0.121, 0), "#FFF8E7"),
            part("Rim", "torus", (0.62, 0.04, 0.62), (0, -0.12, 0), CHROME),
            group("Dial", (0, -0.133, 0), (-90, 0, 0), [
                part("HourHand", "box", (0.03, 0.14, 0.01), (0, 0.06, 0), BLACK),
                part("MinuteHand", "box", (0.022, 0.22, 0.01), (0.08, 0.045, 0), BLACK, (0, 0, -60)),
                part("Pin", "cylinder", (0.04, 0.015, 0.04), (0, 0, -0.005), "#D83A3A", (90, 0, 0))] + [
                part("Tick%d" % i, "box", (0.02, 0.05, 0.01), (0.23 * math.sin(math.radians(a)), 0.23 * math.cos(math.radians(a)), 0), BLACK, (0, 0, -a))
                for i, a in enumerate(range(0, 360, 90))]),
            part("LegL", "cylinder", (0.06, 0.12, 0.06), (-0.2, 0, -0.32), BLACK, (-90, 0, 30)),
            part("LegR", "cylinder", (0.06, 0.12, 0.06), (0.2, 0, -0.32), BLACK, (-90, 0, -30)),
            part("Hammer", "box", (0.03, 0.03, 0.14), (0, 0.0, 0.38), CHROME)]),
        bell_part("BellL", -0.2, 30), bell_part("BellR", 0.2, -30),
    ]
    st = [screw((-0.222, 0.40, 0.02), slide="BellL", start=(-0.3, 0.3, 0)),
          screw((0.222, 0.40, 0.02), slide="BellR", start=(0.3, 0.3, 0)),
          screw((0, 0.25, -0.13), "front")]
    return product("alarm_clock", "#F9E0E0", "#EAD7C8", 1.0, parts, st, offset=(0.3, -0.9, 0.9))


def toy_rocket():
    body = [(0.12, -0.4), (0.15, -0.32), (0.15, 0.2), (0.13, 0.28)]
    nose = [(0.13, 0), (0.12, 0.08), (0.09, 0.17), (0.05, 0.24), (0, 0.28)]
    fin = [(0, 0), (0.2, -0.16), (0.2, -0.32), (0, -0.2)]
    parts = [
        part("Body", "lathe", (0.3, 0.68, 0.3), (0, -0.06, 0), WHITE, profile=body, ch=[
            part("Window", "cylinder", (0.12, 0.02, 0.12), (0, 0.12, -0.145), "#7CC6F2", (-90, 0, 0)),
            part("WindowRim", "torus", (0.14, 0.03, 0.14), (0, 0.12, -0.148), CHROME, (-90, 0, 0)),
            part("Stripe", "cylinder", (0.305, 0.05, 0.305), (0, -0.12, 0), "#E53935"),
            part("Nozzle", "lathe", (0.2, 0.1, 0.2), (0, -0.39, 0), STEEL, profile=[(0.06, 0.05), (0.1, -0.05)])]),
        part("Nose", "lathe", (0.26, 0.28, 0.26), (0, 0.42, 0), "#E53935", profile=nose),
        part("FinL", "extrude", (0.2, 0.32, 0.03), (-0.24, -0.26, 0), "#E53935", outline=[(-x, y) for x, y in fin]),
        part("FinR", "extrude", (0.2, 0.32, 0.03), (0.24, -0.26, 0), "#E53935", outline=fin),
        part("FinB", "extrude", (0.2, 0.32, 0.03), (0, -0.26, 0.24), "#E53935", (0, 90, 0), outline=[(-x, y) for x, y in fin]),
    ]
    st = [screw((0, 0.33, -0.125), "front", slide="Nose", start=(0, 0.5, 0)),
          screw((-0.22, -0.28, -0.015), "front", slide="FinL", start=(-0.4, 0, 0)),
          screw((0.22, -0.28, -0.015), "front", slide="FinR", start=(0.4, 0, 0)),
          screw((0.015, -0.26, 0.25), "right", slide="FinB", start=(0, 0, 0.4))]
    return product("toy_rocket", "#1E2A4A", "#3A4A6B", 1.0, parts, st, offset=(0.2, -0.9, 0.9))


def acoustic_guitar():
    ys = [-0.48 + 0.87 * i / 30 for i in range(31)]
    def w(y):
        lo = 0.28 ** 2 - (y + 0.2) ** 2
        up = 0.21 ** 2 - (y - 0.18) ** 2
        return max(math.sqrt(max(lo, 0)), math.sqrt(max(up, 0)), 0.0)
    right = [(max(w(y), 0.001), y) for y in ys]
    outline = right + [(-x, y) for x, y in reversed(right)]
    dy = -0.33
    parts = [
        part("Body", "extrude", (0.56, 0.87, 0.12), (0, -0.045 + dy, 0), "#D9892B", outline=outline, ch=[
            part("Top", "extrude", (0.53, 0.84, 0.122), (0, 0.0, 0), "#EDB45E", outline=outline),
            part("Hole", "cylinder", (0.16, 0.01, 0.16), (0, 0.09, -0.062), "#3A2412", (-90, 0, 0)),
            part("HoleRing", "torus", (0.19, 0.01, 0.19), (0, 0.09, -0.062), DARK_WOOD, (-90, 0, 0))]),
        part("Neck", "box", (0.08, 0.62, 0.04), (0, 0.38 + 0.31 + dy, -0.02), DARK_WOOD, ch=[
            part("Board", "box", (0.07, 0.6, 0.01), (0, 0, -0.024), "#3A2412")] + [
            part("Fret%d" % i, "box", (0.07, 0.006, 0.014), (0, 0.27 - i * 0.09, -0.026), CHROME) for i in range(6)] + [
            part("Head", "bevel_box", (0.11, 0.17, 0.035), (0, 0.39, 0.005), DARK_WOOD, radius=0.015)] + [
            part("Peg%d" % i, "cylinder", (0.025, 0.05, 0.025), (0.07 * (1 if i % 2 else -1), 0.34 + (i // 2) * 0.05, 0.005), CHROME, (0, 0, 90)) for i in range(6)] + [
            part("Strings", "box", (0.045, 0.62, 0.003), (0, -0.01, -0.032), "#E8E8E8")]),
        part("Bridge", "bevel_box", (0.18, 0.04, 0.02), (0, -0.32 + dy, -0.07), "#3A2412", radius=0.006),
        part("Pickguard", "extrude", (0.13, 0.17, 0.006), (0.13, -0.0 + dy, -0.064), "#3A2412", outline=circle(0, 0, 1, 12)[:-1] + [(0.2, -1.4)]),
    ]
    st = [screw((0, 0.42 + dy, -0.065), "front", slide="Neck", start=(0, 0.6, 0)),
          screw((-0.06, -0.32 + dy, -0.08), "front", slide="Bridge", start=(0, 0, -0.4)), screw((0.06, -0.32 + dy, -0.08), "front"),
          screw((0.13, -0.02 + dy, -0.067), "front", slide="Pickguard", start=(0, 0, -0.4)),
          screw((0, 1.08 + dy, -0.013), "front")]
    return product("acoustic_guitar", "#F5E6D3", "#D8C3A5", 1.5, parts, st, offset=(0.2, -0.8, 0.9))


CHAPTER1 = [mailbox, skateboard, table_fan, alarm_clock, toy_rocket, acoustic_guitar]

if __name__ == "__main__":
    import chapter2
    import chapter3
    folder = (sys.argv[1] if len(sys.argv) > 1 else "content") + "/products"
    write(folder, [f() for f in CHAPTER1 + chapter2.ALL + chapter3.ALL])
