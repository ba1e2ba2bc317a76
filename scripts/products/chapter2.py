# Chapter 2: bigger products of 5 to 7 screws.
import math

from lib import group, part, product, screw, tube, wheel

WOOD, DARK_WOOD, PINE = "#C98A4B", "#7A4A24", "#E3B878"
STEEL, CHROME, BLACK, WHITE = "#9AA3AD", "#D5D9DE", "#2A2A2A", "#F4F4F4"


def circle(cx, cy, r, n=16, a0=0.0, a1=2 * math.pi):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]


def bicycle():
    R, hub_y = 0.33, -0.2
    rear, front, bb = (-0.55, hub_y), (0.55, hub_y), (0.0, hub_y)
    seat_top, head_top, head_bot = (-0.12, 0.3), (0.4, 0.32), (0.43, 0.18)
    red = "#D7263D"
    frame = [tube("SeatTube", bb, seat_top, 0.025, red), tube("TopTube", (-0.11, 0.26), (0.4, 0.28), 0.022, red),
             tube("DownTube", bb, head_bot, 0.027, red), tube("ChainStay", bb, rear, 0.018, red, z=0.02),
             tube("SeatStay", (-0.11, 0.24), rear, 0.016, red, z=0.02), tube("Fork", head_bot, front, 0.02, CHROME),
             tube("HeadTube", head_bot, head_top, 0.03, red), tube("SeatPost", seat_top, (-0.14, 0.38), 0.015, CHROME),
             tube("Stem", head_top, (0.38, 0.42), 0.015, CHROME)]
    def bike_wheel(name, c):
        tyre = [(R - 0.03 + 0.03 * math.cos(a), 0.03 * math.sin(a)) for a in (k * math.pi / 5 for k in range(11))]
        return part(name, "lathe", (2 * R, 0.06, 2 * R), (c[0], c[1], 0), BLACK, (90, 0, 0), profile=tyre, ch=[
            part(name + "Rim", "lathe", (2 * R * 0.84, 0.03, 2 * R * 0.84), (0, 0, 0), CHROME, profile=[(0.9, -1), (1, -1), (1, 1), (0.9, 1), (0.9, -1)]),
            part(name + "Hub", "cylinder", (0.06, 0.07, 0.06), (0, 0, 0), CHROME)] + [
            part(name + "Spoke%d" % i, "box", (0.006, 0.004, 2 * R * 0.86), (0, 0, 0), CHROME, (0, a, 0)) for i, a in enumerate((0, 30, 60, 90, 120, 150))])
    parts = [
        part("Frame", "sphere", (0.07, 0.07, 0.07), (bb[0], bb[1], 0), STEEL, ch=[
            group("Tubes", (-bb[0], -bb[1], 0), ch=frame)]),
        bike_wheel("WheelBack", rear), bike_wheel("WheelFront", front),
        part("Saddle", "capsule", (0.09, 0.24, 0.07), (-0.12, 0.4, 0), BLACK, (0, 0, 90)),
        part("Handlebar", "cylinder", (0.03, 0.36, 0.03), (0.38, 0.43, 0), BLACK, (90, 0, 0), ch=[
            part("GripL", "cylinder", (0.04, 0.08, 0.04), (0, 0.15, 0), "#444444"), part("GripR", "cylinder", (0.04, 0.08, 0.04), (0, -0.15, 0), "#444444")]),
        part("Crank", "cylinder", (0.16, 0.02, 0.16), (0, hub_y, -0.05), CHROME, (90, 0, 0), ch=[
            part("Pedal", "box", (0.1, 0.02, 0.04), (0.06, -0.02, -0.09), BLACK)]),
    ]
    st = [screw((rear[0], rear[1], -0.035), "front", slide="WheelBack", start=(0, 0, -0.6)),
          screw((front[0], front[1], -0.035), "front", slide="WheelFront", start=(0, 0, -0.6)),
          screw((-0.12, 0.435, 0), slide="Saddle", start=(0, 0.5, 0)),
          screw((0.38, 0.445, 0), slide="Handlebar", start=(0, 0.5, 0)),
          screw((0, hub_y, -0.06), "front", slide="Crank", start=(0, 0, -0.5)),
          screw((0.15, 0.0, -0.03), "front")]
    return product("bicycle", "#CDEBF7", "#BFD9A8", 1.4, parts, st, offset=(0.2, -0.9, 1.0))


