#!/usr/bin/env python3
"""Writes the play content templates under assets/Resources/: a diorama per world of the
world table, the gold object, the weapon and sub-weapon models, the 13 block kinds and
the coin, hit, break, clear and damage-number effects. A world whose models are made
(tools/models/, into Resources/Models/<world>.glb) takes its objects' meshes, their
places and its ground from that file; other meshes are made of primitives (boxes,
spheres, cylinders, cones, tori) merged into one coloured triangle mesh per object.
Run from the repository root: python3 tools/content/generate.py"""
import csv
import json
import math
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RES = os.path.join(ROOT, "assets", "Resources")


# ---- primitives: (positions, triangles) centred on the origin ------------------------
def box(sx, sy, sz):
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    p = [(-hx, -hy, -hz), (hx, -hy, -hz), (hx, hy, -hz), (-hx, hy, -hz),
         (-hx, -hy, hz), (hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz)]
    t = [(0, 2, 1), (0, 3, 2), (4, 5, 6), (4, 6, 7), (0, 1, 5), (0, 5, 4),
         (3, 6, 2), (3, 7, 6), (0, 4, 7), (0, 7, 3), (1, 2, 6), (1, 6, 5)]
    return p, t


def sphere(r, seg=10, rings=6):
    p = []
    for i in range(rings + 1):
        v = math.pi * i / rings
        for j in range(seg):
            u = 2 * math.pi * j / seg
            p.append((r * math.sin(v) * math.cos(u), r * math.cos(v), r * math.sin(v) * math.sin(u)))
    t = []
    for i in range(rings):
        for j in range(seg):
            a, b = i * seg + j, i * seg + (j + 1) % seg
            c, d = a + seg, b + seg
            t += [(a, b, d), (a, d, c)]
    return p, t


def cylinder(r, h, seg=10, r2=None):
    r2 = r if r2 is None else r2
    p = []
    for j in range(seg):
        u = 2 * math.pi * j / seg
        p.append((r * math.cos(u), -h / 2, r * math.sin(u)))
        p.append((r2 * math.cos(u), h / 2, r2 * math.sin(u)))
    bottom, top = len(p), len(p) + 1
    p += [(0, -h / 2, 0), (0, h / 2, 0)]
    t = []
    for j in range(seg):
        a, b = 2 * j, 2 * ((j + 1) % seg)
        t += [(a, a + 1, b + 1), (a, b + 1, b), (bottom, a, b), (top, b + 1, a + 1)]
    return p, t


def cone(r, h, seg=10):
    return cylinder(r, h, seg, r2=0.0001)


def torus(r, tube, seg=12, tseg=6):
    p = []
    for i in range(seg):
        u = 2 * math.pi * i / seg
        for j in range(tseg):
            v = 2 * math.pi * j / tseg
            rr = r + tube * math.cos(v)
            p.append((rr * math.cos(u), tube * math.sin(v), rr * math.sin(u)))
    t = []
    for i in range(seg):
        for j in range(tseg):
            a = i * tseg + j
            b = ((i + 1) % seg) * tseg + j
            c = i * tseg + (j + 1) % tseg
            d = ((i + 1) % seg) * tseg + (j + 1) % tseg
            t += [(a, b, d), (a, d, c)]
    return p, t


def rotate(p, rx=0.0, ry=0.0, rz=0.0):
    x, y, z = p
    for axis, deg in (("z", rz), ("x", rx), ("y", ry)):
        a = math.radians(deg)
        c, s = math.cos(a), math.sin(a)
        if axis == "x":
            y, z = y * c - z * s, y * s + z * c
        elif axis == "y":
            x, z = x * c + z * s, -x * s + z * c
        else:
            x, y = x * c - y * s, x * s + y * c
    return (x, y, z)


class Mesh:
    """Parts merged into one triangle list with a colour per vertex."""

    def __init__(self):
        self.xyz, self.tri, self.rgba = [], [], []

    def add(self, shape, color, at=(0, 0, 0), rot=(0, 0, 0)):
        pts, tris = shape
        base = len(self.xyz) // 3
        for q in pts:
            q = rotate(q, *rot)
            self.xyz += [round(q[0] + at[0], 4), round(q[1] + at[1], 4), round(q[2] + at[2], 4)]
            self.rgba += list(color) if len(color) == 4 else list(color) + [1.0]
        for a, b, c in tris:
            self.tri += [base + a, base + b, base + c]
        return self

    def scaled(self, factor):
        self.xyz = [round(v * factor, 4) for v in self.xyz]
        return self

    def filter(self):
        return {"type": "MeshFilter", "shape": "triangles", "vertices": self.xyz,
                "triangles": self.tri, "vertexColors": self.rgba}


# ---- colours ----------------------------------------------------------------------------
RED, ORANGE, YELLOW, GREEN, DARKGREEN = (0.86, 0.2, 0.18), (0.95, 0.55, 0.15), (0.98, 0.85, 0.2), (0.3, 0.72, 0.3), (0.15, 0.45, 0.2)
BLUE, SKY, PURPLE, PINK, WHITE = (0.2, 0.4, 0.85), (0.5, 0.75, 0.95), (0.55, 0.3, 0.75), (0.95, 0.55, 0.7), (0.95, 0.95, 0.95)
BROWN, WOOD, GREY, DARK, GOLD = (0.45, 0.28, 0.15), (0.7, 0.5, 0.3), (0.6, 0.6, 0.62), (0.2, 0.2, 0.22), (1.0, 0.8, 0.2)
SAND, ICE, CYAN = (0.9, 0.8, 0.55), (0.75, 0.9, 1.0), (0.2, 0.8, 0.8)


