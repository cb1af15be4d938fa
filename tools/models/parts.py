"""Parts the world scripts build their objects from, for Blender run in the background.
Objects are modelled about one unit tall standing on the ground at the origin, front
towards Blender's +y (the side the play camera sees); each is an empty named as the
world table names it, its parts under a scaling empty, placed on the diorama's ground."""
import math
import os
import sys

import bmesh
import bpy

# Objects are shown this many times their modelled size, so the play scene fits most of
# them in its largest shell of blocks (radius 2).
OBJECT_SCALE = 2.6
SMOOTH_ANGLE = math.radians(40)

_materials = {}


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()


def material(name, rgb, roughness=0.6):
    if name not in _materials:
        m = bpy.data.materials.new(name)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = (*rgb, 1.0)
        bsdf.inputs["Roughness"].default_value = roughness
        _materials[name] = m
    return _materials[name]


def _object(name, verts, faces, mat, smooth):
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(verts, [], faces)
    mesh.validate()
    b = bmesh.new()
    b.from_mesh(mesh)
    bmesh.ops.recalc_face_normals(b, faces=b.faces)
    b.to_mesh(mesh)
    b.free()
    mesh.materials.append(mat)
    for p in mesh.polygons:
        p.use_smooth = smooth
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = SMOOTH_ANGLE
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj


def lathe(name, profile, mat, segments=24, smooth=True, ribs=0, rib_depth=0.0):
    """Turns (radius, height) points about the z axis; a radius of 0 closes the end.
    `ribs` grooves the surface, like a pumpkin's."""
    verts, faces, rings = [], [], []
    for r, z in profile:
        if r == 0:
            rings.append([len(verts)])
            verts.append((0.0, 0.0, z))
            continue
        ring = []
        for s in range(segments):
            a = 2 * math.pi * s / segments
            rr = r * (1 - rib_depth * abs(math.sin(ribs * a / 2))) if ribs else r
            ring.append(len(verts))
            verts.append((rr * math.cos(a), rr * math.sin(a), z))
        rings.append(ring)
    for lo, hi in zip(rings, rings[1:]):
        for s in range(segments):
            t = (s + 1) % segments
            if len(lo) == 1:
                faces.append((lo[0], hi[t], hi[s]))
            elif len(hi) == 1:
                faces.append((lo[s], lo[t], hi[0]))
            else:
                faces.append((lo[s], lo[t], hi[t], hi[s]))
    if len(rings[0]) > 1:
        faces.append(tuple(reversed(rings[0])))
    if len(rings[-1]) > 1:
        faces.append(tuple(rings[-1]))
    return _object(name, verts, faces, mat, smooth)


def sphere(name, radius, mat, segments=24, rings=12):
    profile = [(radius * math.sin(math.pi * t / rings), -radius * math.cos(math.pi * t / rings)) for t in range(rings + 1)]
    profile[0], profile[-1] = (0, -radius), (0, radius)
    return lathe(name, profile, mat, segments)


def extrude(name, outline, depth, mat, bevel=0.015):
    """A flat outline in the x-z plane, pushed `depth` along y."""
    n = len(outline)
    verts = [(x, -depth / 2, z) for x, z in outline] + [(x, depth / 2, z) for x, z in outline]
    faces = [tuple(range(n)), tuple(range(2 * n - 1, n - 1, -1))]
    faces += [(i, n + i, n + (i + 1) % n, (i + 1) % n) for i in range(n)]
    obj = _object(name, verts, faces, mat, False)
    _bevel(obj, bevel)
    return obj