def dog_house():
    house = [(-0.4, 0), (0.4, 0), (0.4, 0.45), (0, 0.75), (-0.4, 0.45)]
    door = [(-0.14, 0), (0.14, 0)] + circle(0, 0.22, 0.14, 10, 0, math.pi)
    y0 = -0.42
    parts = [
        part("House", "extrude", (0.8, 0.75, 0.9), (0, y0 + 0.375, 0), "#E8A85C", outline=house, ch=[
            part("Door", "extrude", (0.28, 0.36, 0.02), (0, -0.195, -0.451), "#4A2E1A", outline=door),
            part("Floor", "bevel_box", (0.9, 0.06, 1.0), (0, -0.39, 0), DARK_WOOD, radius=0.02)]),
        part("RoofL", "bevel_box", (0.56, 0.05, 1.04), (-0.215, y0 + 0.62, 0), "#B33A3A", (0, 0, 36.9), radius=0.015),
        part("RoofR", "bevel_box", (0.56, 0.05, 1.04), (0.215, y0 + 0.62, 0), "#B33A3A", (0, 0, -36.9), radius=0.015),
        part("NamePlate", "bevel_box", (0.26, 0.08, 0.02), (0, y0 + 0.52, -0.46), PINE, radius=0.008, ch=[
            part("Bone", "capsule", (0.03, 0.16, 0.01), (0, 0, -0.011), WHITE, (0, 0, 90))]),
        part("Bowl", "lathe", (0.22, 0.07, 0.22), (0.32, y0 + 0.035 - 0.03 + 0.0, -0.68), "#3F7FBF", profile=[(0.08, 0), (0.11, 0.07)]),
    ]
    ry = y0 + 0.62 + 0.03
    st = [screw((-0.22, ry, -0.3), slide="RoofL", start=(-0.4, 0.5, 0)), screw((-0.22, ry, 0.3)),
          screw((0.22, ry, -0.3), slide="RoofR", start=(0.4, 0.5, 0)), screw((0.22, ry, 0.3)),
          screw((0, y0 + 0.52, -0.47), "front", slide="NamePlate", start=(0, 0, -0.5)),
          screw((0.32, y0 + 0.01, -0.68), slide="Bowl", start=(0.3, 0.3, -0.2))]
    return product("dog_house", "#D7EEF7", "#9CCB7A", 1.3, parts, st)


def robot_toy():
    blue, grey = "#4A90D9", "#C7CED6"
    parts = [
        part("Torso", "bevel_box", (0.5, 0.5, 0.34), (0, 0.0, 0), blue, radius=0.04, ch=[
            part("Chest", "bevel_box", (0.3, 0.2, 0.02), (0, 0.05, -0.17), grey, radius=0.01),
            part("LegL", "bevel_box", (0.16, 0.36, 0.2), (-0.13, -0.43, 0), grey, radius=0.02),
            part("LegR", "bevel_box", (0.16, 0.36, 0.2), (0.13, -0.43, 0), grey, radius=0.02),
            part("FootL", "bevel_box", (0.2, 0.08, 0.28), (-0.13, -0.64, -0.03), blue, radius=0.02),
            part("FootR", "bevel_box", (0.2, 0.08, 0.28), (0.13, -0.64, -0.03), blue, radius=0.02)]),
        part("Head", "bevel_box", (0.36, 0.28, 0.3), (0, 0.4, 0), grey, radius=0.04, ch=[
            part("EyeL", "cylinder", (0.08, 0.02, 0.08), (-0.08, 0.02, -0.15), "#FFD23F", (-90, 0, 0)),
            part("EyeR", "cylinder", (0.08, 0.02, 0.08), (0.08, 0.02, -0.15), "#FFD23F", (-90, 0, 0)),
            part("Mouth", "box", (0.16, 0.03, 0.02), (0, -0.07, -0.15), BLACK),
            part("Neck", "cylinder", (0.12, 0.1, 0.12), (0, -0.16, 0), STEEL)]),
        part("ArmL", "capsule", (0.12, 0.46, 0.12), (-0.33, -0.02, 0), blue, (0, 0, -8), ch=[
            part("HandL", "torus", (0.14, 0.05, 0.14), (0, -0.26, 0), grey, (90, 0, 0))]),
        part("ArmR", "capsule", (0.12, 0.46, 0.12), (0.33, -0.02, 0), blue, (0, 0, 8), ch=[
            part("HandR", "torus", (0.14, 0.05, 0.14), (0, -0.26, 0), grey, (90, 0, 0))]),
        part("Antenna", "cylinder", (0.02, 0.16, 0.02), (0, 0.62, 0), STEEL, ch=[
            part("Ball", "sphere", (0.06, 0.06, 0.06), (0, 0.09, 0), "#E53935")]),
        part("Panel", "cylinder", (0.1, 0.02, 0.1), (0, -0.12, -0.17), "#E53935", (-90, 0, 0)),
    ]
    st = [screw((0, 0.54, 0.08), slide="Head", start=(0, 0.6, 0)),
          screw((-0.34, 0.12, 0), "left", slide="ArmL", start=(-0.5, 0, 0)),
          screw((0.34, 0.12, 0), "right", slide="ArmR", start=(0.5, 0, 0)),
          screw((0, 0.7, 0), slide="Antenna", start=(0, 0.4, 0)),
          screw((0, -0.12, -0.181), "front", slide="Panel", start=(0, 0, -0.4)),
          screw((-0.1, 0.05, -0.181), "front")]
    return product("robot_toy", "#E4E9F5", "#C9D1DE", 1.4, parts, st, offset=(0.2, -0.9, 1.0))


