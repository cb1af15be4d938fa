"""World 2, the beach: parasols, palm, sandcastle, boat, lighthouse, shell and starfish on
the sand. blender -b --factory-startup -P tools/models/world_02.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402

RED, BLUE, WHITE, SAND = (0.86, 0.2, 0.18), (0.2, 0.4, 0.85), (0.95, 0.95, 0.95), (0.9, 0.78, 0.5)
WOOD, GREEN, BROWN, PINK, ORANGE = (0.7, 0.5, 0.3), (0.25, 0.65, 0.25), (0.45, 0.3, 0.17), (0.95, 0.6, 0.65), (0.95, 0.5, 0.15)


def umbrella(colour, tag):
    stripe, white, pole = p.material(f"parasol {tag}", colour, 0.5), p.material("parasol white", WHITE, 0.5), p.material("pole", WOOD)
    parts = [p.cylinder(f"{tag} pole", 0.025, 1.0, pole, 8, 0.0)]
    parts[0].location = (0, 0, 0.5)
    # Eight panels of the canopy, red and white by turns, sagging a little between ribs.
    panels = 8
    for k in range(panels):
        verts, faces = [(0, 0, 1.02)], []
        for s in range(5):
            a = 2 * math.pi * (k + s / 4) / panels
            sag = 0.04 * math.sin(math.pi * s / 4)
            for ring, (r, z) in enumerate(((0.28 - sag, 0.95), (0.55 - sag, 0.82))):
                verts.append((r * math.cos(a), r * math.sin(a), z - sag))
        for s in range(4):
            i = 1 + 2 * s
            faces.append((0, i, i + 2))
            faces.append((i, i + 1, i + 3, i + 2))
        parts.append(p._object(f"{tag} panel {k}", verts, faces, stripe if k % 2 == 0 else white, True))
    parts.append(p.place(p.sphere(f"{tag} finial", 0.035, pole, 10, 6), (0, 0, 1.04)))
    return parts


def palm():
    bark, leaf = p.material("palm bark", BROWN, 0.9), p.material("palm leaf", GREEN, 0.7)
    parts = []
    # The trunk leans and bends as rings stacked along a curve.
    for k in range(7):
        t = k / 7
        ring = p.lathe(f"trunk ring {k}", [(0, 0), (0.09 - 0.025 * t, 0), (0.075 - 0.025 * t, 0.14), (0, 0.14)], bark, 10)
        ring.location = (0.2 * t * t, 0, 0.135 * k)
        ring.rotation_euler = (0, math.radians(20 * t), 0)
        parts.append(ring)
    top = (0.2, 0, 0.95)
    for k in range(6):
        a = 2 * math.pi * k / 6
        frond = p.extrude(f"frond {k}", [(0, -0.02), (0.2, 0.06), (0.45, 0.0), (0.55, -0.12), (0.4, -0.04), (0.2, -0.01)], 0.12, leaf, 0.01)
        frond.location = top
        frond.rotation_euler = (0, 0, a)
        parts.append(frond)
    parts += [p.place(p.sphere(f"coconut {k}", 0.05, bark, 10, 6), (0.2 + 0.06 * math.cos(a), 0.06 * math.sin(a), 0.9))
              for k, a in enumerate((0.5, 2.6, 4.5))]
    return parts


def sandcastle():
    sand, flag = p.material("castle sand", SAND, 0.95), p.material("flag red", RED)
    parts = [p.place(p.box("keep", (0.6, 0.5, 0.35), sand, 0.02), (0, 0, 0.175))]
    for k, (x, y) in enumerate(((-0.3, -0.25), (0.3, -0.25), (-0.3, 0.25), (0.3, 0.25))):
        parts.append(p.place(p.lathe(f"tower {k}", [(0, 0), (0.14, 0), (0.12, 0.5), (0, 0.5)], sand, 16, smooth=False), (x, y, 0)))
        for c in range(4):
            a = math.pi / 2 * c + math.pi / 4
            parts.append(p.place(p.box(f"merlon {k}{c}", (0.06, 0.06, 0.08), sand, 0.005), (x + 0.09 * math.cos(a), y + 0.09 * math.sin(a), 0.54)))
    parts.append(p.place(p.lathe("top tower", [(0, 0), (0.12, 0), (0.1, 0.35), (0, 0.35)], sand, 16, smooth=False), (0, 0, 0.35)))
    parts.append(p.place(p.cylinder("flag pole", 0.01, 0.3, p.material("pole white", WHITE), 6, 0.0), (0, 0, 0.85)))
    parts.append(p.place(p.extrude("flag", [(0, 0), (0.16, 0.05), (0, 0.1)], 0.01, flag, 0.0), (0, 0, 0.88)))
    parts.append(p.place(p.box("gate", (0.16, 0.02, 0.2), p.material("gate dark", BROWN), 0.01), (0, 0.25, 0.1)))
    return parts


def boat(colour=BLUE, tag="blue"):
    hull, deck, sail = p.material(f"hull {tag}", colour, 0.4), p.material("deck wood", WOOD), p.material("sail white", WHITE, 0.6)
    # A hull of sections (narrow keel, flared sides) along its length, pointed at the bow.
    sections = []
    for i in range(9):
        t = i / 8
        w = 0.28 * math.sin(math.pi * (0.15 + 0.85 * t)) ** 0.6 if t < 1 else 0.0
        sections.append([(x, -0.45 + 0.9 * t, z) for x, z in ((-w, 0.3), (-w * 0.6, 0.08), (0, 0.0), (w * 0.6, 0.08), (w, 0.3))])
    hull_obj = p.loft("hull", sections, hull, True, cap_end=False)
    deck_obj = p.place(p.box("deck", (0.46, 0.7, 0.03), deck, 0.01), (0, -0.05, 0.29))
    mast = p.place(p.cylinder("mast", 0.02, 0.8, deck, 8, 0.0), (0, 0, 0.7))
    main = p._object("mainsail", [(0, 0.02, 0.38), (0, -0.36, 0.38), (0, 0.02, 1.05)], [(0, 1, 2)], sail, False)
    main.modifiers.new("solid", "SOLIDIFY").thickness = 0.015
    jib = p._object("jib", [(0, 0.06, 0.38), (0, 0.4, 0.34), (0, 0.06, 0.95)], [(0, 1, 2)], sail, False)
    jib.modifiers.new("solid", "SOLIDIFY").thickness = 0.015
    return [hull_obj, deck_obj, mast, main, jib]


def lighthouse():
    red, white, glass, dark = p.material("tower red", RED), p.material("tower white band", WHITE), p.material("lamp", (1.0, 0.9, 0.5), 0.1), p.material("lamp roof", (0.2, 0.2, 0.22))
    parts = [p.place(p.cylinder("rock", 0.3, 0.1, p.material("rock grey", (0.5, 0.5, 0.52), 0.9), 12, 0.02), (0, 0, 0.05))]
    for k in range(4):
        z0, z1 = 0.1 + 0.18 * k, 0.1 + 0.18 * (k + 1)
        r0, r1 = 0.2 - 0.025 * k, 0.2 - 0.025 * (k + 1)
        parts.append(p.lathe(f"band {k}", [(0, z0), (r0, z0), (r1, z1), (0, z1)], red if k % 2 == 0 else white, 20))
    parts.append(p.place(p.cylinder("gallery", 0.17, 0.03, dark, 20, 0.005), (0, 0, 0.83)))
    parts.append(p.place(p.cylinder("lantern", 0.09, 0.14, glass, 12, 0.0), (0, 0, 0.92)))
    parts.append(p.place(p.cone("lamp cap", 0.12, 0.12, dark, 12), (0, 0, 0.99)))
    parts.append(p.place(p.box("lighthouse door", (0.08, 0.02, 0.12), p.material("lighthouse door", BROWN), 0.005), (0, 0.19, 0.16)))
    return parts


def shell(colour=PINK, tag="pink"):
    pink = p.material(f"shell {tag}", colour, 0.4)
    # A scallop: ribs fanned out from the hinge, each a flattened cone.
    parts = []
    for k in range(9):
        a = math.radians(-64 + 16 * k)
        rib = p.lathe(f"rib {k}", [(0, 0), (0.07, 0.05), (0.09, 0.5), (0, 0.52)], pink, 8)
        rib.scale = (1, 0.5, 1)
        rib.location = (0, 0, 0.05)
        rib.rotation_euler = (math.radians(-25), 0, 0)
        rib.rotation_euler.rotate_axis("Y", a)
        parts.append(rib)
    parts.append(p.place(p.box("hinge", (0.16, 0.08, 0.06), pink, 0.02), (0, 0, 0.06)))
    return parts


def star_fish(colour=ORANGE, tag=""):
    orange = p.material(f"starfish {tag}".strip(), colour, 0.7)
    outline = []
    for k in range(10):
        a = math.pi / 2 + math.pi * k / 5
        r = 0.45 if k % 2 == 0 else 0.17
        outline.append((r * math.cos(a), r * math.sin(a)))
    star = p.extrude("starfish body", outline, 0.12, orange, 0.04)
    star.rotation_euler = (math.radians(90), 0, 0)
    star.location = (0, 0, 0.07)
    return [p.subdivide(star, 1)]


OBJECTS = [("00_umbrella", lambda: umbrella(RED, "red")), ("01_palm", palm), ("02_sandcastle", sandcastle), ("03_boat", boat),
           ("04_lighthouse", lighthouse), ("05_shell", shell), ("06_star_fish", star_fish),
           ("07_blue_umbrella", lambda: umbrella(BLUE, "blue"))]


if __name__ == "__main__":
    p.make_world("World_02.glb", (0.9, 0.8, 0.55), OBJECTS)