# ---- recognisable objects, about one unit tall, standing on y = 0 -----------------------
def tree(c=GREEN):
    return Mesh().add(cylinder(0.1, 0.5), BROWN, (0, 0.25, 0)).add(cone(0.4, 0.8), c, (0, 0.85, 0))


def house(c=RED):
    return (Mesh().add(box(0.9, 0.6, 0.8), WHITE, (0, 0.3, 0)).add(cone(0.75, 0.5, 4), c, (0, 0.85, 0), (0, 45, 0))
            .add(box(0.2, 0.35, 0.02), BROWN, (0, 0.18, -0.41)))


def barn():
    return house(RED).add(box(0.3, 0.3, 0.02), WHITE, (0, 0.45, -0.41))


def windmill():
    m = Mesh().add(cylinder(0.25, 1.0, 10, 0.15), WHITE, (0, 0.5, 0)).add(cone(0.25, 0.3), RED, (0, 1.15, 0))
    for a in (0, 90, 180, 270):
        m.add(box(0.08, 0.6, 0.02), WOOD, (0, 1.0, -0.2), (0, 0, a))
    return m


def haystack():
    return Mesh().add(cylinder(0.4, 0.5), YELLOW, (0, 0.25, 0)).add(cone(0.4, 0.3), YELLOW, (0, 0.65, 0))


def pumpkin():
    return Mesh().add(sphere(0.4, 12, 6), ORANGE, (0, 0.4, 0)).add(cylinder(0.05, 0.2), DARKGREEN, (0, 0.85, 0))


def tractor():
    m = Mesh().add(box(0.8, 0.35, 0.45), GREEN, (0, 0.4, 0)).add(box(0.35, 0.35, 0.4), GREEN, (-0.2, 0.75, 0))
    for x, r in ((-0.25, 0.25), (0.3, 0.15)):
        for z in (-0.25, 0.25):
            m.add(cylinder(r, 0.1), DARK, (x, r, z), (90, 0, 0))
    return m


def ball(c=RED):
    return Mesh().add(sphere(0.45, 12, 8), c, (0, 0.45, 0)).add(torus(0.45, 0.03), WHITE, (0, 0.45, 0), (90, 0, 0))


def teddy():
    m = Mesh().add(sphere(0.32), BROWN, (0, 0.35, 0)).add(sphere(0.24), BROWN, (0, 0.85, 0))
    for x in (-0.17, 0.17):
        m.add(sphere(0.09), BROWN, (x, 1.07, 0)).add(sphere(0.1), BROWN, (x * 1.8, 0.45, 0))
    return m.add(sphere(0.07), WOOD, (0, 0.8, -0.22))


def rocket(c=RED):
    m = Mesh().add(cylinder(0.2, 0.8), WHITE, (0, 0.5, 0)).add(cone(0.2, 0.35), c, (0, 1.07, 0))
    for a in (0, 120, 240):
        m.add(box(0.03, 0.3, 0.25), c, (0, 0.2, 0.2), (0, a, 0))
    return m.add(sphere(0.08), SKY, (0, 0.65, -0.19))


def toy_blocks():
    return (Mesh().add(box(0.4, 0.4, 0.4), RED, (-0.22, 0.2, 0)).add(box(0.4, 0.4, 0.4), BLUE, (0.22, 0.2, 0))
            .add(box(0.4, 0.4, 0.4), YELLOW, (0, 0.6, 0), (0, 20, 0)))


def spinning_top():
    return Mesh().add(cone(0.4, 0.5), PURPLE, (0, 0.3, 0), (180, 0, 0)).add(cylinder(0.4, 0.12), PINK, (0, 0.6, 0)).add(
        cylinder(0.05, 0.3), WOOD, (0, 0.8, 0))


def duck():
    return (Mesh().add(sphere(0.35), YELLOW, (0, 0.35, 0)).add(sphere(0.2), YELLOW, (0, 0.8, -0.15))
            .add(cone(0.08, 0.2), ORANGE, (0, 0.78, -0.38), (-90, 0, 0)))


def car(c=BLUE):
    m = Mesh().add(box(1.0, 0.3, 0.5), c, (0, 0.3, 0)).add(box(0.55, 0.25, 0.45), SKY, (0, 0.55, 0))
    for x in (-0.3, 0.3):
        for z in (-0.25, 0.25):
            m.add(cylinder(0.13, 0.08), DARK, (x, 0.13, z), (90, 0, 0))
    return m


def umbrella(c=RED):
    return Mesh().add(cylinder(0.03, 1.0), GREY, (0, 0.5, 0)).add(cone(0.6, 0.3, 12), c, (0, 1.05, 0))


def palm():
    m = Mesh().add(cylinder(0.08, 1.1, 8, 0.06), WOOD, (0, 0.55, 0))
    for a in range(0, 360, 72):
        m.add(box(0.6, 0.04, 0.15), GREEN, (0.25, 1.1, 0), (0, a, -20))
    return m


def sandcastle():
    m = Mesh().add(box(0.8, 0.4, 0.8), SAND, (0, 0.2, 0))
    for x in (-0.35, 0.35):
        for z in (-0.35, 0.35):
            m.add(cylinder(0.12, 0.6), SAND, (x, 0.3, z)).add(cone(0.14, 0.2), SAND, (x, 0.7, z))
    return m


def boat(c=WHITE):
    return (Mesh().add(box(1.0, 0.25, 0.4), BROWN, (0, 0.15, 0)).add(cylinder(0.03, 0.9), WOOD, (0, 0.7, 0))
            .add(box(0.02, 0.6, 0.45), c, (0, 0.75, 0), (0, 90, 0)))


def lighthouse():
    return (Mesh().add(cylinder(0.25, 1.0, 10, 0.18), WHITE, (0, 0.5, 0)).add(torus(0.22, 0.04), RED, (0, 0.5, 0))
            .add(cylinder(0.15, 0.15), YELLOW, (0, 1.07, 0)).add(cone(0.2, 0.2), RED, (0, 1.25, 0)))


