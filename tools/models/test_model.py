"""The small model the engine's glTF tests read: "Thing", placed away from the origin,
with a sharp red box lifted one unit and a smooth blue ball beside it.
blender -b --factory-startup -P tools/models/test_model.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "render", "data", "Thing.glb")

p.reset()
root = p.empty("Thing", at=(5, 0, 0))
red = p.place(p.box("red box", (1, 1, 1), p.material("red", (1, 0, 0)), bevel=0), (0, 0, 1))
blue = p.place(p.lathe("blue ball", [(0, -0.5), (0.35, -0.35), (0.5, 0), (0.35, 0.35), (0, 0.5)], p.material("blue", (0, 0, 1)), 8),
               (2, 0, 1))
for part in (red, blue):
    part.parent = root
p.export(os.path.normpath(OUT))