def office_chair():
    black, mesh = "#303338", "#4B6C8F"
    y0 = -0.6
    legs = [part("Leg%d" % i, "bevel_box", (0.32, 0.04, 0.06), (0.16 * math.cos(math.radians(a)), 0, 0.16 * math.sin(math.radians(a))), black, (0, -a, 0), radius=0.01, ch=[
            part("Caster%d" % i, "sphere", (0.07, 0.07, 0.07), (0.16, -0.04, 0), BLACK)]) for i, a in enumerate(range(90, 450, 72))]
    parts = [
        part("Base", "cylinder", (0.08, 0.5, 0.08), (0, y0 + 0.33, 0), CHROME, ch=[
            group("Star", (0, -0.2, 0), ch=legs), part("Lift", "cylinder", (0.1, 0.16, 0.1), (0, -0.1, 0), black)]),
        part("Seat", "rounded_box", (0.56, 0.1, 0.52), (0, y0 + 0.63, 0), mesh, radius=0.04, ch=[
            part("SeatPlate", "box", (0.3, 0.04, 0.3), (0, -0.07, 0), black)]),
        part("Back", "rounded_box", (0.5, 0.56, 0.08), (0, y0 + 1.02, 0.24), mesh, (-8, 0, 0), radius=0.04, ch=[
            part("Spine", "box", (0.08, 0.4, 0.04), (0, -0.3, 0.05), black)]),
        part("ArmL", "bevel_box", (0.06, 0.24, 0.36), (-0.3, y0 + 0.78, 0.0), black, radius=0.015, ch=[
            part("PadL", "rounded_box", (0.08, 0.04, 0.3), (0, 0.13, 0), BLACK, radius=0.015)]),
        part("ArmR", "bevel_box", (0.06, 0.24, 0.36), (0.3, y0 + 0.78, 0.0), black, radius=0.015, ch=[
            part("PadR", "rounded_box", (0.08, 0.04, 0.3), (0, 0.13, 0), BLACK, radius=0.015)]),
    ]
    st = [screw((-0.12, y0 + 0.68, -0.12), slide="Seat", start=(0, 0.5, 0)), screw((0.12, y0 + 0.68, -0.12)),
          screw((0, y0 + 0.9, 0.195), "front", slide="Back", start=(0, 0.3, 0.5)),
          screw((-0.3, y0 + 0.92, -0.1), slide="ArmL", start=(-0.5, 0.2, 0)),
          screw((0.3, y0 + 0.92, -0.1), slide="ArmR", start=(0.5, 0.2, 0)),
          screw((0, y0 + 1.15, 0.2), "front")]
    return product("office_chair", "#E2ECF2", "#B7C4CC", 1.3, parts, st)