def lollipop(c=PINK):
    return Mesh().add(cylinder(0.03, 0.7), WHITE, (0, 0.35, 0)).add(cylinder(0.3, 0.08), c, (0, 0.9, 0), (90, 0, 0)).add(
        torus(0.2, 0.04), WHITE, (0, 0.9, -0.05), (90, 0, 0))


def candy(c=RED):
    return (Mesh().add(cylinder(0.18, 0.5), c, (0, 0.3, 0), (0, 0, 90)).add(cone(0.18, 0.2), c, (0.35, 0.3, 0), (0, 0, -90))
            .add(cone(0.18, 0.2), c, (-0.35, 0.3, 0), (0, 0, 90)))


def cupcake(c=PINK):
    return Mesh().add(cylinder(0.3, 0.35, 10, 0.38), WOOD, (0, 0.18, 0)).add(sphere(0.36, 10, 6), c, (0, 0.45, 0)).add(
        sphere(0.07), RED, (0, 0.85, 0))


def donut(c=PINK):
    return Mesh().add(torus(0.3, 0.15), WOOD, (0, 0.2, 0)).add(torus(0.3, 0.12), c, (0, 0.27, 0))


def tent(c=ORANGE):
    return Mesh().add(cone(0.6, 0.8, 4), c, (0, 0.4, 0), (0, 45, 0)).add(box(0.2, 0.35, 0.02), DARK, (0, 0.18, -0.3))


def campfire():
    m = Mesh()
    for a in (0, 60, 120):
        m.add(cylinder(0.06, 0.7), BROWN, (0, 0.08, 0), (0, a, 90))
    return m.add(cone(0.22, 0.5), ORANGE, (0, 0.35, 0)).add(cone(0.12, 0.35), YELLOW, (0, 0.3, 0))


def mushroom(c=RED):
    m = Mesh().add(cylinder(0.12, 0.45), WHITE, (0, 0.22, 0)).add(sphere(0.38, 12, 6), c, (0, 0.5, 0))
    return m.add(sphere(0.07), WHITE, (0.15, 0.8, -0.15)).add(sphere(0.07), WHITE, (-0.15, 0.75, 0.15))


def lantern():
    return (Mesh().add(box(0.35, 0.45, 0.35), YELLOW, (0, 0.3, 0)).add(cone(0.3, 0.2, 4), DARK, (0, 0.62, 0), (0, 45, 0))
            .add(torus(0.08, 0.02), DARK, (0, 0.78, 0), (90, 0, 0)))


def snowman():
    return (Mesh().add(sphere(0.35), WHITE, (0, 0.35, 0)).add(sphere(0.25), WHITE, (0, 0.85, 0))
            .add(cone(0.05, 0.25), ORANGE, (0, 0.85, -0.3), (-90, 0, 0)).add(cylinder(0.2, 0.25), DARK, (0, 1.15, 0)))


def igloo():
    return Mesh().add(sphere(0.5, 12, 6), ICE, (0, 0.0, 0)).add(cylinder(0.18, 0.35), ICE, (0, 0.15, -0.45), (90, 0, 0))


def present(c=RED):
    return (Mesh().add(box(0.6, 0.5, 0.6), c, (0, 0.25, 0)).add(box(0.62, 0.52, 0.1), GOLD, (0, 0.25, 0))
            .add(box(0.1, 0.52, 0.62), GOLD, (0, 0.25, 0)).add(torus(0.1, 0.03), GOLD, (0, 0.55, 0), (90, 0, 0)))


def crystal(c=CYAN):
    return Mesh().add(cone(0.25, 0.5, 6), c, (0, 0.75, 0)).add(cone(0.25, 0.5, 6), c, (0, 0.25, 0), (180, 0, 0))


def pillar():
    return (Mesh().add(box(0.5, 0.1, 0.5), SAND, (0, 0.05, 0)).add(cylinder(0.17, 1.0, 12), SAND, (0, 0.6, 0))
            .add(box(0.5, 0.1, 0.5), SAND, (0, 1.15, 0)))


def pyramid():
    return Mesh().add(cone(0.6, 0.8, 4), SAND, (0, 0.4, 0), (0, 45, 0))


def vase(c=BLUE):
    return Mesh().add(sphere(0.3, 10, 6), c, (0, 0.35, 0)).add(cylinder(0.1, 0.35, 10, 0.15), c, (0, 0.75, 0))


def anchor():
    return (Mesh().add(box(0.1, 0.9, 0.1), GREY, (0, 0.55, 0)).add(torus(0.12, 0.04), GREY, (0, 1.05, 0), (90, 0, 0))
            .add(box(0.5, 0.08, 0.08), GREY, (0, 0.85, 0)).add(torus(0.35, 0.05, 12, 6), GREY, (0, 0.35, 0), (90, 0, 0)))


def chest():
    return (Mesh().add(box(0.8, 0.45, 0.5), BROWN, (0, 0.23, 0)).add(cylinder(0.25, 0.8), WOOD, (0, 0.45, 0), (0, 0, 90))
            .add(box(0.12, 0.15, 0.04), GOLD, (0, 0.45, -0.26)))


def barrel():
    return Mesh().add(cylinder(0.3, 0.8, 12), WOOD, (0, 0.4, 0)).add(torus(0.31, 0.03), DARK, (0, 0.2, 0)).add(
        torus(0.31, 0.03), DARK, (0, 0.6, 0))


def cactus():
    return (Mesh().add(cylinder(0.15, 1.0), GREEN, (0, 0.5, 0)).add(cylinder(0.08, 0.4), GREEN, (0.25, 0.55, 0), (0, 0, 90))
            .add(cylinder(0.08, 0.35), GREEN, (0.4, 0.75, 0)).add(sphere(0.15), GREEN, (0, 1.0, 0)))


