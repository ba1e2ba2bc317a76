# Chapter 3: the largest products, 7 to 10 screws.
import math

from lib import group, part, product, screw, tube, wheel

WOOD, DARK_WOOD, PINE = "#C98A4B", "#7A4A24", "#E3B878"
STEEL, CHROME, BLACK, WHITE = "#9AA3AD", "#D5D9DE", "#2A2A2A", "#F4F4F4"


def circle(cx, cy, r, n=16, a0=0.0, a1=2 * math.pi):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def hubcap_wheel(name, r, w, pos, face=-1):
    """A wheel with its axle along Z, seen from the side; its hub on the camera side."""
    return part(name, "cylinder", (2 * r, w, 2 * r), pos, BLACK, (-90, 0, 0), ch=[
        part(name + "Hub", "cylinder", (1.1 * r, w * 1.05, 1.1 * r), (0, 0, 0), CHROME),
        part(name + "Nut", "cylinder", (0.3 * r, w * 1.15, 0.3 * r), (0, 0, 0), "#555555")])


def bunk_bed():
    y0 = -0.9
    posts = [part("Post%d" % i, "bevel_box", (0.08, 1.8, 0.08), (x, 0.35, z), PINE, radius=0.01) for i, (x, z) in enumerate(((-0.85, -0.4), (0.85, -0.4), (-0.85, 0.4), (0.85, 0.4)))]
    parts = [
        part("Lower", "bevel_box", (1.7, 0.12, 0.8), (0, y0 + 0.55, 0), PINE, radius=0.02, ch=posts + [
            part("MattressLow", "rounded_box", (1.6, 0.14, 0.72), (0, 0.13, 0), "#F4F4F4", radius=0.05),
            part("PillowLow", "rounded_box", (0.3, 0.08, 0.5), (-0.6, 0.24, 0), "#9CC3E6", radius=0.04)]),
        part("Upper", "bevel_box", (1.7, 0.12, 0.8), (0, y0 + 1.45, 0), PINE, radius=0.02, ch=[
            part("MattressUp", "rounded_box", (1.6, 0.14, 0.72), (0, 0.13, 0), "#F4F4F4", radius=0.05),
            part("Blanket", "rounded_box", (1.0, 0.05, 0.74), (0.25, 0.21, 0), "#E57373", radius=0.02),
            part("PillowUp", "rounded_box", (0.3, 0.08, 0.5), (-0.6, 0.24, 0), "#F2C14E", radius=0.04)]),
        part("Ladder", "box", (0.05, 1.0, 0.05), (0.5, y0 + 1.05, -0.47), PINE, ch=[
            part("Rail2", "box", (0.05, 1.0, 0.05), (0.3, 0, 0), PINE)] + [
            part("Rung%d" % i, "cylinder", (0.035, 0.3, 0.035), (0.15, -0.35 + i * 0.25, 0), PINE, (0, 0, 90)) for i in range(4)]),
        part("Guard", "bevel_box", (0.9, 0.16, 0.04), (-0.35, y0 + 1.75, -0.42), PINE, radius=0.01),
    ]
    top = y0 + 1.51
    st = [screw((-0.85, y0 + 1.8, -0.4), slide="Upper", start=(0, 0.8, 0)), screw((0.85, y0 + 1.8, -0.4)),
          screw((0.85, y0 + 1.8, 0.4)), screw((-0.85, y0 + 1.8, 0.4)),
          screw((0.525, y0 + 1.5, -0.495), "front", slide="Ladder", start=(0, 0, -0.6)), screw((0.825, y0 + 1.5, -0.495), "front"),
          screw((-0.7, y0 + 1.75, -0.44), "front", slide="Guard", start=(0, 0.5, -0.3)), screw((0.0, y0 + 1.75, -0.44), "front")]
    return product("bunk_bed", "#F3E9F9", "#D8C8B0", 2.0, parts, st)