def tractor():
    green, yellow = "#3C9A3F", "#F2C14E"
    y0 = -0.5
    def big(name, x, z, r, w):
        return part(name, "torus", (2 * r, w, 2 * r), (x, y0 + r, z), BLACK, (90, 0, 0), ch=[
            part(name + "Rim", "cylinder", (1.2 * r, w * 0.9, 1.2 * r), (0, 0, 0), yellow)])
    def local(n):
        n["position"] = [round(n["position"][0] - 0.05, 4), round(n["position"][1] - (y0 + 0.48), 4), n["position"][2]]
        return n
    parts = [
        part("Body", "bevel_box", (0.9, 0.3, 0.4), (0.05, y0 + 0.48, 0), green, radius=0.03, ch=[
            part("Grille", "box", (0.02, 0.22, 0.3), (0.46, 0, 0), "#333333"),
            part("Cabin", "bevel_box", (0.4, 0.42, 0.46), (-0.25, 0.36, 0), green, radius=0.03),
            part("Glass", "box", (0.34, 0.3, 0.47), (-0.25, 0.38, 0), "#A9D8F0"),
            part("Axle", "cylinder", (0.08, 0.82, 0.08), (-0.45, -0.18, 0), BLACK, (90, 0, 0)),
            part("AxleF", "cylinder", (0.06, 0.7, 0.06), (0.3, -0.31, 0), BLACK, (90, 0, 0)),
            local(big("WheelBackFar", -0.4, 0.36, 0.3, 0.16)), local(big("WheelFrontFar", 0.35, 0.3, 0.17, 0.1))]),
        big("WheelBack", -0.4, -0.36, 0.3, 0.16),
        big("WheelFront", 0.35, -0.3, 0.17, 0.1),
        part("Roof", "bevel_box", (0.5, 0.04, 0.56), (-0.2, y0 + 1.07, 0), yellow, radius=0.01),
        part("Exhaust", "cylinder", (0.05, 0.36, 0.05), (0.3, y0 + 0.8, 0.1), "#555555", ch=[
            part("Cap", "cylinder", (0.07, 0.03, 0.07), (0, 0.18, 0), BLACK)]),
        part("Hitch", "bevel_box", (0.12, 0.08, 0.2), (-0.5, y0 + 0.32, 0), "#555555", radius=0.01),
    ]
    st = [screw((-0.4, y0 + 0.3, -0.44), "front", slide="WheelBack", start=(0, 0, -0.6)),
          screw((0.35, y0 + 0.17, -0.35), "front", slide="WheelFront", start=(0, 0, -0.5)),
          screw((-0.4, y0 + 1.09, -0.2), slide="Roof", start=(0, 0.5, 0)), screw((0.0, y0 + 1.09, 0.2)),
          screw((0.3, y0 + 0.98, 0.1), slide="Exhaust", start=(0, 0.5, 0)),
          screw((-0.5, y0 + 0.36, -0.05), slide="Hitch", start=(-0.5, 0, 0)),
          screw((0.3, y0 + 0.63, -0.1))]
    return product("tractor", "#D6EDF9", "#C4B27E", 1.5, parts, st)


