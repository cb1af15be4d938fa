"""World 10, the dinosaur valley: dinosaurs, eggs, volcanoes, palm, skull rock, toadstool,
crystal, tree, cactus and shell on the jungle floor.
blender -b --factory-startup -P tools/models/world_10.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_00  # noqa: E402
import world_02  # noqa: E402
import world_04  # noqa: E402
import world_05  # noqa: E402
import world_06  # noqa: E402
import world_08  # noqa: E402

GREEN, ORANGE, BLUE, PURPLE, YELLOW = (0.3, 0.72, 0.3), (0.95, 0.55, 0.15), (0.2, 0.4, 0.85), (0.55, 0.3, 0.75), (0.98, 0.85, 0.2)
WHITE, DARK, ROCK, LAVA, CYAN, RED = (0.96, 0.94, 0.88), (0.12, 0.12, 0.12), (0.42, 0.3, 0.22), (1.0, 0.4, 0.08), (0.2, 0.8, 0.8), (0.86, 0.2, 0.18)


def dino(colour, tag):
    skin, belly, dark = p.material(f"dino {tag}", colour, 0.6), p.material("dino belly", (0.95, 0.9, 0.6), 0.7), p.material("dino eye", DARK, 0.2)
    # A long-necked dinosaur: body, neck and tail as one tube bent along a curve.
    verts, faces, steps, seg = [], [], 24, 12
    for k in range(steps + 1):
        t = k / steps
        # From the tail tip (t = 0) over the body to the head (t = 1).
        x = 0.0
        y = -0.55 + 1.0 * t
        z = 0.2 + 0.3 * math.sin(math.pi * min(t, 0.7) / 0.7) * (1 if t < 0.7 else 1) + (0.7 * ((t - 0.6) / 0.4) ** 1.2 if t > 0.6 else 0)
        r = 0.03 + 0.22 * math.sin(math.pi * min(1.0, t / 0.75)) ** 1.2 if t < 0.75 else 0.05 + 0.02 * (t - 0.75) / 0.25
        for s in range(seg):
            a = 2 * math.pi * s / seg
            verts.append((x + r * math.cos(a), y, z + r * math.sin(a) * 0.9))
    for k in range(steps):
        for s in range(seg):
            a, b = k * seg + s, k * seg + (s + 1) % seg
            faces.append((a, b, b + seg, a + seg))
    faces.append(tuple(range(seg)))
    faces.append(tuple(range((steps + 1) * seg - 1, steps * seg - 1, -1)))
    body = p.subdivide(p._object(f"{tag} body", verts, faces, skin, True), 1)
    head_z = verts[-1][2]
    head = p.place(p.sphere(f"{tag} head", 0.09, skin, 14, 8), (0, 0.5, head_z))
    head.scale = (0.9, 1.4, 0.9)
    eyes = [p.place(p.sphere(f"{tag} eye {s}", 0.018, dark, 8, 5), (s * 0.07, 0.54, head_z + 0.04)) for s in (-1, 1)]
    legs = [p.place(p.lathe(f"{tag} leg {k}", [(0, 0), (0.07, 0), (0.06, 0.32), (0, 0.32)], skin, 12), (x, y, 0))
            for k, (x, y) in enumerate(((-0.13, -0.2), (0.13, -0.2), (-0.13, 0.12), (0.13, 0.12)))]
    plates = [p.place(p.cone(f"{tag} plate {k}", 0.05, 0.1, belly, 4), (0, -0.3 + 0.12 * k, 0.2 + 0.3 * math.sin(math.pi * (0.25 + 0.12 * k) / 0.7) + 0.19))
              for k in range(5)]
    return [body, head] + eyes + legs + plates


def egg(colour, tag):
    shell, spot = p.material(f"egg {tag}", colour, 0.4), p.material(f"egg spots {tag}", ORANGE if tag != "orange" else RED, 0.5)
    profile = [(0, 0)] + [(0.3 * math.sin(math.pi * t / 12) * (1 - 0.25 * t / 12), 0.4 - 0.4 * math.cos(math.pi * t / 12) + 0.12 * (t / 12) ** 2) for t in range(1, 12)] + [(0, 0.92)]
    body = p.lathe(f"{tag} egg", profile, shell, 24)
    spots = []
    for k, (a, z) in enumerate(((0.3, 0.35), (1.4, 0.55), (2.5, 0.3), (3.6, 0.6), (4.7, 0.4), (5.6, 0.7), (0.9, 0.75))):
        r = next(r0 + (r1 - r0) * (z - z0) / (z1 - z0) for (r0, z0), (r1, z1) in zip(profile, profile[1:]) if z0 <= z <= z1)
        sp = p.place(p.sphere(f"{tag} spot {k}", 0.05, spot, 10, 6), (r * math.sin(a), r * math.cos(a), z))
        sp.scale = (1, 1, 0.6)
        spots.append(sp)
    nest = p.place(p.torus(f"{tag} nest", 0.26, 0.07, p.material("nest straw", (0.75, 0.6, 0.3), 0.9), 20, 8), (0, 0, 0.06))
    return [body, nest] + spots


def volcano():
    rock, lava = p.material("volcano rock", ROCK, 0.9), p.material("lava", LAVA, 0.3)
    cone = p.lathe("volcano cone", [(0, 0), (0.55, 0), (0.45, 0.15), (0.3, 0.45), (0.2, 0.62), (0.16, 0.64), (0.1, 0.58), (0, 0.58)], rock, 24, ribs=10, rib_depth=0.06)
    pool = p.place(p.cylinder("lava pool", 0.13, 0.02, lava, 16, 0.0), (0, 0, 0.6))
    smoke = [p.place(p.subdivide(p.sphere(f"smoke {k}", r, p.material("smoke grey", (0.75, 0.75, 0.78), 0.9), 10, 6), 1), at)
             for k, (r, at) in enumerate(((0.1, (0, 0, 0.74)), (0.08, (0.07, 0.02, 0.88)), (0.06, (0.02, -0.03, 1.0))))]
    return [cone, pool] + smoke


OBJECTS = [("00_dino", lambda: dino(GREEN, "green")), ("01_egg", lambda: egg(WHITE, "white")), ("02_volcano", volcano),
           ("03_orange_dino", lambda: dino(ORANGE, "orange")), ("04_palm", world_02.palm), ("05_green_egg", lambda: egg(GREEN, "green")),
           ("06_skull_rock", world_06.skull_rock), ("07_blue_dino", lambda: dino(BLUE, "blue")),
           ("08_mushroom", lambda: world_04.mushroom(RED, "red")), ("09_crystal", lambda: world_05.crystal(CYAN, "cyan")),
           ("10_tree", world_00.tree), ("11_volcano", volcano), ("12_yellow_egg", lambda: egg(YELLOW, "yellow")),
           ("13_cactus", world_08.cactus), ("14_shell", world_02.shell), ("15_purple_dino", lambda: dino(PURPLE, "purple"))]


if __name__ == "__main__":
    p.make_world("World_10.glb", (0.15, 0.45, 0.2), OBJECTS)