def delivery_van():
    y0 = -0.55
    white, blue = "#F2F2F2", "#2D6CDF"
    parts = [
        part("Body", "rounded_box", (1.7, 0.8, 0.8), (0, y0 + 0.58, 0), white, radius=0.08, ch=[
            part("Stripe", "box", (1.71, 0.1, 0.81), (0, -0.1, 0), blue),
            part("Windscreen", "box", (0.02, 0.3, 0.7), (0.85, 0.18, 0), "#7FB8E0"),
            part("SideWindow", "box", (0.25, 0.25, 0.02), (0.62, 0.2, -0.4), "#7FB8E0"),
            part("Bumper", "bevel_box", (1.8, 0.1, 0.82), (0, -0.4, 0), "#555555", radius=0.02),
            hubcap_wheel("WheelFarF", 0.17, 0.12, (0.5, -0.42, 0.36)), hubcap_wheel("WheelFarB", 0.17, 0.12, (-0.5, -0.42, 0.36))]),
        hubcap_wheel("WheelNearF", 0.17, 0.12, (0.5, y0 + 0.17, -0.36)),
        hubcap_wheel("WheelNearB", 0.17, 0.12, (-0.5, y0 + 0.17, -0.36)),
        part("Rack", "box", (1.1, 0.03, 0.7), (-0.2, y0 + 1.03, 0), "#555555", ch=[
            part("Bar%d" % i, "box", (0.04, 0.05, 0.72), (-0.5 + i * 0.25, 0.03, 0), "#777777") for i in range(5)] + [
            part("Parcel", "bevel_box", (0.3, 0.18, 0.3), (0.1, 0.12, 0), "#C98A4B", radius=0.01)]),
        part("Door", "bevel_box", (0.45, 0.5, 0.02), (-0.2, y0 + 0.6, -0.405), "#E6E6E6", radius=0.01, ch=[
            part("DoorHandle", "box", (0.08, 0.02, 0.02), (0.15, 0, -0.015), "#555555"),
            part("Logo", "cylinder", (0.16, 0.01, 0.16), (-0.05, 0.05, -0.012), "#F2C14E", (-90, 0, 0))]),
        part("Lamp", "bevel_box", (0.03, 0.1, 0.16), (0.875, y0 + 0.4, -0.25), "#FFF2A8", radius=0.008),
    ]
    st = [screw((0.5, y0 + 0.17, -0.43), "front", slide="WheelNearF", start=(0, 0, -0.6)),
          screw((-0.5, y0 + 0.17, -0.43), "front", slide="WheelNearB", start=(0, 0, -0.6)),
          screw((-0.7, y0 + 1.05, -0.2), slide="Rack", start=(0, 0.6, 0)), screw((0.3, y0 + 1.05, 0.2)),
          screw((-0.38, y0 + 0.8, -0.416), "front", slide="Door", start=(0.3, 0, -0.4)), screw((-0.02, y0 + 0.4, -0.416), "front"),
          screw((0.89, y0 + 0.4, -0.25), "right", slide="Lamp", start=(0.4, 0, 0)),
          screw((0.86, y0 + 0.8, 0.0), "right")]
    return product("delivery_van", "#D9EEF9", "#B9BDC2", 1.8, parts, st)


def lighthouse():
    y0 = -1.1
    tower = [(0.42, 0), (0.34, 0.8), (0.28, 1.5)]
    bands = [part("Band%d" % i, "lathe", (0.9, 0.22, 0.9), (0, -0.55 + i * 0.45, 0), "#D83A3A",
                  profile=[(0.42 - 0.08 * (i * 0.45 + 0.05) / 0.8 * 1.0 + 0.005, 0), (0.42 - 0.08 * (i * 0.45 + 0.27) / 0.8 + 0.005, 0.22)]) for i in range(3)]
    parts = [
        part("Tower", "lathe", (0.84, 1.5, 0.84), (0, y0 + 0.75, 0), WHITE, profile=tower, ch=bands + [
            part("Door", "extrude", (0.2, 0.3, 0.02), (0, -0.6, -0.405), DARK_WOOD, (-5.7, 0, 0), outline=[(-1, 0), (1, 0)] + circle(0, 1, 1, 8, 0, math.pi)),
            part("Rock", "lathe", (1.2, 0.16, 1.2), (0, -0.79, 0), "#8A8F96", profile=[(0.6, 0), (0.5, 0.16), (0, 0.16)])]),
        part("Gallery", "cylinder", (0.8, 0.05, 0.8), (0, y0 + 1.52, 0), "#333333", ch=[
            part("Railing", "torus", (0.8, 0.03, 0.8), (0, 0.12, 0), "#333333")] + [
            part("Baluster%d" % i, "cylinder", (0.02, 0.12, 0.02), (0.39 * math.cos(a), 0.06, 0.39 * math.sin(a)), "#333333") for i, a in enumerate(k * math.pi / 4 for k in range(8))]),
        part("Lantern", "cylinder", (0.4, 0.32, 0.4), (0, y0 + 1.71, 0), "#FFF2A8", ch=[
            part("Light", "sphere", (0.22, 0.22, 0.22), (0, 0, 0), "#FFD23F")]),
        part("Dome", "lathe", (0.5, 0.3, 0.5), (0, y0 + 2.02, 0), "#D83A3A", profile=[(0.25, 0), (0.2, 0.12), (0.1, 0.22), (0.02, 0.28), (0, 0.3)]),
        part("Window", "bevel_box", (0.12, 0.18, 0.02), (0, y0 + 1.0, -0.33), "#5E7585", (-4.6, 0, 0), radius=0.01),
    ]
    st = [screw((-0.3, y0 + 1.545, -0.2), slide="Gallery", start=(0, 0.6, 0)), screw((0.3, y0 + 1.545, 0.2)),
          screw((0, y0 + 1.71, -0.2), "front", slide="Lantern", start=(0, 0.5, 0)),
          screw((0, y0 + 2.3, 0), slide="Dome", start=(0, 0.5, 0)),
          screw((0, y0 + 1.0, -0.345), "front", slide="Window", start=(0, 0, -0.4)),
          screw((0, y0 + 0.3, -0.41), "front"), screw((0.35, y0 + 0.05, -0.3))]
    return product("lighthouse", "#9ED3F0", "#E6D6A8", 2.2, parts, st, offset=(0.2, -1.0, 1.0))


