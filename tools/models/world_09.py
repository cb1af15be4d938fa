"""World 9, the wizard's tower: pointed hats, potions, spell books, crystals, clock,
lantern, bell, crown, toadstool and vase on a purple floor.
blender -b --factory-startup -P tools/models/world_09.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_04  # noqa: E402
import world_05  # noqa: E402
import world_06  # noqa: E402

PURPLE, BLUE, RED, GREEN, YELLOW = (0.55, 0.3, 0.75), (0.2, 0.4, 0.85), (0.86, 0.2, 0.18), (0.3, 0.72, 0.3), (0.98, 0.85, 0.2)
GLASS, CORK, PAGES, GOLD = (0.8, 0.92, 1.0), (0.6, 0.42, 0.25), (0.97, 0.94, 0.85), (1.0, 0.8, 0.2)


def wizard_hat(colour, tag):
    felt, band, star = p.material(f"hat {tag}", colour, 0.8), p.material("hat band", YELLOW, 0.4), p.material("hat star", (1.0, 0.92, 0.4), 0.3)
    brim = p.lathe(f"{tag} brim", [(0, 0), (0.5, 0.0), (0.52, 0.03), (0.3, 0.05), (0, 0.05)], felt, 32)
    # The cone bends over near its tip, as a well-worn hat does.
    verts, faces, rings, seg = [], [], 10, 20
    for k in range(rings + 1):
        t = k / rings
        r = 0.3 * (1 - t) ** 1.1 + 0.005
        cx, cz = 0.22 * t ** 3, 0.05 + 0.85 * t - 0.1 * t ** 3
        for s in range(seg):
            a = 2 * math.pi * s / seg
            verts.append((cx + r * math.cos(a), r * math.sin(a), cz))
    for k in range(rings):
        for s in range(seg):
            a, b = k * seg + s, k * seg + (s + 1) % seg
            faces.append((a, b, b + seg, a + seg))
    cone = p._object(f"{tag} crown", verts, faces, felt, True)
    ribbon = p.place(p.torus(f"{tag} band", 0.285, 0.03, band, 32, 6), (0, 0, 0.1))
    stars = []
    for k, (a, z, size) in enumerate(((0.3, 0.3, 0.07), (2.2, 0.5, 0.05), (-0.9, 0.62, 0.045))):
        r = 0.3 * (1 - (z - 0.05) / 0.85) + 0.01
        st = p.extrude(f"{tag} star {k}", [((size if j % 2 == 0 else size * 0.45) * math.cos(math.pi / 2 + math.pi * j / 5),
                                            (size if j % 2 == 0 else size * 0.45) * math.sin(math.pi / 2 + math.pi * j / 5)) for j in range(10)], 0.01, star, 0.0)
        st.location = (r * math.sin(a), r * math.cos(a), z)
        st.rotation_euler = (0, 0, -a)
        stars.append(st)
    return [brim, cone, ribbon] + stars


def potion(colour, tag):
    glass, liquid, cork = p.material("flask glass", GLASS, 0.05), p.material(f"potion {tag}", colour, 0.1), p.material("cork", CORK, 0.9)
    flask = p.lathe(f"{tag} flask", [(0, 0), (0.2, 0), (0.3, 0.15), (0.3, 0.35), (0.18, 0.52), (0.09, 0.58), (0.09, 0.78), (0.11, 0.8), (0, 0.8)], glass, 28)
    brew = p.place(p.lathe(f"{tag} brew", [(0, 0), (0.205, 0.0), (0.305, 0.15), (0.305, 0.32), (0, 0.32)], liquid, 28), (0, 0, 0.0))
    brew.scale = (1.01, 1.01, 1)
    stopper = p.lathe(f"{tag} cork", [(0, 0.76), (0.075, 0.76), (0.085, 0.9), (0, 0.9)], cork, 12)
    bubbles = [p.place(p.sphere(f"{tag} bubble {k}", r, liquid, 10, 6), at) for k, (r, at) in
               enumerate(((0.04, (0.05, 0.0, 0.98)), (0.03, (-0.04, 0.02, 1.06)), (0.02, (0.02, -0.01, 1.12))))]
    label = p.place(p.box(f"{tag} label", (0.2, 0.01, 0.12), p.material("potion label", PAGES, 0.8), 0.0), (0, 0.3, 0.24))
    return [flask, brew, stopper, label] + bubbles


def book(colour, tag):
    cover, pages, gold = p.material(f"cover {tag}", colour, 0.6), p.material("book pages", PAGES, 0.9), p.material("book gold", GOLD, 0.3)
    # Standing on its end, a little open, the spine towards the viewer's left.
    back = p.place(p.box(f"{tag} back cover", (0.04, 0.6, 0.8), cover, 0.01), (-0.13, 0, 0.4), (0, 0, -8))
    front = p.place(p.box(f"{tag} front cover", (0.04, 0.6, 0.8), cover, 0.01), (0.13, 0, 0.4), (0, 0, 8))
    spine = p.place(p.cylinder(f"{tag} spine", 0.15, 0.8, cover, 16, 0.0), (0, -0.28, 0.4))
    spine.scale = (1, 0.35, 1)
    block = p.place(p.box(f"{tag} pages", (0.24, 0.56, 0.76), pages, 0.01), (0, 0.01, 0.4))
    clasp = p.place(p.box(f"{tag} clasp", (0.3, 0.05, 0.08), gold, 0.01), (0, 0.3, 0.4))
    gem = p.place(p.sphere(f"{tag} gem", 0.05, gold, 12, 6), (0.16, 0.02, 0.4))
    gem.scale = (0.5, 1, 1)
    return [back, front, spine, block, clasp, gem]


OBJECTS = [("00_wizard_hat", lambda: wizard_hat(PURPLE, "purple")), ("01_potion", lambda: potion(GREEN, "green")),
           ("02_book", lambda: book(RED, "red")), ("03_purple_crystal", lambda: world_05.crystal(PURPLE, "purple")),
           ("04_red_potion", lambda: potion(RED, "red")), ("05_blue_book", lambda: book(BLUE, "blue")),
           ("06_blue_wizard_hat", lambda: wizard_hat(BLUE, "blue")), ("07_clock", world_06.clock), ("08_lantern", world_04.lantern),
           ("09_blue_potion", lambda: potion(BLUE, "blue")), ("10_bell", world_05.bell), ("11_crown", world_06.crown),
           ("12_green_book", lambda: book(GREEN, "green")), ("13_mushroom", lambda: world_04.mushroom(RED, "red")),
           ("14_vase", lambda: world_06.vase(BLUE, "blue"))]


if __name__ == "__main__":
    p.make_world("World_09.glb", (0.55, 0.3, 0.75), OBJECTS)
