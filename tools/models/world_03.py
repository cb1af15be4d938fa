"""World 3, the sweet shop: lollipops, wrapped sweets, cupcakes, doughnuts and a present
on a pink counter. blender -b --factory-startup -P tools/models/world_03.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402

RED, PINK, WHITE, SKY, GREEN = (0.86, 0.2, 0.18), (0.95, 0.55, 0.7), (0.97, 0.96, 0.93), (0.5, 0.75, 0.95), (0.3, 0.72, 0.3)
YELLOW, BROWN, CREAM, GOLD = (0.98, 0.85, 0.2), (0.55, 0.33, 0.18), (0.96, 0.88, 0.75), (1.0, 0.8, 0.2)


def lollipop(colour, tag):
    sweet, white = p.material(f"lolly {tag}", colour, 0.2), p.material("swirl white", WHITE, 0.2)
    stick = p.place(p.cylinder(f"{tag} stick", 0.025, 0.55, p.material("stick", WHITE, 0.6), 8, 0.0), (0, 0, 0.275))
    disc = p.place(p.subdivide(p.cylinder(f"{tag} disc", 0.3, 0.1, sweet, 32, 0.02), 1), (0, 0, 0.78), (90, 0, 0))
    # The swirl: a flat spiral of white laid on both faces.
    swirl = []
    for face in (-1, 1):
        verts, faces, turns, steps = [], [], 2.5, 60
        for i in range(steps + 1):
            t = i / steps
            a = 2 * math.pi * turns * t
            r = 0.04 + 0.24 * t
            for w in (-0.018, 0.018):
                verts.append(((r + w) * math.cos(a), face * 0.056, 0.78 + (r + w) * math.sin(a)))
        for i in range(steps):
            faces.append((2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2))
        swirl.append(p._object(f"{tag} swirl {face}", verts, faces, white, False))
        swirl[-1].modifiers.new("solid", "SOLIDIFY").thickness = 0.008
    return [stick, disc] + swirl


def candy(colour, tag):
    sweet = p.material(f"sweet {tag}", colour, 0.2)
    body = p.place(p.sphere(f"{tag} sweet", 0.22, sweet, 20, 10), (0, 0, 0.3))
    body.scale = (1.3, 1, 1)
    ends = []
    for s in (-1, 1):
        end = p.lathe(f"{tag} twist {s}", [(0, 0), (0.05, 0), (0.2, 0.22), (0.21, 0.24), (0, 0.24)], sweet, 10, smooth=False)
        end.location = (s * 0.24, 0, 0.3)
        end.rotation_euler = (0, math.radians(s * 90), 0)
        ends.append(end)
    stripes = [p.place(p.torus(f"{tag} stripe {k}", 0.205, 0.02, p.material("stripe white", WHITE, 0.2), 20, 6), (x, 0, 0.3), (0, 90, 0))
               for k, x in enumerate((-0.12, 0.0, 0.12))]
    return [body] + ends + stripes


def cupcake(colour, tag):
    case, icing, cherry = p.material("cupcake case", SKY if tag != "sky" else PINK, 0.6), p.material(f"icing {tag}", colour, 0.4), p.material("cherry", RED, 0.2)
    cup = p.lathe(f"{tag} case", [(0, 0), (0.22, 0), (0.3, 0.32), (0, 0.32)], case, 24, smooth=False, ribs=12, rib_depth=0.05)
    swirl = p.lathe(f"{tag} icing", [(0, 0.3), (0.33, 0.3), (0.34, 0.38), (0.27, 0.48), (0.2, 0.55), (0.12, 0.66), (0.04, 0.72), (0, 0.73)],
                    icing, 24, ribs=6, rib_depth=0.08)
    top = p.place(p.sphere(f"{tag} cherry", 0.07, cherry, 12, 8), (0, 0, 0.78))
    sprinkles = []
    for k in range(10):
        a = 2.4 * k
        r = 0.12 + 0.02 * (k % 3)
        sprinkles.append(p.place(p.box(f"{tag} sprinkle {k}", (0.05, 0.015, 0.015), p.material(f"sprinkle {k % 3}", (GREEN, YELLOW, WHITE)[k % 3]), 0.0),
                                 (r * math.cos(a), r * math.sin(a), 0.62 - r * 0.4), (0, 0, math.degrees(a) * 2)))
    return [cup, swirl, top] + sprinkles


def donut(colour, tag):
    dough, icing = p.material("dough", (0.85, 0.6, 0.35), 0.7), p.material(f"donut icing {tag}", colour, 0.3)
    ring = p.place(p.torus(f"{tag} dough", 0.26, 0.13, dough, 28, 12), (0, 0, 0.5), (90, 0, 0))
    # The icing covers the front half of a slightly fatter ring, its edges wavy.
    verts, faces, seg, tube = [], [], 28, 8
    for i in range(seg):
        a = 2 * math.pi * i / seg
        for j in range(tube + 1):
            b = math.pi * j / tube
            r = 0.26 + 0.142 * math.cos(b)
            verts.append((r * math.cos(a), 0.142 * math.sin(b) + (0.01 * math.sin(5 * a) if j in (0, tube) else 0), 0.5 + r * math.sin(a)))
    for i in range(seg):
        for j in range(tube):
            a, b = i * (tube + 1) + j, ((i + 1) % seg) * (tube + 1) + j
            faces.append((a, b, b + 1, a + 1))
    cover = p._object(f"{tag} icing", verts, faces, icing, True)
    sprinkles = [p.place(p.box(f"{tag} donut sprinkle {k}", (0.05, 0.015, 0.015), p.material(f"sprinkle {k % 3}", (GREEN, YELLOW, WHITE)[k % 3]), 0.0),
                         (0.26 * math.cos(1.1 * k), 0.14, 0.5 + 0.26 * math.sin(1.1 * k)), (90, 0, 40 * k)) for k in range(8)]
    return [ring, cover] + sprinkles


def present(colour=RED, tag="red"):
    paper, ribbon = p.material(f"wrapping {tag}", colour, 0.4), p.material("ribbon gold", GOLD, 0.3)
    box = p.place(p.box("present box", (0.6, 0.6, 0.5), paper, 0.02), (0, 0, 0.25))
    lid = p.place(p.box("present lid", (0.66, 0.66, 0.1), paper, 0.02), (0, 0, 0.52))
    bands = [p.place(p.box("ribbon x", (0.1, 0.67, 0.61), ribbon, 0.005), (0, 0, 0.29)),
             p.place(p.box("ribbon y", (0.67, 0.1, 0.61), ribbon, 0.005), (0, 0, 0.29))]
    bows = [p.place(p.torus(f"bow {s}", 0.1, 0.035, ribbon, 16, 6), (s * 0.1, 0, 0.65), (90, s * 30, 0)) for s in (-1, 1)]
    return [box, lid] + bands + bows


OBJECTS = [("00_lollipop", lambda: lollipop(PINK, "pink")), ("01_candy", lambda: candy(RED, "red")),
           ("02_cupcake", lambda: cupcake(PINK, "pink")), ("03_donut", lambda: donut(PINK, "pink")),
           ("04_sky_lollipop", lambda: lollipop(SKY, "sky")), ("05_green_candy", lambda: candy(GREEN, "green")),
           ("06_yellow_cupcake", lambda: cupcake(YELLOW, "yellow")), ("07_sky_donut", lambda: donut(SKY, "sky")),
           ("08_present", present)]


if __name__ == "__main__":
    p.make_world("World_03.glb", (0.95, 0.55, 0.7), OBJECTS)