def helicopter():
    y0 = -0.5
    orange = "#F28C38"
    parts = [
        part("Cabin", "sphere", (0.9, 0.6, 0.6), (0.15, y0 + 0.5, 0), orange, ch=[
            part("Bubble", "sphere", (0.5, 0.44, 0.5), (0.22, 0.06, 0), "#9FD4F2"),
            part("Boom", "cylinder", (0.1, 0.9, 0.1), (-0.75, 0.05, 0), orange, (0, 0, 90)),
            part("Mast", "cylinder", (0.08, 0.12, 0.08), (-0.05, 0.33, 0), "#555555")]),
        part("Rotor", "box", (1.7, 0.02, 0.08), (0.1, y0 + 0.88, 0), "#333333", (0, 20, 0), ch=[
            part("Blade2", "box", (0.08, 0.02, 1.7), (0, 0, 0), "#333333"),
            part("RotorHub", "cylinder", (0.1, 0.05, 0.1), (0, 0, 0), "#555555")]),
        part("TailRotor", "box", (0.04, 0.36, 0.02), (-1.15, y0 + 0.6, -0.07), "#333333", ch=[
            part("TailBlade2", "box", (0.36, 0.04, 0.02), (0, 0, 0), "#333333")]),
        part("Fin", "extrude", (0.2, 0.3, 0.03), (-1.12, y0 + 0.68, 0), orange, outline=[(0, 0), (1, 0), (0.6, 1), (0.2, 1)]),
        part("Skids", "capsule", (0.05, 1.0, 0.05), (0.15, y0 + 0.04, -0.25), "#555555", (0, 0, 90), ch=[
            part("StrutNF", "box", (0.22, 0.03, 0.03), (0.11, 0.25, 0), "#555555"), part("StrutNB", "box", (0.22, 0.03, 0.03), (0.11, -0.25, 0), "#555555"),
            part("SkidFar", "capsule", (0.05, 1.0, 0.05), (0, 0, 0.5), "#555555"),
            part("StrutFF", "box", (0.22, 0.03, 0.03), (0.11, 0.25, 0.5), "#555555"), part("StrutFB", "box", (0.22, 0.03, 0.03), (0.11, -0.25, 0.5), "#555555")]),
        part("Door", "bevel_box", (0.26, 0.26, 0.02), (-0.02, y0 + 0.5, -0.29), "#D9762C", radius=0.01),
    ]
    st = [screw((0.1, y0 + 0.905, 0), slide="Rotor", start=(0, 0.6, 0)),
          screw((-1.15, y0 + 0.6, -0.08), "front", slide="TailRotor", start=(0, 0, -0.4)),
          screw((-1.1, y0 + 0.72, -0.015), "front", slide="Fin", start=(0, 0.4, 0)),
          screw((0.4, y0 + 0.3, -0.26), "front", slide="Skids", start=(0, -0.4, 0)), screw((-0.1, y0 + 0.3, -0.26), "front"),
          screw((-0.25, y0 + 0.8, 0.0)),
          screw((-0.02, y0 + 0.55, -0.3), "front", slide="Door", start=(0, 0, -0.4)),
          screw((0.55, y0 + 0.62, -0.2), "front")]
    return product("helicopter", "#CDE7F7", "#B8CFA0", 1.9, parts, st)