def box(name, size, mat, bevel=0.015):
    sx, sy, sz = (v / 2 for v in size)
    verts = [(x, y, z) for x in (-sx, sx) for y in (-sy, sy) for z in (-sz, sz)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    obj = _object(name, verts, faces, mat, False)
    _bevel(obj, bevel)
    return obj


def cylinder(name, radius, depth, mat, segments=20, bevel=0.01):
    obj = lathe(name, [(0, -depth / 2), (radius, -depth / 2), (radius, depth / 2), (0, depth / 2)], mat, segments)
    _bevel(obj, bevel)
    return obj


def torus(name, radius, tube, mat, segments=24, tube_segments=10):
    verts, faces = [], []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        for j in range(tube_segments):
            b = 2 * math.pi * j / tube_segments
            r = radius + tube * math.cos(b)
            verts.append((r * math.cos(a), r * math.sin(a), tube * math.sin(b)))
    for i in range(segments):
        for j in range(tube_segments):
            a, b = i * tube_segments + j, ((i + 1) % segments) * tube_segments + j
            c, d = ((i + 1) % segments) * tube_segments + (j + 1) % tube_segments, i * tube_segments + (j + 1) % tube_segments
            faces.append((a, b, c, d))
    return _object(name, verts, faces, mat, True)


def subdivide(obj, levels=2):
    m = obj.modifiers.new("subdivision", "SUBSURF")
    m.levels = levels
    m.render_levels = levels
    return obj


def cone(name, radius, height, mat, segments=20, smooth=True):
    return lathe(name, [(0, 0), (radius, 0), (0, height)], mat, segments, smooth)


def _bevel(obj, width):
    if width > 0:
        m = obj.modifiers.new("bevel", "BEVEL")
        m.width = width
        m.segments = 2
        m.limit_method = "ANGLE"


def place(obj, at=(0, 0, 0), rot=(0, 0, 0)):
    obj.location = at
    obj.rotation_euler = tuple(math.radians(r) for r in rot)
    return obj


def empty(name, parent=None, at=(0, 0, 0), scale=1.0):
    e = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(e)
    e.parent = parent
    e.location = at
    e.scale = (scale, scale, scale)
    return e


def thing(name, parts, at):
    """The object `name` at `at` on the diorama, made of `parts` (in modelled size)."""
    root = empty(name, at=at)
    model = empty(name + "_model", root, scale=OBJECT_SCALE)
    for p in parts:
        p.parent = model
    return root


def loft(name, sections, mat, smooth=False, cap_start=True, cap_end=True):
    """Sections of equal point counts joined one to the next, like a hull's frames."""
    n = len(sections[0])
    verts = [v for section in sections for v in section]
    faces = [(i * n + j, (i + 1) * n + j, (i + 1) * n + j + 1, i * n + j + 1) for i in range(len(sections) - 1) for j in range(n - 1)]
    if cap_start:
        faces.append(tuple(range(n)))
    if cap_end:
        faces.append(tuple(range(len(verts) - 1, len(verts) - n - 1, -1)))
    return _object(name, verts, faces, mat, smooth)


def grid(count, spacing=1.6 * OBJECT_SCALE):
    """Places on the diorama for `count` objects in rows, and the ground's size."""
    columns = math.ceil(math.sqrt(count))
    rows = math.ceil(count / columns)
    places = [((i % columns - (columns - 1) / 2) * spacing, -(i // columns - (rows - 1) / 2) * spacing, 0.0)
              for i in range(count)]
    return places, (columns * spacing + 2.0, rows * spacing + 2.0)


def ground(rgb, size, thickness=0.3):
    g = box("ground", (size[0], size[1], thickness), material("ground", rgb, 0.9), bevel=0.05)
    g.location = (0, 0, -thickness / 2)
    return g


def output(file_name):
    """Where a script writes its model: the folder given after "--" on Blender's command
    line, else the game's assets."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    folder = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources", "Models")
    return os.path.normpath(os.path.join(folder, file_name))


def make_world(file_name, ground_rgb, objects):
    """The world's diorama: its ground and its (name, maker) objects in rows, exported."""
    reset()
    places, size = grid(len(objects))
    ground(ground_rgb, size)
    for (name, maker), at in zip(objects, places):
        thing(name, maker(), at)
    export(output(file_name))


def export(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.context.view_layer.update()
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_yup=True,
                              export_texcoords=False, export_normals=True, export_colors=True,
                              export_materials="EXPORT", export_cameras=False, export_lights=False,
                              export_extras=False, export_animations=False, export_skins=False,
                              export_morph=False)