def camel():
    m = Mesh().add(box(0.8, 0.35, 0.3), SAND, (0, 0.6, 0)).add(sphere(0.2), SAND, (0, 0.85, 0))
    m.add(cylinder(0.06, 0.4), SAND, (0.45, 0.9, 0), (0, 0, -30)).add(box(0.25, 0.14, 0.14), SAND, (0.58, 1.1, 0))
    for x in (-0.3, 0.3):
        for z in (-0.1, 0.1):
            m.add(cylinder(0.05, 0.45), SAND, (x, 0.22, z))
    return m


def wizard_hat(c=PURPLE):
    return Mesh().add(cylinder(0.45, 0.05), c, (0, 0.03, 0)).add(cone(0.28, 0.9), c, (0, 0.5, 0)).add(torus(0.27, 0.04), YELLOW,
                                                                                                        (0, 0.1, 0))


def potion(c=GREEN):
    return Mesh().add(sphere(0.3), c, (0, 0.3, 0)).add(cylinder(0.08, 0.3), ICE, (0, 0.7, 0)).add(cylinder(0.09, 0.08), BROWN,
                                                                                                  (0, 0.88, 0))


def book(c=RED):
    return Mesh().add(box(0.6, 0.15, 0.8), c, (0, 0.08, 0)).add(box(0.56, 0.12, 0.76), WHITE, (0.03, 0.08, 0))


def dino(c=GREEN):
    m = Mesh().add(sphere(0.35), c, (0, 0.55, 0)).add(sphere(0.2), c, (0.45, 0.95, 0)).add(
        cylinder(0.1, 0.45), c, (0.3, 0.75, 0), (0, 0, -40)).add(cone(0.15, 0.6), c, (-0.5, 0.5, 0), (0, 0, 90))
    for x in (-0.15, 0.15):
        m.add(cylinder(0.08, 0.35), c, (x, 0.18, 0.12)).add(cylinder(0.08, 0.35), c, (x, 0.18, -0.12))
    return m


def egg(c=WHITE):
    return Mesh().add(sphere(0.3, 12, 8), c, (0, 0.4, 0)).add(sphere(0.05), RED, (0.1, 0.5, -0.27)).add(sphere(0.05), BLUE,
                                                                                                         (-0.1, 0.35, -0.27))


def volcano():
    return Mesh().add(cylinder(0.6, 0.7, 12, 0.2), BROWN, (0, 0.35, 0)).add(cylinder(0.2, 0.05, 12), ORANGE, (0, 0.72, 0))


def fish(c=ORANGE):
    return Mesh().add(sphere(0.3, 10, 6), c, (0, 0.5, 0)).add(cone(0.2, 0.3, 4), c, (0.4, 0.5, 0), (0, 0, 90)).add(
        sphere(0.05), DARK, (-0.2, 0.58, -0.22))


def shell(c=PINK):
    m = Mesh()
    for a in (-40, -20, 0, 20, 40):
        m.add(cone(0.12, 0.6, 6), c, (0, 0.2, 0), (0, a, 70))
    return m


def submarine():
    return (Mesh().add(sphere(0.35, 12, 6), YELLOW, (0, 0.4, 0)).add(cylinder(0.35, 0.6), YELLOW, (0.3, 0.4, 0), (0, 0, 90))
            .add(box(0.25, 0.25, 0.2), YELLOW, (0.1, 0.8, 0)).add(sphere(0.08), SKY, (-0.15, 0.45, -0.33)))


def robot(c=GREY):
    m = Mesh().add(box(0.5, 0.5, 0.35), c, (0, 0.55, 0)).add(box(0.35, 0.3, 0.3), c, (0, 0.98, 0))
    m.add(sphere(0.05), RED, (-0.08, 1.0, -0.16)).add(sphere(0.05), RED, (0.08, 1.0, -0.16)).add(cylinder(0.02, 0.2), DARK, (0, 1.22, 0))
    for x in (-0.13, 0.13):
        m.add(box(0.12, 0.35, 0.12), DARK, (x, 0.15, 0))
    return m


def gear(c=GREY):
    m = Mesh().add(cylinder(0.4, 0.15, 16), c, (0, 0.5, 0), (90, 0, 0))
    for a in range(0, 360, 45):
        m.add(box(0.15, 0.15, 0.15), c, (0.45 * math.cos(math.radians(a)), 0.5 + 0.45 * math.sin(math.radians(a)), 0))
    return m


def tower(c=BLUE):
    return Mesh().add(box(0.5, 1.2, 0.5), c, (0, 0.6, 0)).add(box(0.52, 0.05, 0.52), SKY, (0, 0.3, 0)).add(
        box(0.52, 0.05, 0.52), SKY, (0, 0.7, 0)).add(cylinder(0.02, 0.3), DARK, (0, 1.35, 0))


def satellite():
    return (Mesh().add(box(0.35, 0.35, 0.35), GOLD, (0, 0.5, 0)).add(box(0.6, 0.02, 0.3), BLUE, (-0.5, 0.5, 0))
            .add(box(0.6, 0.02, 0.3), BLUE, (0.5, 0.5, 0)).add(cone(0.15, 0.15), GREY, (0, 0.75, 0), (180, 0, 0)))


def planet(c=ORANGE):
    return Mesh().add(sphere(0.35, 12, 8), c, (0, 0.5, 0)).add(torus(0.5, 0.04, 16, 4), SAND, (0, 0.5, 0), (20, 0, 0))