def drum_kit():
    y0 = -0.7
    red = "#B3202A"
    def drum(name, d, h, pos, rot=None):
        return part(name, "cylinder", (d, h, d), pos, red, rot, ch=[
            part(name + "Head", "cylinder", (d * 0.96, h * 1.02, d * 0.96), (0, 0.005, 0), "#F4F1E8"),
            part(name + "Hoop", "torus", (d * 1.02, 0.03, d * 1.02), (0, h * 0.5, 0), CHROME)])
    def cymbal(name, x, z, h):
        return part(name, "lathe", (0.5, 0.05, 0.5), (x, y0 + h, z), "#D9B64A", (0, 0, 8 if x > 0 else -8), profile=[(0.25, 0), (0.1, 0.03), (0.04, 0.05), (0, 0.05)], ch=[
            part(name + "Stand", "cylinder", (0.025, h - 0.02, 0.025), (0, -h / 2, 0), CHROME)])
    parts = [
        drum("Bass", 0.6, 0.4, (0, y0 + 0.3, 0.1), (90, 0, 0)),
        drum("TomL", 0.26, 0.2, (-0.17, y0 + 0.72, 0.05), (-15, 0, 10)),
        drum("TomR", 0.26, 0.2, (0.17, y0 + 0.72, 0.05), (-15, 0, -10)),
        part("Snare", "cylinder", (0.34, 0.14, 0.34), (-0.5, y0 + 0.55, -0.1), red, ch=[
            part("SnareHead", "cylinder", (0.33, 0.142, 0.33), (0, 0.003, 0), "#F4F1E8"),
            part("SnareStand", "cylinder", (0.03, 0.48, 0.03), (0, -0.3, 0), CHROME)]),
        cymbal("CrashL", -0.55, 0.25, 1.05), cymbal("RideR", 0.6, 0.2, 0.95),
        part("Floor", "cylinder", (0.36, 0.34, 0.36), (0.55, y0 + 0.3, -0.15), red, ch=[
            part("FloorHead", "cylinder", (0.35, 0.345, 0.35), (0, 0.003, 0), "#F4F1E8")]),
        part("Pedal", "bevel_box", (0.1, 0.04, 0.26), (0, y0 + 0.02, -0.3), "#555555", radius=0.01),
    ]
    st = [screw((-0.17, y0 + 0.83, 0.05), slide="TomL", start=(-0.2, 0.5, 0)),
          screw((0.17, y0 + 0.83, 0.05), slide="TomR", start=(0.2, 0.5, 0)),
          screw((-0.5, y0 + 0.625, -0.1), slide="Snare", start=(-0.4, 0.3, 0)),
          screw((-0.55, y0 + 1.1, 0.25), slide="CrashL", start=(0, 0.5, 0)),
          screw((0.6, y0 + 1.0, 0.2), slide="RideR", start=(0, 0.5, 0)),
          screw((0.55, y0 + 0.47, -0.15), slide="Floor", start=(0.4, 0.3, 0)),
          screw((0, y0 + 0.04, -0.35), slide="Pedal", start=(0, 0, -0.5)),
          screw((0, y0 + 0.3, -0.105), "front")]
    return product("drum_kit", "#2A2438", "#5A4A6B", 1.8, parts, st, offset=(0.2, -1.0, 1.0))


def washing_machine():
    y0 = -0.65
    parts = [
        part("Cabinet", "bevel_box", (1.0, 1.2, 0.9), (0, y0 + 0.62, 0), WHITE, radius=0.04, ch=[
            part("Feet", "box", (0.9, 0.04, 0.8), (0, -0.62, 0), "#555555")]),
        part("Door", "torus", (0.66, 0.06, 0.66), (0, y0 + 0.5, -0.46), "#B9C2CC", (-90, 0, 0), ch=[
            part("Glass", "cylinder", (0.5, 0.03, 0.5), (0, 0.01, 0), "#6FA8D6"),
            part("DoorHandle", "box", (0.04, 0.03, 0.12), (0.33, 0, 0), "#555555")]),
        part("Panel", "bevel_box", (0.96, 0.2, 0.03), (0, y0 + 1.08, -0.46), "#DDE3E8", radius=0.01, ch=[
            part("Dial", "cylinder", (0.12, 0.03, 0.12), (0.3, 0, -0.02), "#555555", (-90, 0, 0)),
            part("Display", "box", (0.2, 0.07, 0.01), (0.0, 0, -0.017), "#2E4A3A"),
            part("ButtonA", "cylinder", (0.04, 0.02, 0.04), (-0.15, 0, -0.02), "#4A90D9", (-90, 0, 0))]),
        part("Drawer", "bevel_box", (0.26, 0.1, 0.03), (-0.3, y0 + 1.08, -0.49), "#C7CED6", radius=0.01),
        part("Top", "bevel_box", (1.02, 0.04, 0.92), (0, y0 + 1.24, 0), "#E6E9EC", radius=0.01),
    ]
    st = [screw((0.3, y0 + 0.5, -0.49), "front", slide="Door", start=(-0.5, 0, -0.5)), screw((-0.3, y0 + 0.5, -0.49), "front"),
          screw((0.15, y0 + 1.08, -0.476), "front", slide="Panel", start=(0, 0.4, -0.3)), screw((0.42, y0 + 1.08, -0.476), "front"),
          screw((-0.3, y0 + 1.08, -0.506), "front", slide="Drawer", start=(0, 0, -0.4)),
          screw((-0.4, y0 + 1.26, 0.3), slide="Top", start=(0, 0.5, 0)), screw((0.4, y0 + 1.26, 0.3))]
    return product("washing_machine", "#DDEFF5", "#C9D6DD", 1.6, parts, st)


