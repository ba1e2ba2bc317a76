#!/usr/bin/env python3
# The level catalogue, the tool catalogue with its rigs, and the three upgrade tables, as curves:
#   python3 scripts/products/tables.py CONTENT
# then perfect-torque-author name-levels, gen-special-bonus, name-economy, name-tools.
# The reasoning behind the numbers is in content/README.md.
import copy
import json
import math
import os
import sys

ORDER = [
    # Chapter 1: small things of 3 to 6 screws.
    "stool", "bookshelf", "birdhouse", "toy_car", "desk_lamp", "drone",
    "mailbox", "skateboard", "table_fan", "alarm_clock", "toy_rocket", "acoustic_guitar",
    # Chapter 2: 5 to 7 screws, up to one and a half times the size.
    "bicycle", "dog_house", "robot_toy", "office_chair", "speaker", "retro_tv",
    "telescope", "sailboat", "upright_piano", "windmill", "tractor", "toy_plane",
    # Chapter 3: 7 to 10 screws, the big ones.
    "washing_machine", "lighthouse", "rocking_horse", "bunk_bed", "delivery_van", "helicopter",
    "drum_kit", "arcade_cabinet", "cottage", "gazebo", "fire_truck", "steam_train",
]
SPECIAL = {4, 7, 10, 15, 18, 21, 27, 30, 33}
# Easy for the first chapter but its last two; Medium through the second with a Hard one every
# few levels; Hard through the third with a Medium breather after each special level.
DIFFICULTY = ["Easy"] * 10 + ["Medium"] * 2 + \
    ["Medium", "Medium", "Medium", "Hard", "Medium", "Medium", "Hard", "Medium", "Medium", "Hard", "Hard", "Hard"] + \
    ["Hard", "Hard", "Hard", "Hard", "Medium", "Hard", "Hard", "Medium", "Hard", "Hard", "Medium", "Hard"]


def base_coin(i):
    # 100 at the first level and +20 a level until +9 % a level is more (from level 19): about 3x
    # by the end of the first chapter, 20x by the last level.
    return int(round(max(100 + 20 * i, 100 * 1.09 ** i) / 10.0)) * 10


def levels(old):
    out = dict(old)
    out["levels"] = [{"name": "", "id": i, "modelGame": m, "baseCoin": base_coin(i), "isSpecialLevel": i in SPECIAL,
                      "moneyBonus": 0, "typeDifficult": DIFFICULTY[i]} for i, m in enumerate(ORDER)]
    out["chapters"] = [{"name": "", "costUnlock": c} for c in (0, 1500, 5000)]
    out["difficulties"] = [
        # Forgiving: a long drive, a wide Perfect window and a quarter of a second to let go.
        {"name": "", "type": "Easy", "comboConfig": {"percentBad": 0.5, "percentGood": 0.2, "percentPerfect": 0.1}, "duration": 1.0, "tolerance": 0.15},
        {"name": "", "type": "Medium", "comboConfig": {"percentBad": 0.55, "percentGood": 0.2, "percentPerfect": 0.08}, "duration": 0.8, "tolerance": 0.12},
        # Tight: a fast drive, a narrow Perfect band just under the seat and little grace.
        {"name": "", "type": "Hard", "comboConfig": {"percentBad": 0.62, "percentGood": 0.2, "percentPerfect": 0.06}, "duration": 0.6, "tolerance": 0.08},
    ]
    return out


def rows(n, value, cost):
    return [{"name": "", "level": k, "value": round(value(k), 2), "cost": 0 if k == 0 else int(round(cost(k) / 10.0)) * 10} for k in range(n)]


def economy(old):
    out = dict(old)
    # Capacity: x1.0, then +0.1 a level with the steps shrinking slowly (x3.3 at level 30); its
    # price starts at one early win's pay, 140 for the second level, then +19 % a level.
    out["screwQualityConfig"] = rows(31, lambda k: 1.0 + 0.1 * k - 0.0008 * k * k,
                                     lambda k: 100 if k == 1 else 140 * 1.19 ** (k - 2))
    # Quality: +0 %, then +5 % a level up to +150 % at level 30; 150 for the first, +17 % a level.
    out["moneyBonusConfig"] = rows(31, lambda k: 0.05 * k, lambda k: 150 * 1.17 ** (k - 1))
    # Marketing: 60 coins an hour, +10 % a level (gen-offline-earning writes the values: 17x at
    # level 30); 200 for the first, +18 % a level.
    out["offlineEarningConfig"] = rows(31, lambda k: 60 * 1.1 ** k, lambda k: 200 * 1.18 ** (k - 1))
    return out