def speaker():
    y0 = -0.55
    def cone(name, d, y, depth=0.03):
        return part(name, "lathe", (d, depth, d), (0, y, -0.2), "#2B2B2B", (-90, 0, 0), profile=[(d * 0.5, 0), (d * 0.45, depth * 0.3), (d * 0.15, depth), (0, depth)], ch=[
            part(name + "Ring", "torus", (d * 1.05, 0.03, d * 1.05), (0, 0.0, 0), CHROME),
            part(name + "Cap", "sphere", (d * 0.25, d * 0.1, d * 0.25), (0, -0.01, 0), "#444444")])
    parts = [
        part("Cabinet", "bevel_box", (0.6, 1.0, 0.4), (0, y0 + 0.5 + 0.04, 0), "#5A3B26", radius=0.025, ch=[
            part("Front", "box", (0.56, 0.96, 0.01), (0, 0, -0.2), "#1E1E1E"),
            part("Plinth", "bevel_box", (0.62, 0.04, 0.42), (0, -0.52, 0), BLACK, radius=0.01)]),
        cone("Woofer", 0.42, y0 + 0.3),
        cone("Tweeter", 0.16, y0 + 0.78, 0.02),
        part("Handle", "torus", (0.28, 0.05, 0.24), (0, y0 + 1.04, 0), CHROME, (90, 0, 0)),
    ]
    st = [screw((-0.17, y0 + 0.47, -0.205), "front", slide="Woofer", start=(0, 0, -0.5)),
          screw((0.17, y0 + 0.13, -0.205), "front"),
          screw((0, y0 + 0.88, -0.205), "front", slide="Tweeter", start=(0, 0, -0.5)),
          screw((-0.11, y0 + 1.045, 0), slide="Handle", start=(0, 0.4, 0)), screw((0.11, y0 + 1.045, 0))]
    return product("speaker", "#EFE3F7", "#C9BFD6", 1.2, parts, st, offset=(0.2, -0.9, 0.9))


def windmill():
    y0 = -0.75
    tower = [(0.36, 0), (0.3, 0.5), (0.24, 1.0)]
    sails = []
    for i, a in enumerate((45, 135, 225, 315)):
        r = math.radians(a)
        sails.append(part("Sail%d" % i, "box", (0.14, 0.5, 0.01), (0.3 * math.sin(r), 0.3 * math.cos(r), 0), "#F2EEE3", (0, 0, -a), ch=[
            part("Spar%d" % i, "box", (0.025, 0.6, 0.02), (-0.06, -0.05, -0.01), DARK_WOOD)]))
    parts = [
        part("Tower", "lathe", (0.72, 1.0, 0.72), (0, y0 + 0.5, 0), "#F4EBDD", profile=tower, ch=[
            part("Door", "extrude", (0.16, 0.24, 0.02), (0, -0.38, -0.34), DARK_WOOD, (-11.3, 0, 0), outline=[(-1, 0), (1, 0)] + circle(0, 1, 1, 8, 0, math.pi)),
            part("Band", "cylinder", (0.64, 0.04, 0.64), (0, 0.02, 0), "#B5651D")]),
        part("Cap", "lathe", (0.54, 0.3, 0.54), (0, y0 + 1.13, 0), "#8B3A2B", profile=[(0.27, 0), (0.24, 0.12), (0.12, 0.25), (0, 0.3)]),
        part("Sails", "cylinder", (0.1, 0.1, 0.1), (0, y0 + 1.12, -0.33), DARK_WOOD, (-90, 0, 0), ch=[
            group("SailRing", (0, 0.06, 0), (90, 0, 0), sails)]),
        part("Window", "bevel_box", (0.12, 0.14, 0.02), (0, y0 + 0.7, -0.28), "#A9D8F0", (-6.8, 0, 0), radius=0.01),
        part("Balcony", "torus", (0.72, 0.05, 0.72), (0, y0 + 0.97, 0), DARK_WOOD),
    ]
    st = [screw((0, y0 + 1.28, 0), slide="Cap", start=(0, 0.6, 0)),
          screw((0, y0 + 1.12, -0.38), "front", slide="Sails", start=(0, 0, -0.6)),
          screw((0, y0 + 0.7, -0.29), "front", slide="Window", start=(0, 0, -0.4)),
          screw((0.29, y0 + 0.985, 0.0), slide="Balcony", start=(0, 0.5, 0)), screw((-0.29, y0 + 0.985, 0.0)),
          screw((0, y0 + 0.26, -0.34), "front")]
    return product("windmill", "#FCE6C8", "#A8CF7E", 1.6, parts, st, offset=(0.2, -0.9, 1.0))


