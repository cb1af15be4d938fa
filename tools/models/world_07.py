"""World 7, the pirates' cove: a galleon, anchor, treasure chests, barrel, parrot, cannon,
treasure map, skull rock, spyglass, rowing boat, cutlass and lantern by the sea.
blender -b --factory-startup -P tools/models/world_07.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_02  # noqa: E402
import world_04  # noqa: E402
import world_06  # noqa: E402

WOOD, DARKWOOD, WHITE, DARK, RED = (0.62, 0.4, 0.2), (0.4, 0.24, 0.12), (0.95, 0.93, 0.88), (0.15, 0.15, 0.17), (0.86, 0.2, 0.18)
GREEN, YELLOW, BLUE, BRASS, PAPER, IRON = (0.2, 0.7, 0.3), (0.98, 0.85, 0.2), (0.2, 0.4, 0.85), (0.85, 0.65, 0.25), (0.93, 0.85, 0.65), (0.3, 0.3, 0.33)


def ship():
    wood, dark, sail = p.material("ship wood", WOOD, 0.7), p.material("ship dark wood", DARKWOOD, 0.7), p.material("ship sail", WHITE, 0.7)
    # The hull: sections along its length, wide amidships, pointed at the bow, high at the stern.
    sections = []
    for i in range(11):
        t = i / 10
        w = 0.26 * math.sin(math.pi * min(0.95, 0.25 + 0.75 * t)) ** 0.5
        top = 0.34 + (0.12 if t < 0.2 else 0.0) + 0.06 * t
        sections.append([(x, -0.5 + t, z) for x, z in ((-w, top), (-w * 0.8, 0.12), (0, 0.0), (w * 0.8, 0.12), (w, top))])
    hull = p.loft("galleon hull", sections, wood)
    deck = p.place(p.box("galleon deck", (0.42, 0.85, 0.03), dark, 0.0), (0, 0.02, 0.34))
    cabin = p.place(p.box("stern castle", (0.44, 0.22, 0.16), dark, 0.01), (0, -0.38, 0.5))
    parts = [hull, deck, cabin]
    for k, (y, h) in enumerate(((-0.12, 0.95), (0.22, 0.8))):
        parts.append(p.place(p.cylinder(f"galleon mast {k}", 0.018, h, dark, 8, 0.0), (0, y, 0.34 + h / 2)))
        for s, (w, z) in enumerate(((0.5, 0.34 + h * 0.45), (0.38, 0.34 + h * 0.78))):
            sl = p._object(f"galleon sail {k}{s}", [(-w / 2, 0, -0.13), (w / 2, 0, -0.13), (w / 2 * 0.85, 0.05, 0.13), (-w / 2 * 0.85, 0.05, 0.13)], [(0, 1, 2, 3)], sail, True)
            sl.location = (0, y + 0.03, z)
            sl.modifiers.new("solid", "SOLIDIFY").thickness = 0.012
            parts.append(sl)
    flag = p.place(p.box("jolly roger", (0.14, 0.01, 0.09), p.material("black flag", DARK, 0.8), 0.0), (0.07, -0.12, 1.32))
    skull = p.place(p.sphere("flag skull", 0.022, p.material("flag white", WHITE), 8, 5), (0.07, -0.113, 1.32))
    portholes = [p.place(p.cylinder(f"gun port {s}{k}", 0.025, 0.02, p.material("gun port", DARK, 0.9), 8, 0.0), (s * 0.245, -0.2 + 0.2 * k, 0.24), (0, 90, 0))
                 for s in (-1, 1) for k in range(3)]
    return parts + [flag, skull] + portholes


def anchor():
    iron = p.material("anchor iron", IRON, 0.4)
    shank = p.place(p.cylinder("shank", 0.04, 0.75, iron, 10), (0, 0, 0.48))
    ring = p.place(p.torus("anchor ring", 0.08, 0.025, iron, 16, 6), (0, 0, 0.92), (90, 0, 0))
    stock = p.place(p.cylinder("stock", 0.03, 0.45, p.material("stock wood", WOOD, 0.7), 10), (0, 0, 0.78), (0, 90, 0))
    # The arms: a half ring below, with flukes at its ends.
    verts, faces, seg, tube = [], [], 14, 8
    for i in range(seg + 1):
        a = math.pi + math.pi * i / seg
        for j in range(tube):
            b = 2 * math.pi * j / tube
            r = 0.3 + 0.035 * math.cos(b)
            verts.append((r * math.cos(a), 0.035 * math.sin(b), 0.42 + r * math.sin(a)))
    for i in range(seg):
        for j in range(tube):
            a0, a1 = i * tube + j, i * tube + (j + 1) % tube
            faces.append((a0, a0 + tube, a1 + tube, a1))
    arms = p._object("arms", verts, faces, iron, True)
    flukes = [p.place(p.cone(f"fluke {s}", 0.08, 0.18, iron, 4), (s * 0.3, 0, 0.42), (0, 0, 0)) for s in (-1, 1)]
    return [shank, ring, stock, arms] + flukes


def parrot():
    red, blue, yellow, beak, dark = (p.material("parrot red", RED, 0.4), p.material("parrot blue", BLUE, 0.4), p.material("parrot yellow", YELLOW, 0.4),
                                     p.material("parrot beak", (0.9, 0.85, 0.7), 0.4), p.material("parrot eye", DARK, 0.2))
    perch = p.place(p.cylinder("perch", 0.03, 0.6, p.material("perch wood", WOOD), 10), (0, 0, 0.12), (0, 90, 0))
    post = p.place(p.cylinder("perch post", 0.03, 0.12, p.material("perch wood", WOOD), 10, 0.0), (0, 0, 0.06))
    body = p.place(p.subdivide(p.sphere("parrot body", 0.16, red, 14, 8), 1), (0, 0, 0.36))
    body.scale = (0.85, 0.9, 1.3)
    head = p.place(p.sphere("parrot head", 0.12, red, 16, 8), (0, 0.05, 0.64))
    bill = p.place(p.cone("parrot bill", 0.05, 0.12, beak, 10), (0, 0.16, 0.6), (-120, 0, 0))
    eyes = [p.place(p.sphere(f"parrot eye {s}", 0.02, dark, 8, 5), (s * 0.08, 0.11, 0.67)) for s in (-1, 1)]
    wings = []
    for s in (-1, 1):
        w = p.place(p.sphere(f"parrot wing {s}", 0.14, blue, 12, 6), (s * 0.14, -0.02, 0.34), (0, s * 15, 0))
        w.scale = (0.3, 0.8, 1.3)
        tip = p.place(p.sphere(f"wing band {s}", 0.1, yellow, 10, 6), (s * 0.15, 0.0, 0.46))
        tip.scale = (0.3, 0.8, 0.6)
        wings += [w, tip]
    tail = p.place(p.box("parrot tail", (0.1, 0.03, 0.3), blue, 0.02), (0, -0.14, 0.12), (-25, 0, 0))
    return [perch, post, body, head, bill, tail] + eyes + wings


def cannon():
    iron, wood = p.material("cannon iron", DARK, 0.3), p.material("carriage wood", WOOD, 0.7)
    barrel = p.lathe("cannon barrel", [(0, -0.3), (0.12, -0.3), (0.15, -0.25), (0.13, 0.0), (0.1, 0.36), (0.12, 0.4), (0.12, 0.44), (0.07, 0.44), (0.07, 0.3), (0, 0.3)],
                     iron, 24)
    barrel.location = (0, 0.0, 0.36)
    barrel.rotation_euler = (math.radians(-75), 0, 0)
    knob = p.place(p.sphere("cascabel", 0.05, iron, 10, 6), (0, -0.3, 0.28))
    carriage = [p.place(p.box(f"cheek {s}", (0.05, 0.6, 0.22), wood, 0.01), (s * 0.14, -0.02, 0.2)) for s in (-1, 1)]
    axle = [p.place(p.box("bed", (0.3, 0.55, 0.05), wood, 0.01), (0, -0.02, 0.1))]
    wheels = [p.place(p.cylinder(f"truck wheel {s}{k}", 0.09, 0.05, wood, 16), (s * 0.19, y, 0.09), (0, 90, 0)) for s in (-1, 1) for k, y in enumerate((-0.22, 0.18))]
    balls = [p.place(p.sphere(f"cannonball {k}", 0.06, iron, 10, 6), at) for k, at in enumerate(((0.3, 0.2, 0.06), (0.38, 0.28, 0.06), (0.34, 0.24, 0.15)))]
    return [barrel, knob] + carriage + axle + wheels + balls


def map_scroll():
    paper, ink, red = p.material("map paper", PAPER, 0.9), p.material("map ink", (0.45, 0.3, 0.2), 0.9), p.material("map cross", RED, 0.6)
    # A sheet unrolled between two rolls, propped up to face the viewer.
    sheet = p.place(p.box("map sheet", (0.7, 0.01, 0.5), paper, 0.0), (0, 0, 0.4), (-20, 0, 0))
    rolls = [p.place(p.cylinder(f"map roll {s}", 0.05, 0.74, paper, 16, 0.01), (0, -0.085 * s, 0.4 + 0.235 * s), (0, 90, 0)) for s in (-1, 1)]
    island = p.place(p.cylinder("map island", 0.12, 0.012, p.material("map land", (0.5, 0.7, 0.35), 0.9), 12, 0.0), (-0.05, 0.02, 0.4), (70, 0, 0))
    island.scale = (1.4, 1, 1)
    cross = [p.place(p.box(f"map x {k}", (0.1, 0.015, 0.025), red, 0.0), (0.15, 0.03, 0.34), (-20, 45 + 90 * k, 0)) for k in range(2)]
    path = [p.place(p.box(f"map path {k}", (0.04, 0.015, 0.012), ink, 0.0), (-0.02 + 0.045 * k, 0.03, 0.37 - 0.008 * k), (-20, 0, 0)) for k in range(4)]
    stand = p.place(p.box("map stand", (0.5, 0.2, 0.06), p.material("map stand", WOOD), 0.01), (0, 0.05, 0.03))
    return [sheet, island, stand] + rolls + cross + path


def telescope():
    brass, leather = p.material("spyglass brass", BRASS, 0.2), p.material("spyglass leather", (0.45, 0.25, 0.12), 0.8)
    tubes = [p.lathe(f"draw tube {k}", [(0, 0.0), (r, 0.0), (r, 0.32), (0, 0.32)], brass if k else leather, 20) for k, r in enumerate((0.09, 0.07, 0.055))]
    for k, t in enumerate(tubes):
        t.location = (0, -0.1 + 0.28 * k, 0.62 - 0.05 * k)
        t.rotation_euler = (math.radians(-80), 0, 0)
    rims = [p.place(p.torus(f"tube rim {k}", r, 0.014, brass, 20, 6), (0, -0.1 + 0.28 * k, 0.62 - 0.05 * k), (-80 + 90, 0, 0)) for k, r in enumerate((0.09, 0.07))]
    lens = p.place(p.cylinder("lens", 0.09, 0.01, p.material("lens glass", (0.5, 0.8, 1.0), 0.05), 20, 0.0), (0, 0.86, 0.5), (90, 0, 0))
    legs = [p.place(p.cylinder(f"tripod leg {k}", 0.018, 0.7, p.material("tripod wood", WOOD), 8, 0.0),
                    (0.16 * math.cos(a), 0.16 * math.sin(a), 0.32), (math.degrees(0.25 * math.sin(a)), -math.degrees(0.25 * math.cos(a)), 0))
            for k, a in enumerate((0.5, 2.6, 4.7))]
    return tubes + rims + [lens] + legs


OBJECTS = [("00_ship", ship), ("01_anchor", anchor), ("02_chest", world_06.chest), ("03_barrel", world_04.barrel), ("04_parrot", parrot),
           ("05_cannon", cannon), ("06_map_scroll", map_scroll), ("07_skull_rock", world_06.skull_rock), ("08_telescope", telescope),
           ("09_red_boat", lambda: world_02.boat(RED, "red")), ("10_sword", world_06.sword), ("11_lantern", world_04.lantern),
           ("12_chest", world_06.chest)]


if __name__ == "__main__":
    p.make_world("World_07.glb", (0.5, 0.75, 0.95), OBJECTS)
