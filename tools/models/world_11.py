"""World 11, under the sea: fish, shells, a submarine, corals, jellyfish, starfish, anchor,
chest, boat, lighthouse and crystal on the sea bed.
blender -b --factory-startup -P tools/models/world_11.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_02  # noqa: E402
import world_05  # noqa: E402
import world_06  # noqa: E402
import world_07  # noqa: E402

ORANGE, BLUE, YELLOW, PINK, PURPLE = (0.95, 0.55, 0.15), (0.2, 0.4, 0.85), (0.98, 0.85, 0.2), (0.95, 0.55, 0.7), (0.55, 0.3, 0.75)
WHITE, DARK, RED, CYAN, SUB = (0.96, 0.96, 0.94), (0.12, 0.12, 0.14), (0.86, 0.2, 0.18), (0.2, 0.8, 0.8), (0.98, 0.8, 0.15)


def fish(colour, tag):
    scales, fin, dark, white = p.material(f"fish {tag}", colour, 0.4), p.material(f"fin {tag}", colour, 0.5), p.material("fish eye", DARK, 0.2), p.material("eye white", WHITE, 0.3)
    body = p.place(p.subdivide(p.sphere(f"{tag} fish body", 0.25, scales, 16, 8), 1), (0, 0.05, 0.5))
    body.scale = (0.5, 1.5, 1.0)
    tail = p.extrude(f"{tag} tail", [(0, 0.0), (-0.22, 0.2), (-0.16, 0.0), (-0.22, -0.2)], 0.04, fin, 0.01)
    tail.location = (0, -0.3, 0.5)
    tail.rotation_euler = (0, 0, math.radians(90))
    top_fin = p.extrude(f"{tag} top fin", [(-0.12, 0), (0.14, 0), (-0.1, 0.15)], 0.03, fin, 0.008)
    top_fin.location = (0, 0.0, 0.72)
    top_fin.rotation_euler = (0, 0, math.radians(90))
    eyes = []
    for s in (-1, 1):
        eyes.append(p.place(p.sphere(f"{tag} eye white {s}", 0.05, white, 10, 6), (s * 0.1, 0.28, 0.55)))
        eyes.append(p.place(p.sphere(f"{tag} pupil {s}", 0.025, dark, 8, 5), (s * 0.135, 0.3, 0.555)))
    stripes = [p.place(p.torus(f"{tag} stripe {k}", 0.2, 0.02, p.material("fish stripe", WHITE, 0.4), 20, 6), (0, y, 0.5), (90, 0, 0)) for k, y in enumerate((-0.05, 0.12))]
    for k, st in enumerate(stripes):
        st.scale = (0.56 - 0.1 * k, 1.05 - 0.15 * k, 1)
    stand = p.place(p.cylinder(f"{tag} stand", 0.015, 0.28, p.material("stand rod", (0.6, 0.6, 0.62), 0.4), 6, 0.0), (0, 0, 0.14))
    foot = p.place(p.cylinder(f"{tag} stand foot", 0.15, 0.04, p.material("sea rock", (0.45, 0.42, 0.4), 0.9), 12), (0, 0, 0.02))
    return [body, tail, top_fin, stand, foot] + eyes + stripes


def submarine():
    hull, dark, glass = p.material("sub yellow", SUB, 0.3), p.material("sub dark", DARK, 0.4), p.material("sub window", (0.5, 0.8, 1.0), 0.05)
    body = p.place(p.lathe("sub hull", [(0, -0.45), (0.12, -0.42), (0.22, -0.3), (0.24, 0.0), (0.22, 0.3), (0.12, 0.42), (0, 0.45)], hull, 24), (0, 0, 0.4), (-90, 0, 0))
    tower = p.place(p.box("conning tower", (0.16, 0.26, 0.18), hull, 0.05), (0, -0.02, 0.68))
    scope = p.place(p.cylinder("periscope", 0.02, 0.2, dark, 8, 0.0), (0, 0.02, 0.86))
    scope_top = p.place(p.cylinder("periscope head", 0.025, 0.08, dark, 8, 0.0), (0, 0.05, 0.95), (90, 0, 0))
    windows = [p.place(p.cylinder(f"porthole {s}{k}", 0.05, 0.03, glass, 16, 0.0), (s * 0.22, y, 0.42), (0, 90, 0)) for s in (-1, 1) for k, y in enumerate((-0.15, 0.05, 0.25))]
    rims = [p.place(p.torus(f"porthole rim {s}{k}", 0.055, 0.012, dark, 16, 6), (s * 0.23, y, 0.42), (0, 90, 0)) for s in (-1, 1) for k, y in enumerate((-0.15, 0.05, 0.25))]
    prop = [p.place(p.box(f"propeller blade {k}", (0.02, 0.03, 0.2), dark, 0.005), (0, -0.47, 0.4), (0, 60 * k, 0)) for k in range(3)]
    fins = [p.place(p.box("rudder", (0.02, 0.12, 0.22), hull, 0.01), (0, -0.38, 0.4)), p.place(p.box("dive planes", (0.3, 0.1, 0.02), hull, 0.01), (0, -0.38, 0.4))]
    return [body, tower, scope, scope_top] + windows + rims + prop + fins


def coral(colour, tag):
    polyp = p.material(f"coral {tag}", colour, 0.7)
    parts = [p.place(p.subdivide(p.box(f"{tag} coral rock", (0.4, 0.35, 0.12), p.material("sea rock", (0.45, 0.42, 0.4), 0.9), 0.04), 1), (0, 0, 0.04))]
    # Branches forking upwards, each a tapering tube with a round tip.
    branches = [((0, 0, 0.08), (0, 0, 0.45), 0.06), ((0, 0, 0.35), (0.22, 0.05, 0.65), 0.045), ((0, 0, 0.3), (-0.2, -0.04, 0.6), 0.045),
                ((0, 0, 0.45), (0.05, 0.0, 0.85), 0.04), ((0.15, 0.03, 0.55), (0.28, 0.1, 0.8), 0.035), ((-0.14, -0.03, 0.5), (-0.3, 0.02, 0.75), 0.035),
                ((0.02, 0.0, 0.2), (0.0, 0.2, 0.5), 0.04)]
    for k, (a, b, r) in enumerate(branches):
        d = [b[i] - a[i] for i in range(3)]
        length = math.sqrt(sum(v * v for v in d))
        branch = p.lathe(f"{tag} branch {k}", [(0, 0), (r, 0), (r * 0.75, length), (0, length)], polyp, 10)
        branch.location = a
        branch.rotation_euler = (-math.atan2(d[1], d[2]), math.atan2(d[0], math.hypot(d[1], d[2])), 0)
        parts.append(branch)
        parts.append(p.place(p.sphere(f"{tag} tip {k}", r * 0.9, polyp, 10, 6), b))
    return parts


def jellyfish(colour, tag):
    bell, tentacle = p.material(f"jelly {tag}", colour, 0.15), p.material(f"tentacle {tag}", colour, 0.4)
    dome = p.lathe(f"{tag} bell", [(0, 0.55), (0.3, 0.55), (0.33, 0.6), (0.3, 0.75), (0.18, 0.88), (0, 0.92)], bell, 24, ribs=8, rib_depth=0.05)
    frill = p.place(p.torus(f"{tag} frill", 0.3, 0.03, bell, 24, 6), (0, 0, 0.56))
    tentacles = []
    for k in range(8):
        a = 2 * math.pi * k / 8
        verts, faces, steps, seg = [], [], 10, 6
        for i in range(steps + 1):
            t = i / steps
            cx, cy = 0.18 * math.cos(a) + 0.04 * math.sin(6 * t + k), 0.18 * math.sin(a) + 0.04 * math.cos(6 * t + k)
            z = 0.55 - 0.45 * t
            r = 0.022 * (1 - 0.7 * t)
            for s in range(seg):
                b = 2 * math.pi * s / seg
                verts.append((cx + r * math.cos(b), cy + r * math.sin(b), z))
        for i in range(steps):
            for s in range(seg):
                q, w = i * seg + s, i * seg + (s + 1) % seg
                faces.append((q, w, w + seg, q + seg))
        tentacles.append(p._object(f"{tag} tentacle {k}", verts, faces, tentacle, True))
    eyes = [p.place(p.sphere(f"{tag} jelly eye {s}", 0.03, p.material("jelly eye", DARK, 0.2), 8, 5), (s * 0.1, 0.27, 0.7)) for s in (-1, 1)]
    return [dome, frill] + tentacles + eyes


OBJECTS = [("00_fish", lambda: fish(ORANGE, "orange")), ("01_shell", world_02.shell), ("02_submarine", submarine),
           ("03_coral", lambda: coral(PINK, "pink")), ("04_jellyfish", lambda: jellyfish(PURPLE, "purple")), ("05_star_fish", world_02.star_fish),
           ("06_anchor", world_07.anchor), ("07_chest", world_06.chest), ("08_blue_fish", lambda: fish(BLUE, "blue")),
           ("09_orange_coral", lambda: coral(ORANGE, "orange")), ("10_pink_jellyfish", lambda: jellyfish(PINK, "pink")),
           ("11_red_star_fish", lambda: world_02.star_fish(RED, "red")), ("12_yellow_fish", lambda: fish(YELLOW, "yellow")),
           ("13_boat", lambda: world_02.boat((0.95, 0.95, 0.95), "white")), ("14_lighthouse", world_02.lighthouse),
           ("15_crystal", lambda: world_05.crystal(CYAN, "cyan")), ("16_white_shell", lambda: world_02.shell(WHITE, "white"))]


if __name__ == "__main__":
    p.make_world("World_11.glb", (0.2, 0.4, 0.85), OBJECTS)