# Tool rigs: the three mechanisms dressed in palettes, sizes and bit shapes.
MAIN = {"Tuvit": ["Handle"], "DrillMachine": ["Body"], "RobotArm": ["Column", "Boom", "FingerL", "FingerR"]}
ACCENT = {"Tuvit": ["Grip", "Ferrule"], "DrillMachine": ["Grip", "Motor"], "RobotArm": ["Shoulder", "Wrist"]}
BIT = {"Tuvit": "Tip", "DrillMachine": "Bit", "RobotArm": "Bit"}
BASE = {"Tuvit": "tuvit", "DrillMachine": "drill_machine", "RobotArm": "robot_arm"}
BITS = {"phillips": ("cone", [1, 1, 1]), "flat": ("box", [1.4, 1, 0.35]), "hex": ("bevel_box", [1.1, 1, 1.1]),
        "round": ("cylinder", [1, 1, 1]), "ball": ("sphere", [1.2, 1.2, 1.2])}

# (page, mechanism, look, main colour, accent colour, metal colour, bit, size)
TOOLS = [
    ("Common", "RobotArm", None, None, None, None, None, 1.0),
    ("Common", "Tuvit", "red", "#E8402F", "#2B2B2B", "#C9CED6", "phillips", 1.0),
    ("Common", "DrillMachine", "yellow", "#F2B233", "#2B2B2B", "#C9CED6", "round", 1.0),
    ("Common", "Tuvit", "blue", "#2F6FE8", "#1B1B1B", "#C9CED6", "flat", 0.9),
    ("Common", "RobotArm", "teal", "#2BB5A0", "#2B2F36", "#C9CED6", "hex", 1.0),
    ("Common", "DrillMachine", "green", "#4CAF50", "#263238", "#C9CED6", "phillips", 1.0),
    ("Common", "Tuvit", "orange", "#FF8A1F", "#3A3A3A", "#B0B7C0", "hex", 1.1),
    ("Common", "DrillMachine", "grey", "#8C939E", "#1F2228", "#E0E4EA", "flat", 0.95),
    ("Common", "RobotArm", "white", "#EDEFF2", "#5A6270", "#C9CED6", "phillips", 0.95),
    ("Common", "Tuvit", "lime", "#A6D93B", "#2B2B2B", "#C9CED6", "round", 1.0),
    ("Rare", "DrillMachine", "purple", "#8E44AD", "#1F1F2E", "#D9D9E8", "hex", 1.05),
    ("Rare", "Tuvit", "gold", "#E5B53A", "#5A3B12", "#F2E2A0", "phillips", 1.1),
    ("Rare", "RobotArm", "crimson", "#B3202A", "#222222", "#E0E0E0", "flat", 1.05),
    ("Rare", "DrillMachine", "ocean", "#1F6FB2", "#0E2A44", "#BFE3FF", "ball", 1.0),
    ("Rare", "Tuvit", "mint", "#6FE3C1", "#1E5045", "#FFFFFF", "hex", 0.9),
    ("Rare", "RobotArm", "violet", "#7A5CFA", "#241A4A", "#D8D0FF", "ball", 1.0),
    ("Rare", "DrillMachine", "coral", "#FF6F61", "#3A1E1B", "#FFD8D2", "flat", 1.1),
    ("Rare", "Tuvit", "pink", "#FF6FB5", "#3A1030", "#FFE0F0", "ball", 1.0),
    ("Rare", "RobotArm", "forest", "#2E7D4F", "#1A2E22", "#C9E8D4", "round", 1.1),
    ("Rare", "DrillMachine", "copper", "#B87333", "#3A2412", "#F0C8A0", "phillips", 1.15),
    ("Super", "RobotArm", "chrome", "#D5D9DE", "#2A2A2A", "#FFFFFF", "hex", 1.15),
    ("Super", "DrillMachine", "neon", "#39FF88", "#101820", "#E8FFF0", "ball", 1.2),
    ("Super", "Tuvit", "ruby", "#E0115F", "#F2D16B", "#FFF2C4", "hex", 1.2),
    ("Super", "RobotArm", "obsidian", "#1C1C22", "#F2C14E", "#F2C14E", "phillips", 1.1),
    ("Super", "DrillMachine", "sunset", "#FF7A18", "#5B1A5E", "#FFE3A3", "hex", 1.25),
    ("Super", "Tuvit", "sapphire", "#0F52BA", "#E5B53A", "#E5E9F0", "flat", 1.25),
    ("Super", "RobotArm", "rainbow", "#FF4FA3", "#3DB5FF", "#FFE066", "ball", 1.2),
    ("Super", "DrillMachine", "diamond", "#B9F2FF", "#3A6A7A", "#FFFFFF", "phillips", 1.3),
    ("Super", "Tuvit", "emerald", "#12A150", "#0B3D22", "#D4FFE4", "ball", 1.3),
    ("Super", "RobotArm", "royal", "#4B2A99", "#E5B53A", "#E5B53A", "hex", 1.3),
]
PLUS = {"Common": [0, 5, 5, 8, 10, 10, 12, 15, 15, 20], "Rare": [25, 28, 30, 32, 35, 38, 40, 42, 45, 50],
        "Super": [55, 60, 62, 65, 70, 75, 80, 85, 90, 100]}
