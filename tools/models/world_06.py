"""World 6, the ancient ruins: a column, pyramid, vases, crown, shield, skull rock, sword,
treasure chest, genie's lamp, bell and clock on the desert floor.
blender -b --factory-startup -P tools/models/world_06.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_05  # noqa: E402

STONE, SANDSTONE, BLUE, GREEN, GOLD = (0.88, 0.86, 0.8), (0.88, 0.74, 0.45), (0.2, 0.4, 0.85), (0.25, 0.6, 0.35), (1.0, 0.8, 0.2)
RED, WOOD, DARK, STEEL, WHITE = (0.8, 0.18, 0.16), (0.55, 0.35, 0.18), (0.15, 0.15, 0.17), (0.78, 0.8, 0.84), (0.96, 0.96, 0.94)
GREY = (0.55, 0.55, 0.57)


def pillar():
    stone = p.material("marble", STONE, 0.7)
    base = p.place(p.box("plinth", (0.5, 0.5, 0.1), stone, 0.02), (0, 0, 0.05))
    foot = p.lathe("column foot", [(0, 0.1), (0.22, 0.1), (0.22, 0.14), (0.18, 0.18), (0, 0.18)], stone, 24)
    shaft = p.lathe("fluted shaft", [(0, 0.18), (0.17, 0.18), (0.15, 0.86), (0, 0.86)], stone, 48, ribs=16, rib_depth=0.06)
    capital = p.lathe("capital", [(0, 0.86), (0.16, 0.86), (0.22, 0.92), (0, 0.92)], stone, 24)
    top = p.place(p.box("abacus", (0.52, 0.52, 0.08), stone, 0.015), (0, 0, 0.96))
    return [base, foot, shaft, capital, top]


def pyramid():
    stone, cap = p.material("pyramid stone", SANDSTONE, 0.9), p.material("capstone gold", GOLD, 0.25)
    parts = []
    # Stepped courses, each a little smaller, under a gold capstone.
    for k in range(5):
        s = 0.9 - 0.17 * k
        parts.append(p.place(p.box(f"course {k}", (s, s, 0.14), stone, 0.01), (0, 0, 0.07 + 0.14 * k)))
    parts.append(p.place(p.lathe("capstone", [(0, 0), (0.14, 0), (0, 0.16)], cap, 4, smooth=False), (0, 0, 0.7), (0, 0, 45)))
    parts.append(p.place(p.box("entrance", (0.14, 0.02, 0.16), p.material("pyramid door", DARK, 0.9), 0.0), (0, 0.455, 0.08)))
    return parts


def vase(colour, tag):
    glaze, band = p.material(f"glaze {tag}", colour, 0.25), p.material("vase band", GOLD, 0.3)
    body = p.lathe(f"{tag} amphora", [(0, 0), (0.12, 0), (0.1, 0.04), (0.26, 0.3), (0.28, 0.42), (0.2, 0.62), (0.1, 0.72), (0.09, 0.84), (0.13, 0.88),
                                      (0.11, 0.9), (0.08, 0.86), (0, 0.86)], glaze, 28)
    stripes = [p.place(p.torus(f"{tag} band {k}", r, 0.015, band, 28, 6), (0, 0, z)) for k, (r, z) in enumerate(((0.27, 0.34), (0.21, 0.6)))]
    handles = [p.place(p.torus(f"{tag} handle {s}", 0.11, 0.022, glaze, 16, 6), (s * 0.19, 0, 0.66), (90, 0, 0)) for s in (-1, 1)]
    return [body] + stripes + handles


def crown():
    gold, ruby, pearl = p.material("crown gold", GOLD, 0.2), p.material("ruby", RED, 0.1), p.material("pearl", WHITE, 0.3)
    band = p.place(p.lathe("crown band", [(0.3, 0.0), (0.32, 0.0), (0.34, 0.22), (0.31, 0.22)], gold, 32), (0, 0, 0.1))
    inner = p.place(p.lathe("crown cushion", [(0, 0.04), (0.3, 0.04), (0.28, 0.2), (0.15, 0.34), (0, 0.36)], p.material("velvet", (0.55, 0.1, 0.2), 0.9), 20),
                    (0, 0, 0.1))
    points, gems = [], []
    for k in range(6):
        a = 2 * math.pi * k / 6 + math.pi / 2
        pt = p.place(p.cone(f"crown point {k}", 0.09, 0.26, gold, 4), (0.33 * math.cos(a), 0.33 * math.sin(a), 0.3))
        points.append(pt)
        gems.append(p.place(p.sphere(f"point pearl {k}", 0.035, pearl, 10, 6), (0.33 * math.cos(a), 0.33 * math.sin(a), 0.57)))
        gems.append(p.place(p.sphere(f"band ruby {k}", 0.04, ruby, 10, 6), (0.345 * math.cos(a + math.pi / 6), 0.345 * math.sin(a + math.pi / 6), 0.21)))
    return [band, inner] + points + gems


def shield(colour, tag):
    face, rim = p.material(f"shield {tag}", colour, 0.4), p.material("shield rim", GOLD, 0.3)
    # A heater shield: square shoulders curving down to a point.
    side = [(0.2, 0.12), (0.33, 0.32), (0.38, 0.6), (0.38, 0.9)]
    outline = [(0.0, 0.0)] + side + [(-x, z) for x, z in reversed(side)]
    body = p.extrude(f"{tag} shield", outline, 0.08, face, 0.02)
    trim = p.extrude(f"{tag} shield trim", [(x * 1.08, z * 1.06 - 0.03) for x, z in outline], 0.05, rim, 0.01)
    trim.location = (0, -0.02, 0)
    boss = p.place(p.sphere(f"{tag} boss", 0.1, rim, 16, 8), (0, 0.04, 0.5))
    boss.scale = (1, 0.5, 1)
    cross = [p.place(p.box(f"{tag} cross {k}", size, rim, 0.005), (0, 0.045, z)) for k, (size, z) in
             enumerate((((0.07, 0.02, 0.7), 0.48), ((0.55, 0.02, 0.07), 0.6)))]
    return [trim, body, boss] + cross


def skull_rock():
    rock, dark = p.material("skull rock", GREY, 0.9), p.material("eye hollow", DARK, 0.9)
    dome = p.place(p.subdivide(p.sphere("skull dome", 0.38, rock, 16, 8), 1), (0, 0, 0.42))
    dome.scale = (1, 0.9, 0.95)
    jaw = p.place(p.subdivide(p.box("skull jaw", (0.42, 0.3, 0.22), rock, 0.06), 1), (0, 0.1, 0.13))
    eyes = [p.place(p.sphere(f"eye hollow {s}", 0.09, dark, 12, 6), (s * 0.14, 0.3, 0.45)) for s in (-1, 1)]
    nose = p.place(p.cone("nose hollow", 0.05, 0.1, dark, 3), (0, 0.33, 0.28))
    teeth = [p.place(p.box(f"tooth {k}", (0.05, 0.03, 0.07), p.material("tooth", STONE, 0.6), 0.01), (-0.12 + 0.06 * k, 0.25, 0.17)) for k in range(5)]
    return [dome, jaw, nose] + eyes + teeth


def sword():
    steel, gold, grip = p.material("blade steel", STEEL, 0.2), p.material("hilt gold", GOLD, 0.3), p.material("grip leather", WOOD, 0.8)
    blade = p.extrude("blade", [(-0.05, 0.3), (0.05, 0.3), (0.05, 0.95), (0.0, 1.05), (-0.05, 0.95)], 0.03, steel, 0.008)
    guard = p.place(p.box("cross guard", (0.34, 0.06, 0.05), gold, 0.015), (0, 0, 0.28))
    handle = p.place(p.cylinder("grip", 0.03, 0.18, grip, 10, 0.0), (0, 0, 0.17))
    pommel = p.place(p.sphere("pommel", 0.05, gold, 12, 6), (0, 0, 0.06))
    stand = p.place(p.subdivide(p.box("stone stand", (0.3, 0.22, 0.1), p.material("stand stone", GREY, 0.9), 0.03), 1), (0, 0, 0.05))
    blade.location = (0, 0, -0.02)
    return [blade, guard, handle, pommel, stand]


def chest():
    wood, metal, gold = p.material("chest wood", WOOD, 0.8), p.material("chest bands", DARK, 0.4), p.material("coins", GOLD, 0.25)
    box = p.place(p.box("chest box", (0.7, 0.45, 0.35), wood, 0.02), (0, 0, 0.175))
    lid = p.place(p.lathe("chest lid", [(0, -0.35), (0.225, -0.35), (0.225, 0.35), (0, 0.35)], wood, 16), (0, 0, 0.35), (0, 90, 0))
    lid.scale = (0.7, 1, 1)
    bands = [p.place(p.box(f"chest band {k}", (0.05, 0.47, 0.36), metal, 0.005), (x, 0, 0.18)) for k, x in enumerate((-0.25, 0.25))]
    arches = [p.place(p.lathe(f"lid band {k}", [(0, -0.025), (0.235, -0.025), (0.235, 0.025), (0, 0.025)], metal, 16), (x, 0, 0.35), (0, 90, 0))
              for k, x in enumerate((-0.25, 0.25))]
    for a in arches:
        a.scale = (0.7, 1, 1)
    lock = p.place(p.box("lock", (0.1, 0.04, 0.12), gold, 0.01), (0, 0.235, 0.32))
    coins = [p.place(p.cylinder(f"coin {k}", 0.05, 0.015, gold, 12, 0.0), (-0.2 + 0.1 * k, 0.05 * (k % 2), 0.36 + 0.02 * (k % 3)), (70, 0, 30 * k))
             for k in range(5)]
    return [box, lid, lock] + bands + arches + coins


def lamp_genie():
    gold = p.material("lamp gold", GOLD, 0.2)
    body = p.place(p.lathe("lamp body", [(0, 0.08), (0.16, 0.08), (0.26, 0.18), (0.24, 0.26), (0.12, 0.3), (0, 0.3)], gold, 24), (0, 0, 0))
    body.scale = (1.3, 1, 1)
    foot = p.lathe("lamp foot", [(0, 0), (0.12, 0), (0.08, 0.08), (0, 0.08)], gold, 16)
    spout = p.place(p.lathe("spout", [(0, 0), (0.06, 0), (0.03, 0.32), (0.035, 0.34), (0, 0.34)], gold, 12), (0.26, 0, 0.2), (0, 65, 0))
    lid = p.place(p.lathe("lamp lid", [(0, 0), (0.08, 0), (0.05, 0.06), (0.02, 0.12), (0, 0.14)], gold, 12), (0, 0, 0.29))
    handle = p.place(p.torus("lamp handle", 0.1, 0.025, gold, 16, 6), (-0.34, 0, 0.2), (90, 0, 0))
    smoke = p.place(p.subdivide(p.sphere("genie smoke", 0.07, p.material("smoke blue", (0.55, 0.7, 1.0), 0.5), 10, 6), 1), (0.46, 0, 0.38))
    return [body, foot, spout, lid, handle, smoke]


def clock():
    wood, face, dark = p.material("clock case", (0.75, 0.2, 0.15), 0.4), p.material("clock face", WHITE, 0.5), p.material("clock hands", DARK, 0.4)
    case = p.place(p.cylinder("clock case", 0.38, 0.14, wood, 32, 0.03), (0, 0, 0.5), (90, 0, 0))
    dial = p.place(p.cylinder("clock dial", 0.31, 0.02, face, 32, 0.0), (0, 0.075, 0.5), (90, 0, 0))
    ticks = [p.place(p.box(f"tick {k}", (0.025, 0.01, 0.06), dark, 0.0), (0.26 * math.sin(math.pi * k / 6), 0.087, 0.5 + 0.26 * math.cos(math.pi * k / 6)),
                     (0, math.degrees(math.pi * k / 6), 0)) for k in range(12)]
    hands = [p.place(p.box("hour hand", (0.035, 0.01, 0.16), dark, 0.0), (0.05, 0.09, 0.55), (0, 60, 0)),
             p.place(p.box("minute hand", (0.025, 0.01, 0.24), dark, 0.0), (0, 0.095, 0.62))]
    bells = [p.place(p.sphere(f"alarm bell {s}", 0.1, p.material("alarm gold", GOLD, 0.3), 16, 8), (s * 0.26, 0, 0.9)) for s in (-1, 1)]
    feet = [p.place(p.cylinder(f"clock foot {s}", 0.03, 0.18, dark, 8, 0.0), (s * 0.22, 0, 0.1), (0, s * 25, 0)) for s in (-1, 1)]
    return [case, dial] + ticks + hands + bells + feet


OBJECTS = [("00_pillar", pillar), ("01_pyramid", pyramid), ("02_vase", lambda: vase(BLUE, "blue")), ("03_crown", crown),
           ("04_shield", lambda: shield(RED, "red")), ("05_skull_rock", skull_rock), ("06_green_vase", lambda: vase(GREEN, "green")),
           ("07_sword", sword), ("08_chest", chest), ("09_lamp_genie", lamp_genie), ("10_bell", world_05.bell), ("11_clock", clock)]


if __name__ == "__main__":
    p.make_world("World_06.glb", (0.9, 0.8, 0.55), OBJECTS)