def astronaut():
    m = Mesh().add(box(0.4, 0.45, 0.3), WHITE, (0, 0.45, 0)).add(sphere(0.2), WHITE, (0, 0.85, 0)).add(sphere(0.12), SKY, (0, 0.87, -0.12))
    for x in (-0.1, 0.1):
        m.add(box(0.13, 0.25, 0.15), WHITE, (x, 0.12, 0))
    return m


def castle():
    m = Mesh().add(box(0.8, 0.5, 0.5), GREY, (0, 0.25, 0))
    for x in (-0.45, 0.45):
        m.add(cylinder(0.15, 0.8), GREY, (x, 0.4, 0)).add(cone(0.18, 0.3), RED, (x, 0.95, 0))
    return m.add(box(0.2, 0.3, 0.02), BROWN, (0, 0.15, -0.26))


def crown():
    m = Mesh().add(cylinder(0.35, 0.25, 16), GOLD, (0, 0.15, 0))
    for a in range(0, 360, 60):
        m.add(cone(0.07, 0.22), GOLD, (0.33 * math.cos(math.radians(a)), 0.38, 0.33 * math.sin(math.radians(a))))
    return m.add(sphere(0.06), RED, (0, 0.15, -0.35))


def shield(c=RED):
    return Mesh().add(cylinder(0.4, 0.08, 16), c, (0, 0.45, 0), (90, 0, 0)).add(torus(0.4, 0.04), GOLD, (0, 0.45, 0), (90, 0, 0)).add(
        sphere(0.08), GOLD, (0, 0.45, -0.06))


def sword():
    return (Mesh().add(box(0.08, 0.8, 0.02), GREY, (0, 0.7, 0)).add(box(0.35, 0.06, 0.06), GOLD, (0, 0.3, 0))
            .add(cylinder(0.04, 0.25), BROWN, (0, 0.15, 0)))


def dragon_egg():
    return egg(PURPLE).add(sphere(0.06), YELLOW, (0, 0.62, -0.2))


def ship():
    return (Mesh().add(box(1.1, 0.3, 0.4), BROWN, (0, 0.15, 0)).add(box(0.3, 0.2, 0.4), BROWN, (0.4, 0.4, 0))
            .add(cylinder(0.03, 1.0), WOOD, (0, 0.8, 0)).add(box(0.02, 0.5, 0.5), DARK, (0, 0.85, 0), (0, 90, 0)))


def parrot():
    return (Mesh().add(sphere(0.25), RED, (0, 0.55, 0)).add(sphere(0.15), RED, (0, 0.85, 0))
            .add(cone(0.06, 0.15), YELLOW, (0, 0.83, -0.17), (-100, 0, 0)).add(box(0.1, 0.4, 0.08), BLUE, (0, 0.25, 0.15), (30, 0, 0)))


def cannon():
    return (Mesh().add(cylinder(0.15, 0.8, 10, 0.12), DARK, (0, 0.45, 0), (0, 0, 70)).add(box(0.5, 0.2, 0.4), BROWN, (0, 0.15, 0))
            .add(cylinder(0.15, 0.06), WOOD, (0, 0.15, -0.22), (90, 0, 0)))


def map_scroll():
    return Mesh().add(box(0.8, 0.02, 0.6), SAND, (0, 0.05, 0)).add(cylinder(0.05, 0.65), WOOD, (0.4, 0.06, 0), (90, 0, 0)).add(
        cylinder(0.05, 0.65), WOOD, (-0.4, 0.06, 0), (90, 0, 0)).add(box(0.1, 0.03, 0.1), RED, (0.1, 0.07, 0.1), (0, 45, 0))


def skull_rock():
    return Mesh().add(sphere(0.45, 10, 6), GREY, (0, 0.4, 0)).add(sphere(0.1), DARK, (-0.15, 0.5, -0.38)).add(sphere(0.1), DARK, (0.15, 0.5, -0.38))


def telescope():
    return Mesh().add(cylinder(0.08, 0.8, 10, 0.12), GOLD, (0, 0.8, 0), (0, 0, 50)).add(cylinder(0.03, 0.6), WOOD, (0, 0.3, 0))


def oasis_pool():
    m = Mesh().add(cylinder(0.5, 0.05, 16), SKY, (0, 0.03, 0)).add(torus(0.5, 0.08, 16, 4), SAND, (0, 0.04, 0))
    m.add(cylinder(0.05, 0.8), WOOD, (0.45, 0.4, 0))
    for a in range(0, 360, 90):
        m.add(box(0.4, 0.03, 0.12), GREEN, (0.55, 0.8, 0), (0, a, -20))
    return m


def lamp_genie():
    return (Mesh().add(sphere(0.25, 10, 6), GOLD, (0, 0.2, 0)).add(cone(0.08, 0.4), GOLD, (0.35, 0.25, 0), (0, 0, -80))
            .add(torus(0.1, 0.03), GOLD, (-0.28, 0.25, 0)).add(cylinder(0.06, 0.12), GOLD, (0, 0.45, 0)))


def coral(c=PINK):
    m = Mesh().add(cylinder(0.08, 0.6), c, (0, 0.3, 0))
    for a in (30, -30, 150):
        m.add(cylinder(0.06, 0.4), c, (0.15, 0.55, 0), (0, a, -40))
    return m


def jellyfish(c=PURPLE):
    m = Mesh().add(sphere(0.3, 10, 6), c, (0, 0.8, 0))
    for a in range(0, 360, 60):
        m.add(cylinder(0.02, 0.5), c, (0.18 * math.cos(math.radians(a)), 0.4, 0.18 * math.sin(math.radians(a))))
    return m


def star_fish(c=ORANGE):
    m = Mesh().add(cylinder(0.12, 0.08), c, (0, 0.05, 0))
    for a in range(0, 360, 72):
        m.add(cone(0.1, 0.4), c, (0.25 * math.cos(math.radians(a)), 0.05, 0.25 * math.sin(math.radians(a))), (0, -a, -90))
    return m


