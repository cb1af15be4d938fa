"""World 5, the snowfield: snowmen, igloo, presents, a snowy tree, ice crystals, bell,
lantern and mug on the snow. blender -b --factory-startup -P tools/models/world_05.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_00  # noqa: E402
import world_03  # noqa: E402
import world_04  # noqa: E402

SNOW, ORANGE, DARK, RED, GREEN = (0.96, 0.97, 1.0), (0.95, 0.5, 0.1), (0.15, 0.15, 0.17), (0.86, 0.2, 0.18), (0.2, 0.6, 0.3)
CYAN, ICE, GOLD, BROWN, ICEWALL = (0.2, 0.8, 0.8), (0.75, 0.9, 1.0), (1.0, 0.8, 0.2), (0.45, 0.28, 0.15), (0.85, 0.93, 1.0)


def snowman():
    snow, coal, carrot, scarf = p.material("snow", SNOW, 0.8), p.material("coal", DARK, 0.5), p.material("carrot", ORANGE, 0.5), p.material("scarf", RED, 0.7)
    balls = [p.place(p.sphere(f"snowball {k}", r, snow, 20, 10), (0, 0, z)) for k, (r, z) in enumerate(((0.3, 0.28), (0.22, 0.7), (0.16, 1.0)))]
    nose = p.place(p.cone("carrot nose", 0.035, 0.16, carrot, 10), (0, 0.15, 1.0), (-90, 0, 0))
    eyes = [p.place(p.sphere(f"coal eye {s}", 0.022, coal, 8, 5), (s * 0.06, 0.14, 1.06)) for s in (-1, 1)]
    buttons = [p.place(p.sphere(f"coal button {k}", 0.028, coal, 8, 5), (0, 0.21 - 0.01 * abs(k - 1), 0.62 + 0.1 * k)) for k in range(3)]
    wrap = p.place(p.torus("scarf", 0.15, 0.045, scarf, 20, 8), (0, 0, 0.88))
    tail = p.place(p.box("scarf tail", (0.08, 0.03, 0.22), scarf, 0.01), (0.08, 0.15, 0.78), (10, 0, -10))
    hat = [p.place(p.cylinder("hat brim", 0.18, 0.02, coal, 20, 0.005), (0, 0, 1.13)),
           p.place(p.cylinder("hat crown", 0.11, 0.18, coal, 20, 0.01), (0, 0, 1.23))]
    arms = [p.place(p.cylinder(f"twig arm {s}", 0.015, 0.36, p.material("twig", BROWN), 6, 0.0), (s * 0.34, 0, 0.78), (0, s * 55, 0)) for s in (-1, 1)]
    return balls + [nose, wrap, tail] + eyes + buttons + hat + arms


def igloo():
    wall, dark = p.material("ice blocks", ICEWALL, 0.6), p.material("igloo doorway", (0.2, 0.3, 0.45), 0.9)
    rings = 8
    dome = p.lathe("dome", [(0, 0)] + [(0.5 * math.cos(math.pi / 2 * t / rings), 0.45 * math.sin(math.pi / 2 * t / rings)) for t in range(rings)] + [(0, 0.45)],
                   wall, 24)
    # The block courses: rings of grooves round the dome.
    grooves = [p.place(p.torus(f"course {k}", 0.5 * math.cos(math.pi / 2 * (k + 1) / 5), 0.012, p.material("block joint", (0.7, 0.82, 0.95), 0.6), 24, 4),
                       (0, 0, 0.45 * math.sin(math.pi / 2 * (k + 1) / 5))) for k in range(4)]
    tunnel = p.place(p.lathe("tunnel", [(0, -0.2), (0.2, -0.2), (0.2, 0.2), (0, 0.2)], wall, 16), (0, 0.5, 0.0), (90, 0, 0))
    door = p.place(p.cylinder("doorway", 0.14, 0.02, dark, 16, 0.0), (0, 0.7, 0.0), (90, 0, 0))
    return [dome, tunnel, door] + grooves


def crystal(colour, tag):
    ice = p.material(f"crystal {tag}", colour, 0.05)
    parts = []
    for k, (h, r, at, tilt) in enumerate(((0.9, 0.14, (0, 0, 0), (0, 0)), (0.55, 0.1, (0.16, 0.05, 0), (0, 25)), (0.5, 0.09, (-0.14, -0.04, 0), (0, -28)),
                                            (0.4, 0.08, (0.02, -0.15, 0), (-25, 0)))):
        shard = p.lathe(f"{tag} shard {k}", [(0, 0), (r, 0), (r, h * 0.75), (0, h)], ice, 6, smooth=False)
        shard.location = at
        shard.rotation_euler = (math.radians(tilt[0]), math.radians(tilt[1]), 0)
        parts.append(shard)
    parts.append(p.place(p.subdivide(p.box(f"{tag} rock", (0.4, 0.35, 0.12), p.material("crystal rock", (0.45, 0.45, 0.5), 0.9), 0.04), 1), (0, 0, 0.02)))
    return parts


def bell():
    gold, clapper = p.material("bell gold", GOLD, 0.25), p.material("bell clapper", (0.7, 0.55, 0.15), 0.3)
    body = p.lathe("bell", [(0, 0.12), (0.38, 0.12), (0.36, 0.18), (0.26, 0.32), (0.2, 0.55), (0.18, 0.72), (0.1, 0.8), (0, 0.81)], gold, 32)
    lip = p.place(p.torus("bell lip", 0.36, 0.035, gold, 32, 8), (0, 0, 0.14))
    ball = p.place(p.sphere("clapper", 0.08, clapper, 12, 6), (0, 0, 0.08))
    loop = p.place(p.torus("bell loop", 0.07, 0.02, gold, 16, 6), (0, 0, 0.86), (90, 0, 0))
    bow = [p.place(p.torus(f"holly bow {s}", 0.07, 0.025, p.material("bow red", RED, 0.5), 16, 6), (s * 0.07, 0.12, 0.74), (90, s * 30, 0)) for s in (-1, 1)]
    return [body, lip, ball, loop] + bow


OBJECTS = [("00_snowman", snowman), ("01_igloo", igloo), ("02_present", world_03.present),
           ("03_white_tree", lambda: world_00.tree(SNOW, "snowy")), ("04_crystal", lambda: crystal(CYAN, "cyan")),
           ("05_green_present", lambda: world_03.present(GREEN, "green")), ("06_snowman", snowman), ("07_bell", bell),
           ("08_lantern", world_04.lantern), ("09_cup", world_04.cup), ("10_ice_crystal", lambda: crystal(ICE, "ice"))]


if __name__ == "__main__":
    p.make_world("World_05.glb", (0.75, 0.9, 1.0), OBJECTS)