def cottage():
    y0 = -0.85
    walls = [(-0.7, 0), (0.7, 0), (0.7, 0.8), (0, 1.3), (-0.7, 0.8)]
    parts = [
        part("Walls", "extrude", (1.4, 1.3, 1.0), (0, y0 + 0.65, 0), "#F3E1C0", outline=walls, ch=[
            part("Base", "bevel_box", (1.5, 0.1, 1.1), (0, -0.62, 0), "#9A9A9A", radius=0.02),
            part("DoorFrame", "box", (0.32, 0.56, 0.02), (0.3, -0.37, -0.505), DARK_WOOD)]),
        part("RoofL", "bevel_box", (0.9, 0.06, 1.16), (-0.36, y0 + 1.08, 0), "#8B3A2B", (0, 0, 35.5), radius=0.015),
        part("RoofR", "bevel_box", (0.9, 0.06, 1.16), (0.36, y0 + 1.08, 0), "#8B3A2B", (0, 0, -35.5), radius=0.015),
        part("Chimney", "bevel_box", (0.16, 0.4, 0.16), (0.4, y0 + 1.3, 0.2), "#A0522D", radius=0.01),
        part("Door", "bevel_box", (0.26, 0.5, 0.03), (0.3, y0 + 0.28, -0.52), "#6B3E1E", radius=0.01, ch=[
            part("Knob", "sphere", (0.04, 0.04, 0.03), (0.08, 0, -0.02), "#F2C14E")]),
        part("WindowL", "bevel_box", (0.3, 0.3, 0.03), (-0.3, y0 + 0.5, -0.52), "#9ED3F0", radius=0.01, ch=[
            part("MullionL", "box", (0.02, 0.3, 0.035), (0, 0, 0), WHITE), part("TransomL", "box", (0.3, 0.02, 0.035), (0, 0, 0), WHITE)]),
        part("WindowTop", "cylinder", (0.2, 0.03, 0.2), (0, y0 + 1.0, -0.52), "#9ED3F0", (-90, 0, 0), ch=[
            part("RingTop", "torus", (0.22, 0.04, 0.22), (0, 0, 0), WHITE)]),
    ]
    ry = y0 + 1.08 + 0.04
    st = [screw((-0.36, ry, -0.4), slide="RoofL", start=(-0.5, 0.6, 0)), screw((-0.36, ry, 0.4)),
          screw((0.36, ry, -0.4), slide="RoofR", start=(0.5, 0.6, 0)), screw((0.36, ry, 0.4)),
          screw((0.4, y0 + 1.5, 0.2), slide="Chimney", start=(0, 0.6, 0)),
          screw((0.3, y0 + 0.48, -0.536), "front", slide="Door", start=(0, 0, -0.5)),
          screw((-0.3, y0 + 0.6, -0.54), "front", slide="WindowL", start=(0, 0, -0.5)),
          screw((0, y0 + 1.0, -0.54), "front", slide="WindowTop", start=(0, 0, -0.5)),
          screw((-0.55, y0 + 0.03, -0.55), "front")]
    return product("cottage", "#BFE3F5", "#9CCB7A", 2.0, parts, st)


def fire_truck():
    y0 = -0.6
    red = "#D7263D"
    parts = [
        part("Chassis", "bevel_box", (2.0, 0.5, 0.8), (-0.1, y0 + 0.5, 0), red, radius=0.04, ch=[
            part("Cab", "bevel_box", (0.5, 0.4, 0.8), (0.75, 0.42, 0), red, radius=0.05),
            part("CabGlass", "box", (0.02, 0.25, 0.7), (1.0, 0.47, 0), "#7FB8E0"),
            part("CabWindow", "box", (0.3, 0.2, 0.02), (0.75, 0.47, -0.4), "#7FB8E0"),
            part("Bumper", "bevel_box", (0.08, 0.12, 0.84), (0.98, -0.2, 0), CHROME, radius=0.02),
            part("StripeW", "box", (2.01, 0.06, 0.81), (0, -0.05, 0), WHITE),
            hubcap_wheel("WheelFarF", 0.2, 0.14, (0.65, -0.3, 0.36)), hubcap_wheel("WheelFarB", 0.2, 0.14, (-0.6, -0.3, 0.36))]),
        hubcap_wheel("WheelNearF", 0.2, 0.14, (0.55, y0 + 0.2, -0.36)),
        hubcap_wheel("WheelNearB", 0.2, 0.14, (-0.7, y0 + 0.2, -0.36)),
        part("Ladder", "box", (1.5, 0.04, 0.06), (-0.3, y0 + 0.86, -0.2), "#C7CED6", (0, 0, 6), ch=[
            part("LadderRail2", "box", (1.5, 0.04, 0.06), (0, 0, 0.4), "#C7CED6")] + [
            part("LRung%d" % i, "box", (0.03, 0.03, 0.4), (-0.7 + i * 0.2, 0, 0.2), "#C7CED6") for i in range(8)]),
        part("Siren", "capsule", (0.1, 0.4, 0.1), (0.75, y0 + 1.2, 0), "#2D6CDF", (90, 0, 0)),
        part("Reel", "cylinder", (0.3, 0.12, 0.3), (-0.5, y0 + 0.5, -0.44), "#F2C14E", (-90, 0, 0), ch=[
            part("Hose", "torus", (0.28, 0.12, 0.28), (0, 0, 0), "#E8E0C8")]),
        part("LockerA", "bevel_box", (0.35, 0.3, 0.02), (0.05, y0 + 0.52, -0.41), "#B01E30", radius=0.01),
        part("LockerB", "bevel_box", (0.25, 0.3, 0.02), (-0.95, y0 + 0.52, -0.41), "#B01E30", radius=0.01),
    ]
    st = [screw((0.55, y0 + 0.2, -0.44), "front", slide="WheelNearF", start=(0, 0, -0.6)),
          screw((-0.7, y0 + 0.2, -0.44), "front", slide="WheelNearB", start=(0, 0, -0.6)),
          screw((-0.9, y0 + 0.9, -0.2), slide="Ladder", start=(0, 0.6, 0)), screw((0.3, y0 + 0.95, 0.2)),
          screw((0.75, y0 + 1.25, 0), slide="Siren", start=(0, 0.5, 0)),
          screw((-0.5, y0 + 0.5, -0.51), "front", slide="Reel", start=(0, 0, -0.5)),
          screw((0.05, y0 + 0.52, -0.425), "front", slide="LockerA", start=(0, 0, -0.4)),
          screw((-0.95, y0 + 0.52, -0.425), "front", slide="LockerB", start=(0, 0, -0.4)),
          screw((1.02, y0 + 0.3, 0.0), "right")]
    return product("fire_truck", "#D6ECF8", "#B4B8BE", 2.2, parts, st)


