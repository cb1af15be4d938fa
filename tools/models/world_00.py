"""World 0, the farm: barn, tree, windmill, haystack, pumpkin and tractor on a green
field. blender -b --factory-startup -P tools/models/world_00.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402

RED, WHITE, BROWN, WOOD = (0.78, 0.16, 0.13), (0.95, 0.94, 0.9), (0.4, 0.25, 0.13), (0.7, 0.5, 0.3)
GREEN, DARKGREEN, YELLOW, ORANGE = (0.3, 0.68, 0.28), (0.13, 0.4, 0.17), (0.95, 0.8, 0.3), (0.95, 0.5, 0.1)
GREY, DARK, ROOF = (0.6, 0.6, 0.62), (0.15, 0.15, 0.17), (0.35, 0.33, 0.35)


def barn():
    red, white, roof = p.material("barn red", RED), p.material("trim white", WHITE), p.material("roof", ROOF)
    # A gambrel front pushed back into the body: the barn's unmistakable outline.
    outline = [(-0.45, 0), (0.45, 0), (0.45, 0.5), (0.3, 0.78), (0, 0.92), (-0.3, 0.78), (-0.45, 0.5)]
    body = p.extrude("barn body", outline, 0.8, red)
    roof_l = p.place(p.box("roof left low", (0.04, 0.86, 0.34), roof), (-0.39, 0, 0.64), (0, 28, 0))
    roof_r = p.place(p.box("roof right low", (0.04, 0.86, 0.34), roof), (0.39, 0, 0.64), (0, -28, 0))
    top_l = p.place(p.box("roof left high", (0.04, 0.86, 0.34), roof), (-0.155, 0, 0.86), (0, 64, 0))
    top_r = p.place(p.box("roof right high", (0.04, 0.86, 0.34), roof), (0.155, 0, 0.86), (0, -64, 0))
    door = p.place(p.box("door", (0.36, 0.03, 0.4), white), (0, 0.41, 0.2))
    cross_a = p.place(p.box("door brace", (0.5, 0.035, 0.04), white), (0, 0.415, 0.2), (0, 48, 0))
    cross_b = p.place(p.box("door brace back", (0.5, 0.035, 0.04), white), (0, 0.415, 0.2), (0, -48, 0))
    loft = p.place(p.box("loft window", (0.18, 0.03, 0.14), white), (0, 0.41, 0.66))
    return [body, roof_l, roof_r, top_l, top_r, door, cross_a, cross_b, loft]


def tree(colour=GREEN, tag=""):
    trunk = p.place(p.lathe("trunk", [(0, 0), (0.1, 0), (0.07, 0.35), (0.065, 0.5), (0, 0.5)], p.material("bark", BROWN), 12))
    leaves = p.material(f"leaves {tag}".strip(), colour, 0.8)
    crowns = [p.place(p.subdivide(p.lathe(f"crown {i}", [(0, -r), (r * 0.7, -r * 0.7), (r, 0), (r * 0.7, r * 0.7), (0, r)],
                                          leaves, 10), 1), at)
              for i, (r, at) in enumerate(((0.3, (0, 0, 0.65)), (0.22, (0.18, 0.05, 0.55)), (0.22, (-0.17, -0.04, 0.58)),
                                            (0.2, (0, 0, 0.9))))]
    return [trunk] + crowns


def windmill():
    white, red, wood = p.material("tower white", WHITE), p.material("cap red", RED), p.material("sail wood", WOOD)
    tower = p.lathe("tower", [(0, 0), (0.26, 0), (0.16, 0.95), (0, 0.95)], white, 8, smooth=False)
    cap = p.place(p.lathe("cap", [(0, 0), (0.2, 0), (0.19, 0.06), (0.12, 0.16), (0, 0.2)], red, 16), (0, 0, 0.93))
    hub = p.place(p.cylinder("hub", 0.05, 0.12, red, 12), (0, 0.2, 0.95), (90, 0, 0))
    sails = [p.place(p.box(f"sail {k}", (0.12, 0.02, 0.46), wood), (0.26 * math.sin(math.radians(a)), 0.24,
                                                                      0.95 + 0.26 * math.cos(math.radians(a))), (0, a, 0))
             for k, a in enumerate((15, 105, 195, 285))]
    door = p.place(p.box("tower door", (0.12, 0.03, 0.2), p.material("door wood", BROWN)), (0, 0.24, 0.1), (-6, 0, 0))
    return [tower, cap, hub, door] + sails


def haystack():
    hay = p.material("hay", YELLOW, 0.95)
    stack = p.lathe("stack", [(0, 0), (0.42, 0), (0.44, 0.2), (0.4, 0.42), (0.28, 0.62), (0.12, 0.74), (0, 0.77)], hay, 20)
    p.subdivide(stack, 1)
    bands = [p.place(p.torus(f"band {k}", r, 0.02, p.material("twine", BROWN), 24, 6), (0, 0, z))
             for k, (r, z) in enumerate(((0.43, 0.2), (0.4, 0.42)))]
    return [stack] + bands


def pumpkin():
    orange = p.material("pumpkin", ORANGE, 0.5)
    profile = [(0, 0.04)] + [(0.42 * math.sin(math.pi * t / 10), 0.38 - 0.34 * math.cos(math.pi * t / 10)) for t in range(1, 10)] + [(0, 0.7)]
    body = p.lathe("pumpkin body", profile, orange, 40, ribs=8, rib_depth=0.1)
    stem = p.place(p.lathe("stem", [(0, 0), (0.06, 0), (0.04, 0.14), (0.05, 0.16), (0, 0.16)], p.material("stem", DARKGREEN), 8),
                   (0, 0, 0.66), (8, 0, 0))
    leaf = p.place(p.box("leaf", (0.18, 0.1, 0.015), p.material("pumpkin leaf", GREEN), bevel=0.005), (0.1, 0.02, 0.7), (0, -20, 10))
    return [body, stem, leaf]


def tractor():
    green, dark, grey = p.material("tractor green", GREEN), p.material("tyre", DARK, 0.9), p.material("hub grey", GREY, 0.4)
    body = p.place(p.box("bonnet", (0.5, 0.36, 0.3), green, 0.04), (0.16, 0, 0.42))
    cab = p.place(p.box("cab", (0.34, 0.4, 0.42), green, 0.03), (-0.22, 0, 0.66))
    window = p.place(p.box("cab window", (0.26, 0.42, 0.22), p.material("glass", (0.55, 0.75, 0.9), 0.1), 0.01), (-0.22, 0, 0.72))
    roof = p.place(p.box("cab roof", (0.4, 0.46, 0.04), p.material("tractor roof", WHITE), 0.01), (-0.22, 0, 0.89))
    stack = p.place(p.cylinder("exhaust", 0.025, 0.28, dark, 8), (0.3, 0.1, 0.68))
    wheels = []
    for k, (x, r, w) in enumerate(((-0.22, 0.28, 0.14), (0.28, 0.16, 0.1))):
        for side in (-1, 1):
            y = side * (0.2 + w / 2)
            wheels.append(p.place(p.subdivide(p.cylinder(f"tyre {k}{side}", r, w, dark, 20, bevel=0.0), 1), (x, y, r), (90, 0, 0)))
            wheels.append(p.place(p.cylinder(f"hub {k}{side}", r * 0.5, w + 0.02, grey, 12), (x, y, r), (90, 0, 0)))
    return [body, cab, window, roof, stack] + wheels


OBJECTS = [("00_barn", barn), ("01_tree", tree), ("02_windmill", windmill), ("03_haystack", haystack),
           ("04_pumpkin", pumpkin), ("05_tractor", tractor)]


if __name__ == "__main__":
    p.make_world("World_00.glb", (0.3, 0.72, 0.3), OBJECTS)
