"""World 13, outer space: rockets, satellites, ringed planets, astronauts, robot, crystal,
drone, radio tower, gear, trophy, clock and battery on a dark moon.
blender -b --factory-startup -P tools/models/world_13.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_01  # noqa: E402
import world_05  # noqa: E402
import world_06  # noqa: E402
import world_08  # noqa: E402
import world_12  # noqa: E402

ORANGE, BLUE, PURPLE, RED, GREEN = (0.95, 0.55, 0.15), (0.2, 0.4, 0.85), (0.55, 0.3, 0.75), (0.86, 0.2, 0.18), (0.3, 0.72, 0.3)
WHITE, DARK, GOLD, GREY, CYAN = (0.95, 0.95, 0.95), (0.15, 0.15, 0.17), (1.0, 0.8, 0.2), (0.62, 0.64, 0.68), (0.2, 0.8, 0.8)


def planet(colour, tag):
    surface, ring, band = p.material(f"planet {tag}", colour, 0.5), p.material("planet ring", (0.9, 0.85, 0.7), 0.4), p.material(f"planet band {tag}", [min(1.0, c * 1.25) for c in colour], 0.5)
    globe = p.place(p.sphere(f"{tag} globe", 0.3, surface, 28, 14), (0, 0, 0.5))
    bands = [p.place(p.torus(f"{tag} band {k}", 0.3 * math.cos(math.radians(z)), 0.025, band, 28, 6), (0, 0, 0.5 + 0.3 * math.sin(math.radians(z))))
             for k, z in enumerate((-25, 10, 35))]
    rings = p.place(p.lathe(f"{tag} rings", [(0.4, -0.01), (0.55, -0.01), (0.55, 0.01), (0.4, 0.01)], ring, 40), (0, 0, 0.5), (18, 12, 0))
    moon = p.place(p.sphere(f"{tag} moon", 0.06, p.material("moon grey", GREY, 0.8), 12, 6), (0.45, 0.2, 0.85))
    stand = p.place(p.cylinder(f"{tag} stand", 0.015, 0.22, p.material("stand dark", DARK, 0.4), 6, 0.0), (0, 0, 0.11))
    foot = p.place(p.cylinder(f"{tag} foot", 0.12, 0.03, p.material("stand dark", DARK, 0.4), 16, 0.01), (0, 0, 0.015))
    return [globe, rings, moon, stand, foot] + bands


def astronaut():
    suit, visor, pack, trim = p.material("space suit", WHITE, 0.6), p.material("visor gold", GOLD, 0.05), p.material("backpack", GREY, 0.5), p.material("suit trim", ORANGE, 0.5)
    body = p.place(p.subdivide(p.box("suit body", (0.32, 0.24, 0.34), suit, 0.06), 1), (0, 0, 0.48))
    helmet = p.place(p.sphere("helmet", 0.19, suit, 20, 10), (0, 0, 0.82))
    face = p.place(p.sphere("visor", 0.14, visor, 18, 9), (0, 0.1, 0.83))
    face.scale = (1.0, 0.75, 0.8)
    backpack = p.place(p.box("life support", (0.28, 0.12, 0.3), pack, 0.03), (0, -0.17, 0.52))
    belt = p.place(p.torus("suit belt", 0.17, 0.025, trim, 20, 6), (0, 0, 0.34))
    belt.scale = (1.0, 0.78, 1)
    arms = [p.place(p.lathe(f"suit arm {s}", [(0, 0), (0.06, 0), (0.06, 0.28), (0, 0.3)], suit, 12), (s * 0.21, 0, 0.62), (0, s * 160, 0)) for s in (-1, 1)]
    gloves = [p.place(p.sphere(f"glove {s}", 0.055, trim, 10, 6), (s * 0.27, 0, 0.34)) for s in (-1, 1)]
    legs = [p.place(p.lathe(f"suit leg {s}", [(0, 0), (0.075, 0), (0.07, 0.3), (0, 0.3)], suit, 12), (s * 0.09, 0, 0.04)) for s in (-1, 1)]
    boots = [p.place(p.box(f"boot {s}", (0.12, 0.18, 0.07), pack, 0.02), (s * 0.09, 0.02, 0.035)) for s in (-1, 1)]
    flag = p.place(p.box("shoulder flag", (0.06, 0.01, 0.04), p.material("flag blue", BLUE, 0.5), 0.0), (0.12, 0.125, 0.58))
    return [body, helmet, face, backpack, belt, flag] + arms + gloves + legs + boots


OBJECTS = [("00_rocket", world_01.rocket), ("01_satellite", world_12.satellite), ("02_planet", lambda: planet(ORANGE, "orange")),
           ("03_astronaut", astronaut), ("04_blue_planet", lambda: planet(BLUE, "blue")), ("05_blue_rocket", lambda: world_01.rocket(BLUE, "blue")),
           ("06_robot", lambda: world_12.robot(GREY, "grey")), ("07_crystal", lambda: world_05.crystal(CYAN, "cyan")), ("08_drone", world_12.drone),
           ("09_purple_planet", lambda: planet(PURPLE, "purple")), ("10_tower", lambda: world_12.tower(BLUE, "blue")),
           ("11_gear", lambda: world_12.gear(GREY, "grey")), ("12_green_rocket", lambda: world_01.rocket(GREEN, "green")),
           ("13_satellite", world_12.satellite), ("14_trophy", world_08.trophy), ("15_astronaut", astronaut), ("16_clock", world_06.clock),
           ("17_battery", world_12.battery), ("18_red_planet", lambda: planet(RED, "red"))]


if __name__ == "__main__":
    p.make_world("World_13.glb", (0.2, 0.2, 0.22), OBJECTS)