def battery():
    return Mesh().add(cylinder(0.25, 0.8), GREEN, (0, 0.4, 0)).add(cylinder(0.1, 0.1), GREY, (0, 0.85, 0)).add(torus(0.25, 0.02), YELLOW, (0, 0.6, 0))


def drone():
    m = Mesh().add(box(0.4, 0.12, 0.4), DARK, (0, 0.5, 0))
    for x in (-0.35, 0.35):
        for z in (-0.35, 0.35):
            m.add(torus(0.15, 0.02), RED, (x, 0.55, z)).add(cylinder(0.02, 0.1), GREY, (x, 0.55, z))
    return m


def trophy():
    return (Mesh().add(box(0.4, 0.15, 0.4), BROWN, (0, 0.08, 0)).add(cylinder(0.05, 0.3), GOLD, (0, 0.3, 0))
            .add(cylinder(0.3, 0.4, 12, 0.15), GOLD, (0, 0.65, 0), (180, 0, 0)).add(torus(0.12, 0.03), GOLD, (0.33, 0.7, 0), (90, 0, 0)))


def bell():
    return Mesh().add(cylinder(0.4, 0.6, 12, 0.2), GOLD, (0, 0.35, 0)).add(sphere(0.1), GOLD, (0, 0.02, 0)).add(torus(0.08, 0.02), GOLD, (0, 0.72, 0), (90, 0, 0))


def clock():
    return (Mesh().add(cylinder(0.4, 0.12, 16), WHITE, (0, 0.5, 0), (90, 0, 0)).add(torus(0.4, 0.04, 16, 4), RED, (0, 0.5, 0), (90, 0, 0))
            .add(box(0.04, 0.28, 0.02), DARK, (0, 0.62, -0.07)).add(box(0.2, 0.04, 0.02), DARK, (0.1, 0.5, -0.07)))


def cup(c=WHITE):
    return Mesh().add(cylinder(0.25, 0.45, 12, 0.3), c, (0, 0.23, 0)).add(torus(0.12, 0.04), c, (0.32, 0.25, 0), (90, 0, 0))


def named(name, maker, *args):
    """`maker` in another colour, under its own name."""
    def make():
        return maker(*args)
    make.__name__ = name
    return make


# Themed sets for the worlds, in table order.
THEMES = [
    [barn, tree, windmill, haystack, pumpkin, tractor, named("darkgreen_tree", tree, DARKGREEN), mushroom],
    [teddy, ball, rocket, toy_blocks, spinning_top, duck, car, named("blue_ball", ball, BLUE), present],
    [umbrella, palm, sandcastle, boat, lighthouse, shell, star_fish, named("blue_umbrella", umbrella, BLUE), fish],
    [lollipop, candy, cupcake, donut, named("sky_lollipop", lollipop, SKY), named("green_candy", candy, GREEN), named("yellow_cupcake", cupcake, YELLOW), named("sky_donut", donut, SKY), present],
    [tent, campfire, mushroom, lantern, tree, named("green_tent", tent, GREEN), barrel, cup, named("orange_mushroom", mushroom, ORANGE), ball],
    [snowman, igloo, present, named("white_tree", tree, WHITE), crystal, named("green_present", present, GREEN), snowman, bell, lantern, cup, named("ice_crystal", crystal, ICE)],
    [pillar, pyramid, vase, crown, shield, skull_rock, named("green_vase", vase, GREEN), sword, chest, lamp_genie, bell, clock],
    [ship, anchor, chest, barrel, parrot, cannon, map_scroll, skull_rock, telescope, named("red_boat", boat, RED), sword, lantern, chest],
    [cactus, camel, oasis_pool, palm, pyramid, lamp_genie, vase, tent, cactus, trophy, cup, crown, skull_rock, named("orange_vase", vase, ORANGE)],
    [wizard_hat, potion, book, named("purple_crystal", crystal, PURPLE), named("red_potion", potion, RED), named("blue_book", book, BLUE), named("blue_wizard_hat", wizard_hat, BLUE), clock, lantern,
     named("blue_potion", potion, BLUE), bell, crown, named("green_book", book, GREEN), mushroom, vase],
    [dino, egg, volcano, named("orange_dino", dino, ORANGE), palm, named("green_egg", egg, GREEN), skull_rock, named("blue_dino", dino, BLUE), mushroom, crystal, tree,
     volcano, named("yellow_egg", egg, YELLOW), cactus, shell, named("purple_dino", dino, PURPLE)],
    [fish, shell, submarine, coral, jellyfish, star_fish, anchor, chest, named("blue_fish", fish, BLUE), named("orange_coral", coral, ORANGE), named("pink_jellyfish", jellyfish, PINK),
     named("red_star_fish", star_fish, RED), named("yellow_fish", fish, YELLOW), boat, lighthouse, crystal, named("white_shell", shell, WHITE)],
    [robot, gear, tower, battery, drone, car, named("blue_robot", robot, BLUE), named("gold_gear", gear, GOLD), named("green_tower", tower, GREEN), clock, trophy, satellite,
     named("red_robot", robot, RED), named("red_car", car, RED), lamp_genie, bell, lantern, battery],
    [rocket, satellite, planet, astronaut, named("blue_planet", planet, BLUE), named("blue_rocket", rocket, BLUE), robot, crystal, drone, named("purple_planet", planet, PURPLE),
     tower, gear, named("green_rocket", rocket, GREEN), satellite, trophy, astronaut, clock, battery, named("red_planet", planet, RED)],
    [castle, crown, shield, sword, dragon_egg, chest, named("blue_shield", shield, BLUE), lantern, bell, potion, book, trophy, castle, wizard_hat,
     skull_rock, dragon_egg, crown, barrel, cannon, named("green_shield", shield, GREEN)],
]
GROUNDS = [GREEN, WOOD, SAND, PINK, DARKGREEN, ICE, SAND, SKY, SAND, PURPLE, DARKGREEN, BLUE, GREY, DARK, GREY]


