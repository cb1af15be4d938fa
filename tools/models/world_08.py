"""World 8, the desert: cacti, a camel, an oasis, palm, pyramid, genie's lamp, vases, tent,
trophy, mug, crown and skull rock on the dunes.
blender -b --factory-startup -P tools/models/world_08.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_02  # noqa: E402
import world_04  # noqa: E402
import world_06  # noqa: E402

CACTUS, PINK, CAMEL, DARK, WATER = (0.25, 0.6, 0.3), (0.95, 0.5, 0.65), (0.8, 0.6, 0.35), (0.15, 0.12, 0.1), (0.25, 0.6, 0.9)
SAND, GOLD, BLUE, ORANGE, RED, STONE = (0.88, 0.74, 0.45), (1.0, 0.8, 0.2), (0.2, 0.4, 0.85), (0.95, 0.55, 0.15), (0.8, 0.2, 0.2), (0.6, 0.55, 0.5)


def cactus():
    green, flower = p.material("cactus", CACTUS, 0.7), p.material("cactus flower", PINK, 0.5)
    trunk = p.lathe("saguaro", [(0, 0), (0.14, 0), (0.14, 0.78), (0.1, 0.9), (0, 0.93)], green, 24, ribs=8, rib_depth=0.12)
    parts = [trunk]
    for s, (z, h) in ((-1, (0.3, 0.3)), (1, (0.45, 0.25))):
        elbow = p.place(p.cylinder(f"arm out {s}", 0.08, 0.2, green, 12), (s * 0.2, 0, z), (0, 90, 0))
        up = p.lathe(f"arm up {s}", [(0, 0), (0.08, 0), (0.08, h), (0.05, h + 0.06), (0, h + 0.08)], green, 16, ribs=6, rib_depth=0.12)
        up.location = (s * 0.3, 0, z - 0.02)
        parts += [elbow, up]
    parts.append(p.place(p.sphere("flower", 0.05, flower, 10, 6), (0.03, 0.05, 0.92)))
    pot = p.lathe("sand mound", [(0, 0), (0.3, 0), (0.2, 0.06), (0, 0.08)], p.material("mound sand", SAND, 0.9), 20)
    return parts + [pot]


def camel():
    fur, dark, saddle = p.material("camel hair", CAMEL, 0.9), p.material("camel dark", DARK, 0.6), p.material("saddle cloth", RED, 0.7)
    body = p.place(p.subdivide(p.sphere("camel body", 0.22, fur, 16, 8), 1), (0, -0.05, 0.52))
    body.scale = (0.8, 1.5, 0.8)
    humps = [p.place(p.subdivide(p.sphere(f"hump {k}", 0.13, fur, 12, 8), 1), (0, y, 0.7)) for k, y in enumerate((-0.2, 0.08))]
    neck = p.place(p.lathe("camel neck", [(0, 0), (0.08, 0), (0.06, 0.34), (0, 0.34)], fur, 12), (0, 0.25, 0.55), (-35, 0, 0))
    head = p.place(p.subdivide(p.box("camel head", (0.13, 0.26, 0.12), fur, 0.04), 1), (0, 0.46, 0.86))
    ears = [p.place(p.cone(f"camel ear {s}", 0.025, 0.06, fur, 6), (s * 0.05, 0.38, 0.93)) for s in (-1, 1)]
    eyes = [p.place(p.sphere(f"camel eye {s}", 0.018, dark, 8, 5), (s * 0.065, 0.47, 0.89)) for s in (-1, 1)]
    legs = [p.place(p.lathe(f"camel leg {k}", [(0, 0), (0.045, 0), (0.035, 0.2), (0.045, 0.42), (0, 0.42)], fur, 10), (x, y, 0))
            for k, (x, y) in enumerate(((-0.1, -0.28), (0.1, -0.28), (-0.1, 0.18), (0.1, 0.18)))]
    cloth = p.place(p.box("saddle cloth", (0.36, 0.18, 0.02), saddle, 0.005), (0, -0.06, 0.72))
    tail = p.place(p.cylinder("camel tail", 0.015, 0.2, dark, 6, 0.0), (0, -0.4, 0.5), (-20, 0, 0))
    return [body, neck, head, cloth, tail] + humps + ears + eyes + legs


def oasis_pool():
    water, sand, reed = p.material("oasis water", WATER, 0.05), p.material("oasis bank", SAND, 0.9), p.material("reed", CACTUS, 0.7)
    bank = p.lathe("oasis bank", [(0, 0.02), (0.5, 0.0), (0.52, 0.06), (0.42, 0.1), (0.38, 0.08), (0, 0.08)], sand, 28)
    pool = p.place(p.cylinder("oasis water", 0.39, 0.02, water, 28, 0.0), (0, 0, 0.09))
    stones = [p.place(p.subdivide(p.box(f"bank stone {k}", (0.1, 0.08, 0.06), p.material("bank stone", STONE, 0.9), 0.02), 1),
                      (0.44 * math.cos(a), 0.44 * math.sin(a), 0.1)) for k, a in enumerate((0.3, 1.6, 2.7, 4.0, 5.2))]
    reeds = [p.place(p.cone(f"reed {k}", 0.02, 0.28 + 0.05 * (k % 2), reed, 5), (0.34 * math.cos(a), 0.34 * math.sin(a), 0.08), (8 * (k - 2), 0, 0))
             for k, a in enumerate((2.0, 2.15, 2.3, 2.45, 2.6))]
    lily = p.place(p.cylinder("lily pad", 0.07, 0.01, reed, 12, 0.0), (0.1, 0.1, 0.105))
    return [bank, pool, lily] + stones + reeds


def trophy():
    gold, wood = p.material("trophy gold", GOLD, 0.15), p.material("trophy base", (0.35, 0.2, 0.1), 0.6)
    base = p.place(p.box("trophy plinth", (0.36, 0.36, 0.14), wood, 0.02), (0, 0, 0.07))
    plate = p.place(p.box("name plate", (0.2, 0.01, 0.06), gold, 0.0), (0, 0.185, 0.07))
    cup = p.lathe("trophy cup", [(0, 0.14), (0.12, 0.14), (0.1, 0.18), (0.035, 0.24), (0.035, 0.4), (0.12, 0.44), (0.24, 0.6), (0.27, 0.82), (0.25, 0.82),
                                 (0.22, 0.62), (0.1, 0.48), (0, 0.48)], gold, 28)
    handles = [p.place(p.torus(f"trophy handle {s}", 0.1, 0.022, gold, 16, 6), (s * 0.27, 0, 0.66), (90, 0, 0)) for s in (-1, 1)]
    star = p.extrude("trophy star", [((0.1 if k % 2 == 0 else 0.045) * math.cos(math.pi / 2 + math.pi * k / 5),
                                      0.62 + (0.1 if k % 2 == 0 else 0.045) * math.sin(math.pi / 2 + math.pi * k / 5)) for k in range(10)],
                     0.02, p.material("trophy star", (1.0, 0.95, 0.6), 0.2), 0.004)
    star.location = (0, 0.25, 0.0)
    return [base, plate, cup, star] + handles


OBJECTS = [("00_cactus", cactus), ("01_camel", camel), ("02_oasis_pool", oasis_pool), ("03_palm", world_02.palm),
           ("04_pyramid", world_06.pyramid), ("05_lamp_genie", world_06.lamp_genie), ("06_vase", lambda: world_06.vase(BLUE, "blue")),
           ("07_tent", lambda: world_04.tent(ORANGE, "orange")), ("08_cactus", cactus), ("09_trophy", trophy), ("10_cup", world_04.cup),
           ("11_crown", world_06.crown), ("12_skull_rock", world_06.skull_rock), ("13_orange_vase", lambda: world_06.vase(ORANGE, "orange"))]


if __name__ == "__main__":
    p.make_world("World_08.glb", (0.9, 0.8, 0.55), OBJECTS)
