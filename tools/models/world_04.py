"""World 4, the camp: tents, campfire, mushrooms, lantern, tree, barrel, mug and ball in a
forest clearing. blender -b --factory-startup -P tools/models/world_04.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_00  # noqa: E402
import world_01  # noqa: E402

RED, ORANGE, GREEN, WHITE = (0.86, 0.2, 0.18), (0.95, 0.55, 0.15), (0.3, 0.72, 0.3), (0.95, 0.94, 0.9)
BROWN, WOOD, DARK, GREY, YELLOW = (0.45, 0.28, 0.15), (0.7, 0.5, 0.3), (0.18, 0.18, 0.2), (0.55, 0.55, 0.58), (1.0, 0.85, 0.35)


def tent(colour, tag):
    canvas, pole = p.material(f"canvas {tag}", colour, 0.7), p.material("tent pole", WOOD)
    # A ridge tent: a triangle pushed back along its length, a dark doorway in front.
    body = p.extrude(f"{tag} tent", [(-0.5, 0), (0.5, 0), (0, 0.75)], 0.9, canvas, 0.01)
    door = p.extrude(f"{tag} doorway", [(-0.18, 0), (0.18, 0), (0, 0.48)], 0.02, p.material("doorway", DARK, 0.9), 0.0)
    door.location = (0, 0.455, 0)
    flaps = [p.place(p.extrude(f"{tag} flap {s}", [(0, 0), (s * 0.26, 0), (0, 0.5)], 0.015, canvas, 0.0), (s * 0.05, 0.5, 0), (0, 0, s * 25))
             for s in (-1, 1)]
    poles = [p.place(p.cylinder(f"{tag} pole {y}", 0.02, 0.86, pole, 6, 0.0), (0, y, 0.43)) for y in (-0.47, 0.47)]
    pegs = [p.place(p.cylinder(f"{tag} peg {k}", 0.012, 0.1, pole, 6, 0.0), (x, y, 0.03)) for k, (x, y) in
            enumerate(((-0.6, -0.4), (0.6, -0.4), (-0.6, 0.4), (0.6, 0.4)))]
    return [body, door] + flaps + poles + pegs


def campfire():
    wood, stone = p.material("log", BROWN, 0.9), p.material("stone", GREY, 0.9)
    flame_o, flame_y = p.material("flame orange", ORANGE, 0.3), p.material("flame yellow", YELLOW, 0.3)
    stones = [p.place(p.box(f"stone {k}", (0.14, 0.12, 0.1), stone, 0.04),
                      (0.38 * math.cos(2 * math.pi * k / 9), 0.38 * math.sin(2 * math.pi * k / 9), 0.05), (0, 0, 40 * k)) for k in range(9)]
    logs = [p.place(p.cylinder(f"log {k}", 0.05, 0.55, wood, 10), (0, 0, 0.18), (0, 60, 120 * k)) for k in range(3)]
    flames = [p.place(p.subdivide(p.lathe("flame", [(0, 0), (0.16, 0.08), (0.12, 0.3), (0, 0.62)], flame_o, 8), 1), (0, 0, 0.08)),
              p.place(p.subdivide(p.lathe("flame heart", [(0, 0), (0.09, 0.06), (0.07, 0.2), (0, 0.42)], flame_y, 8), 1), (0.02, 0.06, 0.1))]
    return stones + logs + flames


def mushroom(colour, tag):
    cap, stem, spot = p.material(f"cap {tag}", colour, 0.4), p.material("mushroom stem", WHITE, 0.8), p.material("cap spot", WHITE, 0.6)
    stalk = p.lathe(f"{tag} stalk", [(0, 0), (0.14, 0), (0.11, 0.2), (0.1, 0.45), (0, 0.45)], stem, 16)
    top = p.lathe(f"{tag} cap", [(0, 0.4), (0.42, 0.4), (0.43, 0.46), (0.36, 0.62), (0.2, 0.75), (0, 0.79)], cap, 28)
    spots = []
    for k in range(7):
        a = 2 * math.pi * k / 7 + 0.3
        r = 0.28 if k % 2 == 0 else 0.17
        z = 0.4 + 0.39 * math.sqrt(max(0.0, 1 - (r / 0.43) ** 2))
        sp = p.place(p.sphere(f"{tag} spot {k}", 0.05, spot, 10, 6), (r * math.cos(a), r * math.sin(a), z))
        sp.scale = (1, 1, 0.4)
        spots.append(sp)
    return [stalk, top] + spots


def lantern():
    metal, glass, flame = p.material("lantern metal", DARK, 0.4), p.material("lantern glass", (1.0, 0.85, 0.45), 0.1), p.material("lantern flame", ORANGE, 0.2)
    base = p.lathe("lantern base", [(0, 0), (0.22, 0), (0.22, 0.08), (0.16, 0.12), (0, 0.12)], metal, 20)
    globe = p.place(p.subdivide(p.lathe("lantern globe", [(0, 0), (0.12, 0.0), (0.18, 0.2), (0.12, 0.4), (0, 0.4)], glass, 16), 1), (0, 0, 0.12))
    top = p.lathe("lantern top", [(0, 0.5), (0.2, 0.5), (0.08, 0.66), (0, 0.66)], metal, 20)
    bars = [p.place(p.cylinder(f"lantern bar {k}", 0.012, 0.4, metal, 6, 0.0), (0.19 * math.cos(a), 0.19 * math.sin(a), 0.32))
            for k, a in enumerate(math.pi / 4 + math.pi / 2 * i for i in range(4))]
    handle = p.place(p.torus("lantern handle", 0.12, 0.015, metal, 20, 6), (0, 0, 0.74), (90, 0, 0))
    wick = p.place(p.subdivide(p.lathe("lantern flame", [(0, 0), (0.04, 0.03), (0, 0.12)], flame, 8), 1), (0, 0, 0.22))
    return [base, globe, top, handle, wick] + bars


def barrel():
    wood, hoop = p.material("barrel wood", WOOD, 0.8), p.material("hoop", DARK, 0.4)
    staves = p.lathe("staves", [(0, 0), (0.26, 0), (0.31, 0.2), (0.32, 0.35), (0.31, 0.5), (0.26, 0.7), (0, 0.7)], wood, 16, ribs=16, rib_depth=0.02)
    hoops = [p.place(p.torus(f"hoop {k}", r, 0.018, hoop, 24, 6), (0, 0, z)) for k, (r, z) in enumerate(((0.285, 0.08), (0.31, 0.24), (0.31, 0.46), (0.285, 0.62)))]
    bung = p.place(p.cylinder("bung", 0.035, 0.04, p.material("bung", BROWN), 8), (0, 0.32, 0.35), (90, 0, 0))
    return [staves, bung] + hoops


def cup():
    enamel, rim = p.material("mug enamel", (0.3, 0.5, 0.85), 0.3), p.material("mug rim", WHITE, 0.3)
    body = p.lathe("mug", [(0, 0), (0.24, 0), (0.25, 0.45), (0.22, 0.45), (0.21, 0.06), (0, 0.06)], enamel, 24)
    lip = p.place(p.torus("mug lip", 0.235, 0.018, rim, 24, 6), (0, 0, 0.45))
    handle = p.place(p.torus("mug handle", 0.12, 0.035, enamel, 16, 8), (0.27, 0, 0.24), (90, 0, 0))
    handle.scale = (0.8, 1, 1)
    coffee = p.place(p.cylinder("coffee", 0.215, 0.02, p.material("coffee", (0.3, 0.17, 0.08), 0.2), 24, 0.0), (0, 0, 0.38))
    return [body, lip, handle, coffee]


OBJECTS = [("00_tent", lambda: tent(ORANGE, "orange")), ("01_campfire", campfire), ("02_mushroom", lambda: mushroom(RED, "red")),
           ("03_lantern", lantern), ("04_tree", world_00.tree), ("05_green_tent", lambda: tent(GREEN, "green")), ("06_barrel", barrel),
           ("07_cup", cup), ("08_orange_mushroom", lambda: mushroom(ORANGE, "orange")), ("09_ball", world_01.ball)]


if __name__ == "__main__":
    p.make_world("World_04.glb", (0.15, 0.45, 0.2), OBJECTS)