def sailboat():
    hull = [(-0.62, 0.12), (0.62, 0.12), (0.5, -0.05), (0.3, -0.14), (-0.45, -0.14), (-0.6, -0.02)]
    y0 = -0.55
    parts = [
        part("Hull", "extrude", (1.24, 0.26, 0.36), (0, y0 + 0.2, 0), WHITE, outline=hull, ch=[
            part("Stripe", "extrude", (1.25, 0.05, 0.365), (0, 0.05, 0), "#1F5AA6", outline=[(-1, 0), (1, 0), (1, 1), (-1, 1)]),
            part("Deck", "box", (1.18, 0.02, 0.32), (0, 0.13, 0), PINE),
            part("Stand", "extrude", (0.9, 0.1, 0.3), (-0.05, -0.16, 0), DARK_WOOD, outline=[(-1, -1), (1, -1), (0.8, 1), (0.5, 0), (-0.5, 0), (-0.8, 1)])]),
        part("Mast", "cylinder", (0.04, 1.0, 0.04), (0.05, y0 + 0.83, 0), "#8B5A2B", ch=[
            part("Boom", "cylinder", (0.03, 0.5, 0.03), (-0.25, -0.36, 0), "#8B5A2B", (0, 0, 90))]),
        part("Mainsail", "extrude", (0.48, 0.82, 0.01), (-0.22, y0 + 0.9, 0), "#F7F1E1", outline=[(0, 0), (-1, 0), (0, 1)]),
        part("Jib", "extrude", (0.36, 0.7, 0.01), (0.24, y0 + 0.76, 0), "#F28C38", outline=[(0, 0), (1, 0), (0, 1)]),
        part("Flag", "extrude", (0.14, 0.08, 0.005), (0.13, y0 + 1.3, 0), "#E53935", outline=[(0, 0), (1, 0.5), (0, 1)]),
    ]
    st = [screw((0.05, y0 + 0.345, -0.1), slide="Mast", start=(0, 0.8, 0)),
          screw((-0.1, y0 + 0.9, -0.005), "front", slide="Mainsail", start=(-0.5, 0, 0)),
          screw((0.15, y0 + 0.7, -0.005), "front", slide="Jib", start=(0.5, 0, 0)),
          screw((0.13, y0 + 1.3, -0.003), "front", slide="Flag", start=(0, 0.3, 0)),
          screw((-0.4, y0 + 0.345, -0.1))]
    return product("sailboat", "#BFE6F7", "#7FC3E0", 1.4, parts, st, offset=(0.2, -0.9, 1.0))


def upright_piano():
    y0 = -0.55
    whites = [part("Key%d" % i, "box", (0.045, 0.025, 0.16), (-0.34 + i * 0.049, 0, 0), WHITE) for i in range(15)]
    blacks = [part("Sharp%d" % i, "box", (0.025, 0.03, 0.09), (-0.315 + i * 0.049, 0.02, 0.035), BLACK) for i in range(14) if i % 7 not in (2, 6)]
    parts = [
        part("Case", "bevel_box", (0.9, 1.0, 0.32), (0, y0 + 0.5, 0.1), "#2B1A12", radius=0.02, ch=[
            part("Toe", "bevel_box", (0.86, 0.08, 0.12), (0, -0.46, -0.2), "#2B1A12", radius=0.01),
            part("Panel", "bevel_box", (0.7, 0.3, 0.02), (0, -0.22, -0.16), "#3D261A", radius=0.01)]),
        part("Keyboard", "box", (0.8, 0.06, 0.2), (0, y0 + 0.58, -0.15), "#2B1A12", ch=[
            group("Keys", (0, 0.04, -0.01), ch=whites + blacks)]),
        part("Lid", "bevel_box", (0.94, 0.04, 0.36), (0, y0 + 1.02, 0.1), "#3D261A", radius=0.01),
        part("MusicStand", "bevel_box", (0.5, 0.18, 0.02), (0, y0 + 0.8, -0.07), "#3D261A", (-12, 0, 0), radius=0.005),
        part("Pedals", "box", (0.24, 0.03, 0.04), (0, y0 + 0.08, -0.14), "#C8A24A", ch=[
            part("PedalL", "box", (0.04, 0.02, 0.1), (-0.08, -0.02, -0.05), "#C8A24A"),
            part("PedalR", "box", (0.04, 0.02, 0.1), (0.08, -0.02, -0.05), "#C8A24A")]),
    ]
    st = [screw((-0.36, y0 + 0.61, -0.2), slide="Keyboard", start=(0, 0, -0.5)), screw((0.36, y0 + 0.61, -0.2)),
          screw((-0.35, y0 + 1.04, 0.1), slide="Lid", start=(0, 0.5, 0)), screw((0.35, y0 + 1.04, 0.1)),
          screw((0, y0 + 0.8, -0.085), "front", slide="MusicStand", start=(0, 0.3, -0.3)),
          screw((0, y0 + 0.08, -0.16), "front", slide="Pedals", start=(0, 0, -0.4))]
    return product("upright_piano", "#F4E4D4", "#C9A98A", 1.2, parts, st)