def name_of(fn):
    return fn.__name__


def write(path, obj):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(obj, f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")


def mesh_child(mesh, name="mesh", layer=None, shader="Standard"):
    child = {"name": name, "behaviours": [mesh.filter(), {"type": "MeshRenderer", "color": [1, 1, 1, 1], "shader": shader}]}
    if layer:
        child["layer"] = layer
    return child


def model_places(image):
    """The top nodes of the world's model file by name, with their places; none without the file."""
    path = os.path.join(RES, "Models", f"{image}.glb")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    length, kind = struct.unpack_from("<II", data, 12)
    if data[:4] != b"glTF" or kind != 0x4E4F534A:
        raise ValueError(f"{path} is not a binary glTF file")
    gltf = json.loads(data[20:20 + length])
    nodes = gltf["nodes"]
    return {nodes[i]["name"]: [round(v, 3) for v in nodes[i].get("translation", [0, 0, 0])]
            for i in gltf["scenes"][gltf.get("scene", 0)]["nodes"]}


def model_child(image, node, name="mesh"):
    return {"name": name, "behaviours": [{"type": "MeshFilter", "shape": "model", "model": f"Models/{image}.glb", "node": node},
                                         {"type": "MeshRenderer", "color": [1, 1, 1, 1], "shader": "Standard"}]}


def camera(name, size, position, rotation):
    return {"name": name, "active": False, "position": position, "rotation": rotation,
            "behaviours": [{"type": "Camera", "orthographic": True, "orthographicSize": size, "nearClipPlane": 0.1,
                            "farClipPlane": 200}]}


# Objects are modelled about one unit tall and shown OBJECT_SCALE times that, so the
# play scene fits most of them in its largest shell of blocks (radius 2).
OBJECT_SCALE = 2.6


def world(index, image, goods):
    theme = THEMES[index % len(THEMES)]
    columns = math.ceil(math.sqrt(goods))
    rows = math.ceil(goods / columns)
    spacing = 1.6 * OBJECT_SCALE
    models = model_places(image)
    objects = []
    for i in range(goods):
        maker = theme[i % len(theme)]
        name = f"{i:02d}_{name_of(maker)}"
        if models is not None:
            if name not in models:
                raise ValueError(f"Models/{image}.glb has no {name}")
            objects.append({"name": name, "position": models[name], "children": [model_child(image, name)]})
            continue
        x = (i % columns - (columns - 1) / 2) * spacing
        z = (i // columns - (rows - 1) / 2) * spacing
        objects.append({"name": name, "position": [round(x, 3), 0, round(z, 3)],
                        "children": [mesh_child(maker().scaled(OBJECT_SCALE))]})
    width = columns * spacing + 2.0
    depth = rows * spacing + 2.0
    size = max(width, depth) * 0.6
    if models is not None:
        ground = model_child(image, "ground", "ground")
        ground["position"] = models["ground"]
    else:
        ground = mesh_child(Mesh().add(box(width, 0.3, depth), GROUNDS[index % len(GROUNDS)], (0, -0.15, 0)), "ground")
    return {
        "name": image,
        "behaviours": [{"type": "WorldInfo"}],
        "children": [
            ground,
            camera("Camera", size, [0, 30, -30], [45, 0, 0]),
            camera("TitleCamera", size * 0.8, [-20, 25, -25], [40, 35, 0]),
            {"name": "Light", "rotation": [50, -30, 0], "behaviours": [{"type": "Light"}]},
            {"name": "ObjectPosition", "position": [0, 0.5, 0]},
            {"name": "objects", "children": objects},
        ],
    }


# ---- weapons -------------------------------------------------------------------------------
METALS = [WOOD, GREY, (0.8, 0.45, 0.25), (0.7, 0.5, 0.2), (0.55, 0.55, 0.6), (0.75, 0.78, 0.82), WHITE, GOLD, CYAN, PURPLE]


def knife(c):
    return Mesh().add(box(0.12, 0.5, 0.03), c, (0, 0.3, 0)).add(cone(0.06, 0.15, 4), c, (0, 0.62, 0)).add(
        box(0.22, 0.04, 0.06), DARK, (0, 0.05, 0)).add(cylinder(0.04, 0.2), BROWN, (0, -0.08, 0))


def shuriken(c):
    m = Mesh().add(cylinder(0.1, 0.04, 8), DARK, (0, 0, 0), (90, 0, 0))
    for a in (0, 90, 180, 270):
        m.add(cone(0.08, 0.3, 4), c, (0.2 * math.cos(math.radians(a)), 0.2 * math.sin(math.radians(a)), 0), (0, 0, a - 90))
    return m


def kunai(c):
    return Mesh().add(cone(0.08, 0.45, 4), c, (0, 0.35, 0)).add(cylinder(0.03, 0.25), DARK, (0, 0.02, 0)).add(
        torus(0.06, 0.02), c, (0, -0.15, 0), (90, 0, 0))


def chakram(c):
    return Mesh().add(torus(0.3, 0.05, 16, 4), c, (0, 0, 0), (90, 0, 0)).add(torus(0.22, 0.02, 16, 4), GOLD, (0, 0, 0), (90, 0, 0))


def weapon(name, mesh, size, mass):
    return {"name": name, "layer": "WEAPON",
            "behaviours": [{"type": "Rigidbody", "mass": mass, "drag": 0.0, "angularDrag": 0.05},
                           {"type": "BoxCollider", "size": size}, {"type": "Weapon"}],
            "children": [mesh_child(mesh, layer="WEAPON")]}


MAKERS = [(knife, [0.22, 0.8, 0.1]), (shuriken, [0.7, 0.7, 0.1]), (kunai, [0.16, 0.7, 0.1]), (chakram, [0.7, 0.7, 0.12])]
WEAPON_MASS = 0.25


def read_table(name):
    with open(os.path.join(ROOT, "assets", "tables", name), encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def main():
    worlds = read_table("block_world.tsv")
    for w in worlds:
        write(f"Worlds/{w['mstr_WorldImage']}.json", world(int(w["mn_Index"]), w["mstr_WorldImage"], int(w["mn_GoodsMax"])))
    coin = Mesh().add(cylinder(0.8, 0.25, 16), GOLD, (0, 0, 0), (90, 0, 0)).add(torus(0.8, 0.08, 16, 4), (0.9, 0.65, 0.1), (0, 0, 0), (90, 0, 0))
    coin.add(cylinder(0.8, 0.25, 16), GOLD, (0.5, -0.6, 0.3), (90, 0, 20)).add(cylinder(0.8, 0.25, 16), GOLD, (-0.5, -0.5, -0.2), (90, 0, -15))
    write("Worlds/GoldObject.json", {"name": "GoldObject", "children": [mesh_child(coin.scaled(1.6), "gold")]})

    for row in read_table("block_weapon.tsv"):
        i = int(row["mn_Index"])
        maker, size = MAKERS[(i // 10) % len(MAKERS)]
        write(f"Weapons/{row['mstr_PrefabName']}.json", weapon(row["mstr_PrefabName"], maker(METALS[i % 10]), size, WEAPON_MASS))
    # Levels 1 and up of the two sub-weapon upgrades (kinds 11 and 12) each need a model.
    levels = {"11": 0, "12": 0}
    for row in read_table("block_upgrade.tsv"):
        if row["mn_Type"] in levels:
            levels[row["mn_Type"]] += 1
    for kind, prefix, maker in (("11", "SUBWeapon_", shuriken), ("12", "SUBWeapon2_", chakram)):
        size = [0.7, 0.7, 0.12]
        for level in range(levels[kind] - 1):
            name = f"{prefix}{level}"
            write(f"Weapons/{name}.json", weapon(name, maker(METALS[level % 10]), size, WEAPON_MASS))

    block_colors = [RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE, PINK, CYAN, WHITE, SKY, GOLD, (0.6, 0.9, 0.4), (0.9, 0.4, 0.9)]
    for k, c in enumerate(block_colors):
        glow = [round(v * 0.25, 3) for v in c] + [1]
        write(f"Blocks/Block_{k:02d}.json", {
            "name": f"Block_{k:02d}", "layer": "BLOCK",
            # Deep towards the centre, so a fast throw cannot slip between two steps.
            "behaviours": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 3], "center": [0, 0, -1]},
                           {"type": "Block"}],
            "children": [{"name": "mesh", "layer": "BLOCK", "behaviours": [
                {"type": "MeshFilter", "shape": "box", "size": [0.92, 0.92, 0.92]},
                {"type": "MeshRenderer", "color": list(c) + [1], "emissionColor": glow}]}]})

    def sparks(name, count, colors, speed, size, life, remove=2.0):
        return {"name": name, "layer": "EFFECT", "behaviours": [
            {"type": "ParticleEffect", "count": count, "speed": speed, "size": size, "lifetime": life, "colors": colors,
             "shape": "star" if name == "Clear" else "dot"},
            {"type": "ParticleRemover", "TimeDelayToReactivate": remove}]}
    write("Effects/Hit.json", sparks("Hit", 8, [1, 1, 0.8, 1, 1, 0.7, 0.3, 1], [2, 4], [0.2, 0], [0.15, 0.3], 1.0))
    write("Effects/Break.json", sparks("Break", 16, [1, 0.9, 0.5, 1, 0.9, 0.9, 0.9, 1], [3, 6], [0.6, 0], [0.3, 0.6], 1.5))
    write("Effects/Clear.json", sparks("Clear", 60, [1, 0.85, 0.3, 1, 1, 1, 1, 1, 0.5, 0.8, 1, 1], [0.1, 0.3], [0.05, 0], [0.8, 1.6], 3.0))
    write("Effects/Coin.json", {"name": "Coin", "layer": "UI", "behaviours": [
        {"type": "Sprite", "picture": "UI/Coin.png", "size": [48, 48], "color": [1, 1, 1, 1], "depth": 40},
        {"type": "InGameGold"}]})
    # Damage numbers: warm white with the dark rim light text gets; a critical hit's
    # number in red on a yellow burst.
    for name, color, font, burst in (("Damage", [1, 0.97, 0.78, 1], 40, False),
                                     ("CriticalDamage", [0.85, 0.1, 0.08, 1], 52, True)):
        children = [{"name": "text", "layer": "UI", "behaviours": [
            {"type": "Label", "text": "0", "fontSize": font, "color": color, "depth": 50, "size": [200, 60]}]}]
        if burst:
            children.insert(0, {"name": "burst", "layer": "UI", "position": [0, 0, 0.05], "behaviours": [
                {"type": "Sprite", "picture": "UI/CriticalBurst.png", "size": [180, 120], "color": [1, 1, 1, 1],
                 "depth": 49}]})
        write(f"Effects/{name}.json", {"name": name, "layer": "UI", "behaviours": [
            {"type": "TweenScale", "from": [1.4, 1.4, 1.4], "to": [1, 1, 1], "duration": 0.25, "playOnStart": True},
            {"type": "ParticleRemover", "TimeDelayToReactivate": 0.7}], "children": children})
    return 0


if __name__ == "__main__":
    sys.exit(main())