def rocking_horse():
    y0 = -0.7
    arc = circle(0, 1.6, 1.6, 20, math.radians(250), math.radians(290))
    rocker = [(x, y) for x, y in arc] + [(x * 0.95, y + 0.08) for x, y in reversed(arc)]
    brown = "#A0522D"
    parts = [
        part("Rockers", "extrude", (1.1, 0.16, 0.06), (0, y0 + 0.08, -0.2), PINE, outline=rocker, ch=[
            part("Rocker2", "extrude", (1.1, 0.16, 0.06), (0, 0, 0.4), PINE, outline=rocker),
            part("SlatA", "box", (0.08, 0.04, 0.46), (-0.3, 0.05, 0.2), PINE), part("SlatB", "box", (0.08, 0.04, 0.46), (0.3, 0.05, 0.2), PINE),
            part("StandA", "box", (0.06, 0.36, 0.06), (-0.25, 0.25, 0.2), PINE), part("StandB", "box", (0.06, 0.36, 0.06), (0.25, 0.25, 0.2), PINE)]),
        part("Horse", "capsule", (0.3, 0.8, 0.3), (0, y0 + 0.65, 0), brown, (0, 0, 90), ch=[
            part("LegFL", "cylinder", (0.07, 0.3, 0.07), (-0.12, -0.28, -0.1), brown, (0, 0, -90)),
            part("LegFR", "cylinder", (0.07, 0.3, 0.07), (-0.12, -0.28, 0.1), brown, (0, 0, -90)),
            part("LegBL", "cylinder", (0.07, 0.3, 0.07), (-0.12, 0.28, -0.1), brown, (0, 0, -90)),
            part("LegBR", "cylinder", (0.07, 0.3, 0.07), (-0.12, 0.28, 0.1), brown, (0, 0, -90))]),
        part("Head", "capsule", (0.16, 0.42, 0.18), (0.42, y0 + 0.9, 0), brown, (0, 0, -25), ch=[
            part("Snout", "capsule", (0.14, 0.32, 0.15), (0.07, 0.2, 0), brown, (0, 0, -65)),
            part("Nose", "sphere", (0.1, 0.1, 0.14), (0.2, 0.15, 0), "#6B3410"),
            part("EarL", "cone", (0.05, 0.1, 0.04), (-0.03, 0.24, -0.05), brown),
            part("EarR", "cone", (0.05, 0.1, 0.04), (-0.03, 0.24, 0.05), brown),
            part("EyeL", "sphere", (0.04, 0.04, 0.02), (0.04, 0.16, -0.085), BLACK),
            part("EyeR", "sphere", (0.04, 0.04, 0.02), (0.04, 0.16, 0.085), BLACK)]),
        part("Mane", "bevel_box", (0.06, 0.4, 0.05), (0.34, y0 + 0.94, 0), BLACK, (0, 0, -25), radius=0.02),
        part("Saddle", "rounded_box", (0.3, 0.06, 0.34), (-0.02, y0 + 0.8, 0), "#D83A3A", radius=0.02),
        part("Tail", "cone", (0.1, 0.3, 0.1), (-0.5, y0 + 0.6, 0), BLACK, (0, 0, -150)),
        part("Handles", "cylinder", (0.03, 0.34, 0.03), (0.4, y0 + 0.95, 0), "#F2C14E", (90, 0, 0)),
    ]
    st = [screw((-0.25, y0 + 0.48, -0.21), "front", slide="Horse", start=(0, 0.5, 0)), screw((0.25, y0 + 0.48, -0.21), "front"),
          screw((0.44, y0 + 0.86, -0.09), "front", slide="Head", start=(0.3, 0.3, 0)),
          screw((0.26, y0 + 1.12, 0), slide="Mane", start=(0, 0.4, 0)),
          screw((-0.02, y0 + 0.83, 0), slide="Saddle", start=(0, 0.4, 0)),
          screw((-0.46, y0 + 0.62, 0.0), "left", slide="Tail", start=(-0.4, 0, 0)),
          screw((0.4, y0 + 0.95, -0.18), "front", slide="Handles", start=(0, 0, -0.4))]
    return product("rocking_horse", "#FBE3E8", "#E0CDB8", 1.6, parts, st)