def retro_tv():
    y0 = -0.5
    legs = [part("Leg%d" % i, "cylinder", (0.03, 0.3, 0.03), (x, -0.33, z), BLACK, (z * 60, 0, -x * 40)) for i, (x, z) in enumerate(((-0.3, -0.15), (0.3, -0.15), (-0.3, 0.15), (0.3, 0.15)))]
    parts = [
        part("Set", "bevel_box", (0.8, 0.56, 0.46), (0, y0 + 0.6, 0), "#B5651D", radius=0.04, ch=[
            part("Screen", "rounded_box", (0.5, 0.42, 0.04), (-0.08, 0.0, -0.225), "#2F3B45", radius=0.05),
            part("Glare", "box", (0.16, 0.04, 0.005), (-0.18, 0.12, -0.247), "#5E7585", (0, 0, 20))] + legs),
        part("Antenna", "sphere", (0.12, 0.08, 0.12), (0, y0 + 0.92, 0.05), BLACK, ch=[
            part("RodL", "cylinder", (0.012, 0.4, 0.012), (-0.12, 0.18, 0), CHROME, (0, 0, 35)),
            part("RodR", "cylinder", (0.012, 0.4, 0.012), (0.12, 0.18, 0), CHROME, (0, 0, -35))]),
        part("Controls", "bevel_box", (0.16, 0.42, 0.02), (0.27, y0 + 0.6, -0.235), "#E8D5B0", radius=0.01, ch=[
            part("KnobA", "cylinder", (0.07, 0.03, 0.07), (0, 0.1, -0.02), BLACK, (-90, 0, 0)),
            part("KnobB", "cylinder", (0.07, 0.03, 0.07), (0, -0.02, -0.02), BLACK, (-90, 0, 0)),
            part("Grille", "box", (0.1, 0.08, 0.005), (0, -0.14, -0.012), "#6B4A2B")]),
        part("Back", "bevel_box", (0.5, 0.4, 0.08), (0, y0 + 0.6, 0.27), "#3A2A1A", radius=0.02),
    ]
    st = [screw((0, y0 + 0.97, 0.05), slide="Antenna", start=(0, 0.5, 0)),
          screw((0.27, y0 + 0.78, -0.246), "front", slide="Controls", start=(0.4, 0, -0.3)), screw((0.27, y0 + 0.42, -0.246), "front"),
          screw((-0.2, y0 + 0.88, 0.27), slide="Back", start=(0, 0, 0.5)), screw((0.2, y0 + 0.88, 0.27))]
    return product("retro_tv", "#F2E0C9", "#B8C9B0", 1.1, parts, st, lift=0.65)


