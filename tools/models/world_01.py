"""World 1, the toy shop: teddy, ball, rocket, toy blocks, spinning top, duck and car on
a wooden floor. blender -b --factory-startup -P tools/models/world_01.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402

RED, BLUE, YELLOW, GREEN = (0.86, 0.2, 0.18), (0.2, 0.4, 0.85), (0.98, 0.85, 0.2), (0.3, 0.72, 0.3)
WHITE, DARK, BEAR, MUZZLE, ORANGE = (0.95, 0.95, 0.95), (0.12, 0.1, 0.1), (0.62, 0.4, 0.22), (0.9, 0.75, 0.55), (0.95, 0.55, 0.15)


def teddy():
    fur, muzzle, eye = p.material("fur", BEAR, 0.9), p.material("muzzle", MUZZLE, 0.9), p.material("button eye", DARK, 0.3)
    body = p.place(p.subdivide(p.sphere("teddy body", 0.27, fur, 16), 1), (0, 0, 0.3))
    body.scale = (1, 0.9, 1.1)
    head = p.place(p.sphere("teddy head", 0.21, fur, 20), (0, 0, 0.74))
    ears = [p.place(p.sphere(f"ear {s}", 0.08, fur, 12), (s * 0.16, 0, 0.92)) for s in (-1, 1)]
    snout = p.place(p.sphere("snout", 0.09, muzzle, 12), (0, 0.18, 0.7))
    nose = p.place(p.sphere("nose", 0.03, eye, 8), (0, 0.27, 0.73))
    eyes = [p.place(p.sphere(f"eye {s}", 0.025, eye, 8), (s * 0.08, 0.18, 0.8)) for s in (-1, 1)]
    arms = [p.place(p.lathe(f"arm {s}", [(0, -0.14), (0.07, -0.1), (0.07, 0.1), (0, 0.14)], fur, 12), (s * 0.27, 0.04, 0.4), (0, s * 35, 0))
            for s in (-1, 1)]
    legs = [p.place(p.lathe(f"leg {s}", [(0, -0.1), (0.08, -0.08), (0.08, 0.08), (0, 0.1)], fur, 12), (s * 0.15, 0.08, 0.08), (80, 0, 0))
            for s in (-1, 1)]
    belly = p.place(p.sphere("belly", 0.16, muzzle, 16), (0, 0.1, 0.3))
    belly.scale = (1, 0.6, 1.1)
    return [body, head, snout, nose, belly] + ears + eyes + arms + legs


def ball():
    # A beach ball: six coloured segments meeting at white caps.
    parts = []
    colours = [RED, YELLOW, BLUE, RED, YELLOW, BLUE]
    r, rings, per = 0.4, 12, 6
    for k, c in enumerate(colours):
        mat = p.material(f"ball {k % 3}", c, 0.3)
        verts, faces = [], []
        for t in range(rings + 1):
            z = -r * math.cos(math.pi * t / rings)
            rr = r * math.sin(math.pi * t / rings)
            for s in range(per + 1):
                a = 2 * math.pi * (k + s / per) / len(colours)
                verts.append((rr * math.cos(a), rr * math.sin(a), z + 0.4))
        for t in range(rings):
            for s in range(per):
                i = t * (per + 1) + s
                faces.append((i, i + 1, i + per + 2, i + per + 1))
        parts.append(p._object(f"ball segment {k}", verts, faces, mat, True))
    parts.append(p.place(p.cylinder("ball cap", 0.08, 0.02, p.material("cap white", WHITE), 12), (0, 0, 0.8)))
    return parts


def rocket(colour=RED, tag="red"):
    red, white, window = p.material(f"rocket {tag}", colour), p.material("rocket white", WHITE, 0.3), p.material("window blue", (0.4, 0.7, 0.95), 0.1)
    body = p.lathe("fuselage", [(0, 0.12), (0.14, 0.12), (0.17, 0.3), (0.17, 0.62), (0.13, 0.8), (0.06, 0.92), (0, 0.96)], white, 24)
    nose = p.lathe("nose", [(0, 0.79), (0.135, 0.79), (0.07, 0.91), (0, 0.965)], red, 24)
    nozzle = p.lathe("nozzle", [(0, 0.16), (0.1, 0.16), (0.12, 0.02), (0, 0.02)], p.material("nozzle grey", (0.5, 0.5, 0.55), 0.4), 16)
    porthole = p.place(p.cylinder("porthole", 0.06, 0.04, window, 16), (0, 0.16, 0.55), (90, 0, 0))
    rim = p.place(p.torus("porthole rim", 0.065, 0.015, red, 16, 6), (0, 0.175, 0.55), (90, 0, 0))
    fins = []
    for k in range(3):
        a = 120 * k + 90
        fin = p.extrude(f"fin {k}", [(0.0, 0.0), (0.2, 0.0), (0.12, 0.14), (0.0, 0.32)], 0.03, red, 0.008)
        fin.location = (0.12 * math.cos(math.radians(a)), 0.12 * math.sin(math.radians(a)), 0.04)
        fin.rotation_euler = (0, 0, math.radians(a))
        fins.append(fin)
    return [body, nose, nozzle, porthole, rim] + fins


def toy_blocks():
    parts = []
    for k, (c, at, rot) in enumerate(((RED, (-0.2, 0, 0.15), 5), (BLUE, (0.2, 0.02, 0.15), -10), (YELLOW, (0.0, 0.0, 0.46), 20))):
        mat = p.material(f"block {k}", c, 0.5)
        parts.append(p.place(p.box(f"block {k}", (0.3, 0.3, 0.3), mat, 0.03), at, (0, 0, rot)))
        # A raised letter on the block's front face.
        letter = p.extrude(f"letter {k}", [(-0.08, -0.1), (0.08, -0.1), (0.0, 0.1)] if k != 1 else
                           [(-0.08, -0.1), (0.08, -0.1), (0.08, 0.1), (-0.08, 0.1)], 0.02, p.material("letter white", WHITE), 0.004)
        a = math.radians(rot)
        letter.location = (at[0] - 0.16 * math.sin(a), at[1] + 0.16 * math.cos(a), at[2])
        letter.rotation_euler = (0, 0, a)
        parts.append(letter)
    return parts


def spinning_top():
    top = p.lathe("top body", [(0, 0.0), (0.05, 0.06), (0.3, 0.36), (0.32, 0.42), (0.2, 0.5), (0, 0.52)],
                  p.material("top red", RED, 0.3), 32)
    band = p.place(p.torus("top band", 0.31, 0.025, p.material("top yellow", YELLOW, 0.3), 32, 8), (0, 0, 0.39))
    handle = p.lathe("top handle", [(0, 0.5), (0.04, 0.5), (0.04, 0.8), (0.06, 0.82), (0, 0.86)], p.material("handle blue", BLUE, 0.3), 12)
    return [top, band, handle]


def duck():
    yellow, orange, eye = p.material("duck yellow", YELLOW, 0.3), p.material("beak orange", ORANGE, 0.4), p.material("duck eye", DARK, 0.2)
    body = p.place(p.subdivide(p.sphere("duck body", 0.3, yellow, 16), 1), (0, -0.04, 0.26))
    body.scale = (0.85, 1.15, 0.75)
    tail = p.place(p.lathe("tail", [(0, 0), (0.1, 0), (0, 0.16)], yellow, 12), (0, -0.34, 0.34), (-120, 0, 0))
    head = p.place(p.sphere("duck head", 0.17, yellow, 20), (0, 0.16, 0.6))
    beak = p.place(p.lathe("beak", [(0, 0), (0.07, 0.0), (0.05, 0.08), (0, 0.12)], orange, 12), (0, 0.3, 0.57), (-90, 0, 0))
    beak.scale = (1.3, 1, 0.6)
    eyes = [p.place(p.sphere(f"duck eye {s}", 0.025, eye, 8), (s * 0.09, 0.28, 0.66)) for s in (-1, 1)]
    wings = [p.place(p.sphere(f"wing {s}", 0.14, yellow, 12), (s * 0.24, -0.06, 0.3)) for s in (-1, 1)]
    for w in wings:
        w.scale = (0.35, 1.0, 0.6)
    return [body, tail, head, beak] + eyes + wings


def car(colour=BLUE, tag="blue"):
    blue, dark, glass, grey = p.material(f"car {tag}", colour, 0.3), p.material("car tyre", DARK, 0.9), p.material("car glass", (0.6, 0.8, 0.95), 0.1), p.material("car hub", (0.8, 0.8, 0.82), 0.3)
    # The body's side outline, pushed out to the car's width: bonnet, cabin and boot.
    side = [(-0.48, 0.1), (0.48, 0.1), (0.5, 0.3), (0.22, 0.34), (0.1, 0.55), (-0.25, 0.55), (-0.38, 0.34), (-0.5, 0.32)]
    body = p.extrude("car body", side, 0.44, blue, 0.03)
    body.rotation_euler = (0, 0, math.radians(90))
    windscreen = p.place(p.box("windscreen", (0.38, 0.02, 0.16), glass, 0.005), (0, 0.17, 0.44), (-30, 0, 0))
    windows = [p.place(p.box(f"side window {s}", (0.01, 0.26, 0.14), glass, 0.003), (s * 0.225, -0.07, 0.44)) for s in (-1, 1)]
    lights = [p.place(p.cylinder(f"headlight {s}", 0.04, 0.02, p.material("headlight", (1, 0.95, 0.7), 0.1), 12), (s * 0.14, 0.5, 0.24), (90, 0, 0))
              for s in (-1, 1)]
    wheels = []
    for k, y in enumerate((-0.3, 0.3)):
        for s in (-1, 1):
            wheels.append(p.place(p.subdivide(p.cylinder(f"car tyre {k}{s}", 0.12, 0.08, dark, 16, 0.0), 1), (s * 0.22, y, 0.12), (0, 90, 0)))
            wheels.append(p.place(p.cylinder(f"car hub {k}{s}", 0.06, 0.09, grey, 12), (s * 0.22, y, 0.12), (0, 90, 0)))
    return [body, windscreen] + windows + lights + wheels


OBJECTS = [("00_teddy", teddy), ("01_ball", ball), ("02_rocket", rocket), ("03_toy_blocks", toy_blocks),
           ("04_spinning_top", spinning_top), ("05_duck", duck), ("06_car", car)]


if __name__ == "__main__":
    p.make_world("World_01.glb", (0.7, 0.5, 0.3), OBJECTS)
