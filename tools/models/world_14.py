"""World 14, the dragon's castle: castles, crowns, shields, a sword, dragon eggs, chest,
lantern, bell, potion, book, trophy, wizard's hat, skull rock, barrel and cannon in the
courtyard. blender -b --factory-startup -P tools/models/world_14.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_04  # noqa: E402
import world_05  # noqa: E402
import world_06  # noqa: E402
import world_07  # noqa: E402
import world_08  # noqa: E402
import world_09  # noqa: E402

STONE, ROOF, RED, BLUE, GREEN = (0.72, 0.7, 0.66), (0.25, 0.3, 0.6), (0.86, 0.2, 0.18), (0.2, 0.4, 0.85), (0.3, 0.72, 0.3)
PURPLE, DARK, WOOD, GOLD, EMBER = (0.55, 0.3, 0.75), (0.15, 0.15, 0.17), (0.45, 0.28, 0.15), (1.0, 0.8, 0.2), (0.95, 0.35, 0.1)


def castle():
    stone, roof, dark, flag = p.material("castle stone", STONE, 0.85), p.material("castle roof", ROOF, 0.5), p.material("castle gate", DARK, 0.8), p.material("castle flag", RED, 0.6)
    parts = [p.place(p.box("curtain wall", (0.7, 0.5, 0.34), stone, 0.01), (0, 0, 0.17))]
    for k in range(5):
        parts.append(p.place(p.box(f"wall merlon {k}", (0.08, 0.06, 0.07), stone, 0.005), (-0.28 + 0.14 * k, 0.22, 0.375)))
    for k, (x, y) in enumerate(((-0.36, 0.24), (0.36, 0.24), (-0.36, -0.24), (0.36, -0.24))):
        parts.append(p.place(p.cylinder(f"tower {k}", 0.12, 0.56, stone, 16, 0.01), (x, y, 0.28)))
        parts.append(p.place(p.cone(f"tower roof {k}", 0.15, 0.26, roof, 16), (x, y, 0.56)))
    keep = p.place(p.box("keep", (0.32, 0.28, 0.62), stone, 0.01), (0, -0.05, 0.31))
    keep_roof = p.place(p.cone("keep roof", 0.25, 0.3, roof, 4, smooth=False), (0, -0.05, 0.62), (0, 0, 45))
    gate = p.extrude("gate", [(-0.09, 0), (0.09, 0), (0.09, 0.14), (0.06, 0.19), (0, 0.21), (-0.06, 0.19), (-0.09, 0.14)], 0.02, dark, 0.0)
    gate.location = (0, 0.255, 0)
    windows = [p.place(p.box(f"keep window {k}", (0.05, 0.02, 0.08), dark, 0.0), (x, 0.095, 0.48)) for k, x in enumerate((-0.07, 0.07))]
    pole = p.place(p.cylinder("flag pole", 0.008, 0.18, dark, 6, 0.0), (0, -0.05, 1.0))
    pennant = p.extrude("pennant", [(0, 0), (0.14, 0.035), (0, 0.07)], 0.008, flag, 0.0)
    pennant.location = (0.005, -0.05, 1.02)
    return parts + [keep, keep_roof, gate, pole, pennant] + windows


def dragon_egg():
    shell, scale_mat, ember = p.material("dragon egg", (0.35, 0.15, 0.45), 0.3), p.material("egg scales", PURPLE, 0.3), p.material("egg embers", EMBER, 0.3)
    profile = [(0, 0)] + [(0.28 * math.sin(math.pi * t / 12) * (1 - 0.3 * t / 12), 0.4 - 0.4 * math.cos(math.pi * t / 12) + 0.15 * (t / 12) ** 2) for t in range(1, 12)] + [(0, 0.95)]
    egg = p.place(p.lathe("dragon egg shell", profile, shell, 24), (0, 0, 0.08))
    scales = []
    for row in range(4):
        z = 0.25 + 0.15 * row
        r = next(r0 + (r1 - r0) * (z - z0) / (z1 - z0) for (r0, z0), (r1, z1) in zip(profile, profile[1:]) if z0 <= z <= z1)
        for k in range(8):
            a = 2 * math.pi * (k + 0.5 * (row % 2)) / 8
            sc = p.place(p.cone(f"scale {row}{k}", 0.05, 0.08, scale_mat, 4), (r * math.cos(a), r * math.sin(a), z + 0.08))
            scales.append(sc)
    nest = [p.place(p.cylinder(f"coal {k}", 0.07, 0.06, ember if k % 2 else p.material("coal black", DARK, 0.8), 6), (0.22 * math.cos(1.3 * k), 0.22 * math.sin(1.3 * k), 0.04), (20 * k, 30, 0))
            for k in range(7)]
    return [egg] + scales + nest


OBJECTS = [("00_castle", castle), ("01_crown", world_06.crown), ("02_shield", lambda: world_06.shield(RED, "red")), ("03_sword", world_06.sword),
           ("04_dragon_egg", dragon_egg), ("05_chest", world_06.chest), ("06_blue_shield", lambda: world_06.shield(BLUE, "blue")),
           ("07_lantern", world_04.lantern), ("08_bell", world_05.bell), ("09_potion", lambda: world_09.potion(GREEN, "green")),
           ("10_book", lambda: world_09.book(RED, "red")), ("11_trophy", world_08.trophy), ("12_castle", castle),
           ("13_wizard_hat", lambda: world_09.wizard_hat(PURPLE, "purple")), ("14_skull_rock", world_06.skull_rock), ("15_dragon_egg", dragon_egg),
           ("16_crown", world_06.crown), ("17_barrel", world_04.barrel), ("18_cannon", world_07.cannon), ("19_green_shield", lambda: world_06.shield(GREEN, "green"))]


if __name__ == "__main__":
    p.make_world("World_14.glb", (0.6, 0.6, 0.62), OBJECTS)