def toy_plane():
    y0 = -0.35
    body = [(0.0, -0.75), (0.06, -0.7), (0.12, -0.4), (0.16, 0.0), (0.15, 0.3), (0.12, 0.45)]
    parts = [
        part("Fuselage", "lathe", (0.32, 1.2, 0.32), (0, y0 + 0.35, 0), "#F2C14E", (0, 0, -90), profile=body, ch=[
            part("Cockpit", "sphere", (0.2, 0.3, 0.2), (0, 0.05, 0), "#7CC6F2", (0, 0, 0)),
            part("Spinner", "lathe", (0.2, 0.12, 0.2), (0, 0.51, 0), "#E53935", profile=[(0.1, 0), (0.07, 0.07), (0, 0.12)]),
            part("Gear", "box", (0.03, 0.04, 0.4), (0.22, 0.2, 0), STEEL, (0, 0, 90)),
            part("WheelL", "cylinder", (0.14, 0.05, 0.14), (0.29, 0.22, -0.2), BLACK, (90, 0, 0)),
            part("WheelR", "cylinder", (0.14, 0.05, 0.14), (0.29, 0.22, 0.2), BLACK, (90, 0, 0))]),
        part("Wing", "bevel_box", (0.32, 0.04, 1.3), (0.05, y0 + 0.52, 0), "#E53935", radius=0.015),
        part("Tailplane", "bevel_box", (0.18, 0.03, 0.5), (-0.6, y0 + 0.4, 0), "#E53935", radius=0.01),
        part("Fin", "extrude", (0.2, 0.22, 0.025), (-0.62, y0 + 0.52, 0), "#E53935", outline=[(0, 0), (1, 0), (0.3, 1), (0, 1)]),
        part("Propeller", "box", (0.02, 0.5, 0.06), (0.77, y0 + 0.35, 0), DARK_WOOD),
        part("Struts", "box", (0.02, 0.14, 0.9), (0.05, y0 + 0.44, 0), STEEL),
    ]
    st = [screw((0.05, y0 + 0.54, -0.35), slide="Wing", start=(0, 0.6, 0)), screw((0.05, y0 + 0.54, 0.35)),
          screw((-0.6, y0 + 0.415, -0.15), slide="Tailplane", start=(-0.4, 0.3, 0)),
          screw((-0.66, y0 + 0.55, -0.013), "front", slide="Fin", start=(0, 0.4, 0)),
          screw((0.78, y0 + 0.35, 0), "right", slide="Propeller", start=(0.5, 0, 0)),
          screw((0.05, y0 + 0.44, -0.45), "front", slide="Struts", start=(0, -0.4, 0)),
          screw((-0.2, y0 + 0.45, 0.0))]
    return product("toy_plane", "#CFE9FA", "#D9E8C4", 1.5, parts, st)


def telescope():
    y0 = -0.6
    legs = [part("Leg%d" % i, "cylinder", (0.035, 0.72, 0.035), (0.16 * math.sin(math.radians(a)), -0.33, 0.16 * math.cos(math.radians(a))), DARK_WOOD,
                 (20 * math.cos(math.radians(a)), 0, -20 * math.sin(math.radians(a)))) for i, a in enumerate((0, 120, 240))]
    parts = [
        part("Tripod", "cylinder", (0.12, 0.06, 0.12), (0, y0 + 0.7, 0), STEEL, ch=legs + [
            part("Mount", "bevel_box", (0.08, 0.12, 0.08), (0, 0.08, 0), BLACK, radius=0.01)]),
        part("Tube", "lathe", (0.18, 0.9, 0.18), (0, y0 + 0.9, 0), "#2E4A7D", (0, 0, -60), profile=[(0.07, -0.45), (0.08, 0.3), (0.09, 0.45)], ch=[
            part("Lens", "cylinder", (0.17, 0.01, 0.17), (0, 0.455, 0), "#A9D8F0"),
            part("Band", "cylinder", (0.17, 0.04, 0.17), (0, 0.3, 0), CHROME)]),
        part("Finder", "cylinder", (0.04, 0.26, 0.04), (0.02, y0 + 0.98, -0.02), BLACK, (0, 0, -60)),
        part("Eyepiece", "cylinder", (0.05, 0.1, 0.05), (-0.32, y0 + 0.74, 0), BLACK, (0, 0, 30)),
        part("Tray", "bevel_box", (0.2, 0.02, 0.2), (0, y0 + 0.42, 0), STEEL, radius=0.005),
    ]
    st = [screw((0, y0 + 0.9, -0.08), "front", slide="Tube", start=(0, 0.5, 0)),
          screw((0.02, y0 + 1.02, -0.02), slide="Finder", start=(0, 0.4, 0)),
          screw((-0.32, y0 + 0.74, -0.03), "front", slide="Eyepiece", start=(-0.3, 0, 0)),
          screw((0.05, y0 + 0.43, -0.05), slide="Tray", start=(0, 0.3, -0.3)), screw((-0.05, y0 + 0.43, 0.05))]
    return product("telescope", "#1B2440", "#34405E", 1.2, parts, st, offset=(0.2, -0.9, 0.9))


ALL = [bicycle, dog_house, robot_toy, office_chair, tractor, speaker, windmill, sailboat, upright_piano, retro_tv, toy_plane, telescope]