COMMON_COST = [0, 300, 600, 1200, 2000, 3500, 5500, 8000, 12000, 18000]
SUPER_COST = [25000, 40000, 60000, 90000, 130000, 180000, 250000, 350000, 500000, 750000]
# Every Rare tool carries a mission, each kind on at least one (a Rare tool is never sold; one
# without a mission would read as a free tool to buy on the home screen's tool notice).
MISSIONS = {10: ("isCompleteLevel", "valueCompleteLevel", 5), 11: ("isConsucutiveDay", "valueConsucutiveDay", 3),
            12: ("isCompleteLevel", "valueCompleteLevel", 25), 13: ("isPlayNewLevel", "valuePlayNewLevel", 15),
            14: ("isUpgradeFeatures", "valueUpgradeFeatures", 10), 15: ("isPlayNewLevel", "valuePlayNewLevel", 30),
            16: ("isUnlockChapter", "valueUnlockChapter", 1), 17: ("isUpgradeFeatures", "valueUpgradeFeatures", 30),
            18: ("isUnlockSpecialLv", "valueUnlockSpecialLv", 2), 19: ("isConsucutiveDay", "valueConsucutiveDay", 7)}
# Rare rewards after 3 new levels, then 5, 6, 7 ... more: early delight, then something to wait for.
RARE_AT = [3, 8, 14, 21, 29, 38, 48, 59, 71, 84]


def walk(node):
    yield node
    for c in node.get("children", []):
        yield from walk(c)


def rig(base, kind, main, accent, metal, bit, size):
    r = copy.deepcopy(base)
    for n in walk(r["rig"]):
        if n["name"] in MAIN[kind]:
            n["color"] = main
        elif n["name"] in ACCENT[kind]:
            n["color"] = accent
        elif n["name"] == BIT[kind]:
            shape, k = BITS[bit]
            n["shape"] = shape
            n["size"] = [round(a * b, 4) for a, b in zip(n["size"], k)]
            n["color"] = metal
        elif n["name"] in ("Shaft",):
            n["color"] = metal
    if size != 1.0:
        r["rig"]["scale"] = [size, size, size]
    return r


def tools(old, folder):
    base = {k: json.load(open(os.path.join(folder, "tools", v + ".json"))) for k, v in BASE.items()}
    out = dict(old)
    cat = []
    for i, (page, kind, look, main, accent, metal, bit, size) in enumerate(TOOLS):
        if look is None:
            name = BASE[kind]
        else:
            name = "%s_%s" % (BASE[kind], look)
            with open(os.path.join(folder, "tools", name + ".json"), "w") as f:
                json.dump(rig(base[kind], kind, main, accent, metal, bit, size), f, indent=2)
                f.write("\n")
        slot = i % 10
        t = {"name": "", "_id": i, "_typeTool": page, "_typeDrill": kind, "_toolDrill": name, "_icon": "icon_" + name,
             "_percentPerfectPlus": PLUS[page][slot], "_isDefault": i == 0, "_isShowIcon": True,
             "_cost": COMMON_COST[slot] if page == "Common" else SUPER_COST[slot] if page == "Super" else 0}
        for flag, value in (("isConsucutiveDay", "valueConsucutiveDay"), ("isCompleteLevel", "valueCompleteLevel"),
                            ("isPlayNewLevel", "valuePlayNewLevel"), ("isUpgradeFeatures", "valueUpgradeFeatures"),
                            ("isUnlockChapter", "valueUnlockChapter"), ("isUnlockSpecialLv", "valueUnlockSpecialLv")):
            m = MISSIONS.get(i)
            t[flag] = bool(m and m[0] == flag)
            t[value] = m[2] if m and m[0] == flag else 0
        cat.append(t)
    out["tools"] = cat
    out["rareThresholds"] = [{"name": "", "levelDone": n} for n in RARE_AT]
    return out


def rewrite(folder, name, fn, *args):
    path = os.path.join(folder, name)
    with open(path) as f:
        old = json.load(f)
    with open(path, "w") as f:
        json.dump(fn(old, *args), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "content"
    rewrite(folder, "levels.json", levels)
    rewrite(folder, "economy.json", economy)
    rewrite(folder, "tools.json", tools, folder)
