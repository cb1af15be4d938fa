#!/usr/bin/env python3
"""Writes the play content templates under assets/Resources/: a diorama per world of the
world table, the gold object, the weapon and sub-weapon models, the 13 block kinds and
the coin, hit, break, clear and damage-number effects. A world's objects, their places
and its ground come from its model file (made by tools/models/, into
Resources/Models/<world>.glb); the other meshes are made of primitives (boxes, spheres,
cylinders, cones, tori) merged into one coloured triangle mesh per object.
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
RED, ORANGE, YELLOW, GREEN = (0.86, 0.2, 0.18), (0.95, 0.55, 0.15), (0.98, 0.85, 0.2), (0.3, 0.72, 0.3)
BLUE, SKY, PURPLE, PINK, WHITE = (0.2, 0.4, 0.85), (0.5, 0.75, 0.95), (0.55, 0.3, 0.75), (0.95, 0.55, 0.7), (0.95, 0.95, 0.95)
BROWN, WOOD, GREY, DARK, GOLD = (0.45, 0.28, 0.15), (0.7, 0.5, 0.3), (0.6, 0.6, 0.62), (0.2, 0.2, 0.22), (1.0, 0.8, 0.2)
CYAN = (0.2, 0.8, 0.8)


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
            # The diorama only, over the scene's background: the interface has its own camera.
            "behaviours": [{"type": "Camera", "orthographic": True, "orthographicSize": size, "nearClipPlane": 0.1,
                            "farClipPlane": 200, "cullingMask": ["Default"], "clearColor": False}]}


# The diorama's objects are spaced this far apart on their ground (as the model scripts
# lay them out), which sizes the cameras that show it.
SPACING = 1.6 * 2.6


def world(index, image, goods):
    models = model_places(image)
    if models is None:
        raise ValueError(f"{image} has no model file: make it with tools/models/make.sh")
    names = sorted(n for n in models if n != "ground")
    if len(names) != goods or "ground" not in models:
        raise ValueError(f"Models/{image}.glb holds {len(names)} objects and no ground, or the table asks for {goods}")
    columns = math.ceil(math.sqrt(goods))
    rows = math.ceil(goods / columns)
    objects = [{"name": name, "position": models[name], "children": [model_child(image, name)]} for name in names]
    size = max(columns * SPACING + 2.0, rows * SPACING + 2.0) * 0.6
    ground = model_child(image, "ground", "ground")
    ground["position"] = models["ground"]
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