def gazebo():
    y0 = -1.0
    parts = [
        part("Deck", "cylinder", (1.8, 0.12, 1.8), (0, y0 + 0.06, 0), "#B98A5B", ch=[
            part("Step", "bevel_box", (0.5, 0.06, 0.2), (0, -0.03, -0.95), "#A07A4B", radius=0.01)]),
    ]
    st = []
    for i, a in enumerate((45, 135, 225, 315)):
        x, z = 0.7 * math.cos(math.radians(a)), 0.7 * math.sin(math.radians(a))
        name = "Pillar%d" % i
        parts.append(part(name, "cylinder", (0.1, 1.2, 0.1), (x, y0 + 0.72, z), WHITE, ch=[
            part(name + "Foot", "bevel_box", (0.16, 0.06, 0.16), (0, -0.57, 0), WHITE, radius=0.01)]))
        st.append(screw((x + 0.1 * math.cos(math.radians(a)), y0 + 0.12, z + 0.1 * math.sin(math.radians(a))), slide=name, start=(0, 1.0, 0)))
    parts.append(part("Roof", "lathe", (2.0, 0.6, 2.0), (0, y0 + 1.6, 0), "#3C7A5A", profile=[(1.0, 0), (0.9, 0.05), (0.5, 0.3), (0.05, 0.6), (0, 0.6)], ch=[
        part("Eave", "cylinder", (1.5, 0.08, 1.5), (0, -0.28, 0), WHITE)]))
    parts.append(part("Finial", "lathe", (0.14, 0.3, 0.14), (0, y0 + 2.05, 0), "#F2C14E", profile=[(0.04, 0), (0.07, 0.1), (0.02, 0.2), (0.05, 0.25), (0, 0.3)]))
    parts.append(part("Bench", "bevel_box", (0.8, 0.06, 0.24), (0, y0 + 0.42, 0.5), PINE, radius=0.01, ch=[
        part("BenchLegL", "box", (0.05, 0.3, 0.2), (-0.33, -0.17, 0), PINE), part("BenchLegR", "box", (0.05, 0.3, 0.2), (0.33, -0.17, 0), PINE)]))
    st += [screw((0.0, y0 + 1.6, -0.65), slide="Roof", start=(0, 0.8, 0)), screw((0.0, y0 + 1.6, 0.65)),
           screw((0, y0 + 2.2, 0), slide="Finial", start=(0, 0.5, 0)),
           screw((-0.3, y0 + 0.45, 0.5), slide="Bench", start=(0, 0.5, 0)), screw((0.3, y0 + 0.45, 0.5))]
    return product("gazebo", "#CFEAF7", "#8FC06B", 2.2, parts, st)


def steam_train():
    y0 = -0.6
    green, black = "#2E7D4F", "#222222"
    parts = [
        part("Boiler", "cylinder", (0.56, 1.3, 0.56), (0.2, y0 + 0.62, 0), green, (0, 0, 90), ch=[
            part("Smokebox", "cylinder", (0.58, 0.2, 0.58), (0, -0.62, 0), black),
            part("BandA", "cylinder", (0.58, 0.04, 0.58), (0, -0.2, 0), "#C8A24A"),
            part("BandB", "cylinder", (0.58, 0.04, 0.58), (0, 0.25, 0), "#C8A24A"),
            group("Level", (0, 0, 0), (0, 0, -90), [
                part("Frame", "box", (1.9, 0.12, 0.6), (-0.3, -0.33, 0), black),
                part("Cab", "bevel_box", (0.55, 0.9, 0.66), (-0.95, 0.05, 0), green, radius=0.02),
                part("CabWindow", "box", (0.2, 0.3, 0.67), (-0.95, 0.25, 0), "#F4E8C1"),
                hubcap_wheel("FarA", 0.16, 0.08, (0.45, -0.46, 0.3)), hubcap_wheel("FarB", 0.16, 0.08, (0.0, -0.46, 0.3)),
                hubcap_wheel("FarC", 0.16, 0.08, (-0.5, -0.46, 0.3))])]),
        part("Chimney", "lathe", (0.22, 0.34, 0.22), (0.75, y0 + 1.05, 0), black, profile=[(0.07, 0), (0.08, 0.22), (0.11, 0.34)]),
        part("Dome", "lathe", (0.2, 0.12, 0.2), (0.3, y0 + 0.93, 0), "#C8A24A", profile=[(0.1, 0), (0.09, 0.06), (0.05, 0.1), (0, 0.12)]),
        part("CabRoof", "bevel_box", (0.68, 0.05, 0.76), (-0.75, y0 + 1.145, 0), black, radius=0.01),
    ]
    st = [screw((0.75, y0 + 1.16, 0.0), slide="Chimney", start=(0, 0.5, 0)),
          screw((0.3, y0 + 1.03, 0), slide="Dome", start=(0, 0.4, 0)),
          screw((-0.95, y0 + 1.17, -0.25), slide="CabRoof", start=(0, 0.5, 0)), screw((-0.55, y0 + 1.17, 0.25))]
    for i, x in enumerate((0.65, 0.2, -0.3)):
        name = "Wheel%d" % i
        parts.append(hubcap_wheel(name, 0.16, 0.08, (x, y0 + 0.16, -0.3)))
        st.append(screw((x, y0 + 0.16, -0.35), "front", slide=name, start=(0, 0, -0.5)))
    parts.append(part("Catcher", "wedge", (0.56, 0.2, 0.3), (1.02, y0 + 0.12, 0), "#D83A3A", (0, 90, 0)))
    parts.append(part("Lamp", "cylinder", (0.12, 0.08, 0.12), (0.96, y0 + 0.8, 0), "#FFF2A8", (0, 0, 90)))
    parts.append(part("Bell", "lathe", (0.1, 0.1, 0.1), (0.05, y0 + 0.95, 0), "#C8A24A", profile=[(0.05, 0), (0.03, 0.06), (0, 0.1)]))
    st += [screw((1.02, y0 + 0.1, 0.0), "right", slide="Catcher", start=(0.5, 0, 0)),
           screw((1.0, y0 + 0.8, 0.0), "right", slide="Lamp", start=(0.4, 0, 0)),
           screw((0.05, y0 + 1.05, 0.0), slide="Bell", start=(0, 0.4, 0))]
    return product("steam_train", "#F6E3C8", "#B7A98E", 2.2, parts, st)


def arcade_cabinet():
    y0 = -1.0
    side = [(0, 0), (0.7, 0), (0.7, 1.2), (0.55, 1.35), (0.65, 1.9), (0.1, 2.0), (0.05, 1.8), (0.2, 1.3), (0, 1.1)]
    purple = "#5B2C83"
    parts = [
        part("Cabinet", "bevel_box", (0.8, 1.9, 0.6), (0, y0 + 0.95, 0.1), purple, radius=0.02, ch=[
            part("SideL", "extrude", (0.7, 2.0, 0.03), (-0.415, 0.05, -0.05), "#2B1440", (0, 90, 0), outline=side),
            part("SideR", "extrude", (0.7, 2.0, 0.03), (0.415, 0.05, -0.05), "#2B1440", (0, 90, 0), outline=side),
            part("Kick", "box", (0.8, 0.3, 0.02), (0, -0.8, -0.31), BLACK)]),
        part("Marquee", "bevel_box", (0.76, 0.2, 0.03), (0, y0 + 1.85, -0.22), "#FFD23F", radius=0.01),
        part("Screen", "bevel_box", (0.62, 0.5, 0.03), (0, y0 + 1.5, -0.22), "#1E2A4A", (-10, 0, 0), radius=0.01, ch=[
            part("Pixels", "box", (0.3, 0.06, 0.01), (0, 0.1, -0.02), "#7CF2A0")]),
        part("Controls", "bevel_box", (0.78, 0.06, 0.3), (0, y0 + 1.12, -0.32), "#2B1440", (12, 0, 0), radius=0.01, ch=[
            part("Stick", "cylinder", (0.02, 0.1, 0.02), (-0.2, 0.07, 0), BLACK), part("Ball", "sphere", (0.06, 0.06, 0.06), (-0.2, 0.13, 0), "#E53935"),
            part("BtnA", "cylinder", (0.06, 0.03, 0.06), (0.1, 0.04, 0), "#4A90D9"), part("BtnB", "cylinder", (0.06, 0.03, 0.06), (0.22, 0.04, 0.03), "#F2C14E")]),
        part("CoinDoor", "bevel_box", (0.24, 0.3, 0.02), (0, y0 + 0.6, -0.21), "#9AA3AD", radius=0.01, ch=[
            part("SlotA", "box", (0.02, 0.08, 0.01), (-0.05, 0.05, -0.012), "#E53935"), part("SlotB", "box", (0.02, 0.08, 0.01), (0.05, 0.05, -0.012), "#E53935")]),
    ]
    st = [screw((-0.3, y0 + 1.85, -0.24), "front", slide="Marquee", start=(0, 0.4, -0.3)), screw((0.3, y0 + 1.85, -0.24), "front"),
          screw((-0.28, y0 + 1.5, -0.24), "front", slide="Screen", start=(0, 0, -0.5)), screw((0.28, y0 + 1.5, -0.24), "front"),
          screw((-0.33, y0 + 1.17, -0.38), slide="Controls", start=(0, 0.3, -0.4)), screw((0.33, y0 + 1.17, -0.38)),
          screw((-0.08, y0 + 0.5, -0.222), "front", slide="CoinDoor", start=(0, 0, -0.4)), screw((0.08, y0 + 0.5, -0.222), "front")]
    return product("arcade_cabinet", "#241A3A", "#4A3A66", 2.0, parts, st, offset=(0.2, -1.0, 1.0))


ALL = [bunk_bed, delivery_van, lighthouse, helicopter, drum_kit, washing_machine, cottage, fire_truck, rocking_horse, gazebo, steam_train, arcade_cabinet]
