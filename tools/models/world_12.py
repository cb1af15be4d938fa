"""World 12, the robot works: robots, gears, radio towers, batteries, drones, cars, clock,
trophy, satellite, lamp, bell and lantern on the workshop floor.
blender -b --factory-startup -P tools/models/world_12.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import parts as p  # noqa: E402
import world_01  # noqa: E402
import world_04  # noqa: E402
import world_05  # noqa: E402
import world_06  # noqa: E402
import world_08  # noqa: E402

GREY, BLUE, RED, GREEN, GOLD = (0.62, 0.64, 0.68), (0.2, 0.4, 0.85), (0.86, 0.2, 0.18), (0.3, 0.72, 0.3), (1.0, 0.8, 0.2)
DARK, CYAN, YELLOW, WHITE, STEEL = (0.15, 0.15, 0.17), (0.3, 0.9, 0.95), (0.98, 0.85, 0.2), (0.95, 0.95, 0.95), (0.78, 0.8, 0.84)


def robot(colour, tag):
    metal, dark, eye, trim = p.material(f"robot {tag}", colour, 0.35), p.material("robot joints", DARK, 0.5), p.material("robot eyes", CYAN, 0.1), p.material("robot trim", STEEL, 0.3)
    body = p.place(p.box(f"{tag} chest", (0.42, 0.3, 0.38), metal, 0.04), (0, 0, 0.44))
    panel = p.place(p.box(f"{tag} panel", (0.22, 0.02, 0.14), trim, 0.01), (0, 0.155, 0.46))
    buttons = [p.place(p.cylinder(f"{tag} button {k}", 0.02, 0.02, p.material(f"button {k}", (RED, YELLOW, GREEN)[k], 0.3), 10, 0.0), (-0.06 + 0.06 * k, 0.17, 0.46), (90, 0, 0))
               for k in range(3)]
    head = p.place(p.box(f"{tag} head", (0.3, 0.26, 0.22), metal, 0.04), (0, 0, 0.78))
    eyes = [p.place(p.cylinder(f"{tag} eye {s}", 0.04, 0.02, eye, 12, 0.0), (s * 0.07, 0.135, 0.8), (90, 0, 0)) for s in (-1, 1)]
    mouth = p.place(p.box(f"{tag} mouth", (0.12, 0.02, 0.02), dark, 0.0), (0, 0.135, 0.72))
    antenna = [p.place(p.cylinder(f"{tag} antenna", 0.01, 0.1, dark, 6, 0.0), (0, 0, 0.94)), p.place(p.sphere(f"{tag} antenna tip", 0.03, p.material("antenna red", RED, 0.2), 10, 6), (0, 0, 1.0))]
    neck = p.place(p.cylinder(f"{tag} neck", 0.05, 0.06, dark, 10, 0.0), (0, 0, 0.65))
    arms = []
    for s in (-1, 1):
        arms.append(p.place(p.cylinder(f"{tag} arm {s}", 0.04, 0.3, dark, 10, 0.0), (s * 0.26, 0, 0.44), (0, s * 12, 0)))
        arms.append(p.place(p.torus(f"{tag} claw {s}", 0.045, 0.015, trim, 12, 6), (s * 0.29, 0, 0.27), (90, 0, 0)))
    legs = [p.place(p.box(f"{tag} leg {s}", (0.1, 0.12, 0.22), dark, 0.02), (s * 0.11, 0, 0.14)) for s in (-1, 1)]
    feet = [p.place(p.box(f"{tag} foot {s}", (0.14, 0.2, 0.05), metal, 0.015), (s * 0.11, 0.03, 0.025)) for s in (-1, 1)]
    return [body, panel, head, mouth, neck] + buttons + eyes + antenna + arms + legs + feet


def gear(colour, tag):
    metal = p.material(f"gear {tag}", colour, 0.3)
    teeth, r_out, r_in, r_hole = 12, 0.42, 0.34, 0.1
    outline = []
    for k in range(teeth):
        for j, (f, r) in enumerate(((0.0, r_in), (0.15, r_out), (0.45, r_out), (0.6, r_in))):
            a = 2 * math.pi * (k + f) / teeth
            outline.append((r * math.cos(a), 0.45 + r * math.sin(a)))
    wheel = p.extrude(f"{tag} gear wheel", outline, 0.12, metal, 0.01)
    hub = p.place(p.cylinder(f"{tag} hub", 0.13, 0.16, p.material("gear hub", DARK, 0.4), 16, 0.01), (0, 0, 0.45), (90, 0, 0))
    spokes = [p.place(p.cylinder(f"{tag} bolt {k}", 0.025, 0.15, p.material("gear bolt", STEEL, 0.3), 8, 0.0),
                      (0.22 * math.cos(2 * math.pi * k / 5), 0.02, 0.45 + 0.22 * math.sin(2 * math.pi * k / 5)), (90, 0, 0)) for k in range(5)]
    return [wheel, hub] + spokes


def tower(colour, tag):
    frame, dish, dark = p.material(f"tower {tag}", colour, 0.4), p.material("dish white", WHITE, 0.4), p.material("tower light", RED, 0.2)
    legs, parts = 4, []
    for k in range(legs):
        a = 2 * math.pi * k / legs + math.pi / 4
        foot = (0.3 * math.cos(a), 0.3 * math.sin(a), 0)
        top = (0.07 * math.cos(a), 0.07 * math.sin(a), 0.85)
        d = [top[i] - foot[i] for i in range(3)]
        length = math.sqrt(sum(v * v for v in d))
        leg = p.lathe(f"{tag} leg {k}", [(0, 0), (0.025, 0), (0.02, length), (0, length)], frame, 6)
        leg.location = foot
        leg.rotation_euler = (-math.atan2(d[1], d[2]), math.atan2(d[0], math.hypot(d[1], d[2])), 0)
        parts.append(leg)
    for k, z in enumerate((0.2, 0.45, 0.68)):
        s = 0.3 - 0.27 * z / 0.85
        parts.append(p.place(p.torus(f"{tag} ring {k}", s * 1.1, 0.015, frame, 4, 4), (0, 0, z), (0, 0, 45)))
    parts.append(p.place(p.cylinder(f"{tag} mast", 0.015, 0.25, frame, 6, 0.0), (0, 0, 0.97)))
    parts.append(p.place(p.sphere(f"{tag} beacon", 0.04, dark, 10, 6), (0, 0, 1.1)))
    parts.append(p.place(p.lathe(f"{tag} dish", [(0, 0), (0.16, 0.06), (0.17, 0.07), (0, 0.02)], dish, 20), (0, 0.1, 0.72), (-70, 0, 0)))
    return parts


def battery(colour=GREEN, tag="green"):
    shell, cap, band = p.material(f"battery {tag}", colour, 0.35), p.material("battery cap", STEEL, 0.2), p.material("battery band", YELLOW, 0.3)
    body = p.cylinder(f"{tag} battery", 0.22, 0.7, shell, 24, 0.02)
    body.location = (0, 0, 0.37)
    ends = [p.place(p.cylinder(f"{tag} bottom cap", 0.215, 0.04, cap, 24, 0.01), (0, 0, 0.02)),
            p.place(p.cylinder(f"{tag} top cap", 0.215, 0.04, cap, 24, 0.01), (0, 0, 0.72)),
            p.place(p.cylinder(f"{tag} terminal", 0.07, 0.08, cap, 16, 0.01), (0, 0, 0.78))]
    stripe = p.place(p.cylinder(f"{tag} band", 0.225, 0.14, band, 24, 0.0), (0, 0, 0.55))
    plus = [p.place(p.box(f"{tag} plus {k}", size, p.material("battery mark", DARK, 0.5), 0.0), (0, 0.225, 0.55)) for k, size in
            enumerate(((0.1, 0.01, 0.025), (0.025, 0.01, 0.1)))]
    return [body, stripe] + ends + plus


def drone():
    body, dark, rotor = p.material("drone body", WHITE, 0.3), p.material("drone dark", DARK, 0.4), p.material("rotor red", RED, 0.3)
    core = p.place(p.subdivide(p.box("drone core", (0.3, 0.3, 0.12), body, 0.04), 1), (0, 0, 0.5))
    cam = p.place(p.sphere("drone camera", 0.06, dark, 12, 6), (0, 0.12, 0.43))
    parts = [core, cam]
    for k in range(4):
        a = math.pi / 4 + math.pi / 2 * k
        x, y = 0.32 * math.cos(a), 0.32 * math.sin(a)
        parts.append(p.place(p.box(f"drone arm {k}", (0.36, 0.04, 0.03), dark, 0.005), (x / 2, y / 2, 0.52), (0, 0, math.degrees(a))))
        parts.append(p.place(p.torus(f"rotor guard {k}", 0.14, 0.015, rotor, 24, 6), (x, y, 0.56)))
        parts.append(p.place(p.box(f"rotor blade {k}", (0.24, 0.03, 0.008), dark, 0.0), (x, y, 0.57), (0, 0, 30 * k)))
        parts.append(p.place(p.cylinder(f"motor {k}", 0.03, 0.06, dark, 10, 0.0), (x, y, 0.54)))
    legs = [p.place(p.box(f"skid {s}", (0.02, 0.3, 0.02), dark, 0.0), (s * 0.12, 0, 0.38)) for s in (-1, 1)]
    struts = [p.place(p.cylinder(f"skid strut {s}{k}", 0.01, 0.1, dark, 6, 0.0), (s * 0.12, y, 0.43)) for s in (-1, 1) for k, y in enumerate((-0.1, 0.1))]
    return parts + legs + struts


def satellite():
    gold, panel, dark = p.material("satellite foil", GOLD, 0.3), p.material("solar panel", (0.15, 0.25, 0.6), 0.2), p.material("satellite frame", STEEL, 0.3)
    body = p.place(p.box("satellite body", (0.26, 0.26, 0.3), gold, 0.02), (0, 0, 0.55))
    wings = []
    for s in (-1, 1):
        wings.append(p.place(p.cylinder(f"panel arm {s}", 0.012, 0.12, dark, 6, 0.0), (s * 0.19, 0, 0.55), (0, 90, 0)))
        for k in range(2):
            wings.append(p.place(p.box(f"solar panel {s}{k}", (0.2, 0.02, 0.26), panel, 0.005), (s * (0.36 + 0.21 * k), 0, 0.55)))
    dish = p.place(p.lathe("satellite dish", [(0, 0), (0.14, 0.06), (0.15, 0.07), (0, 0.02)], p.material("dish white", WHITE, 0.4), 20), (0, 0, 0.72))
    horn = p.place(p.cylinder("feed horn", 0.01, 0.1, dark, 6, 0.0), (0, 0, 0.78))
    stand = [p.place(p.cylinder("satellite stand", 0.02, 0.38, dark, 8, 0.0), (0, 0, 0.2)), p.place(p.cylinder("stand base", 0.15, 0.04, dark, 16, 0.01), (0, 0, 0.02))]
    return [body, dish, horn] + wings + stand


OBJECTS = [("00_robot", lambda: robot(GREY, "grey")), ("01_gear", lambda: gear(GREY, "grey")), ("02_tower", lambda: tower(BLUE, "blue")),
           ("03_battery", battery), ("04_drone", drone), ("05_car", world_01.car), ("06_blue_robot", lambda: robot(BLUE, "blue")),
           ("07_gold_gear", lambda: gear(GOLD, "gold")), ("08_green_tower", lambda: tower(GREEN, "green")), ("09_clock", world_06.clock),
           ("10_trophy", world_08.trophy), ("11_satellite", satellite), ("12_red_robot", lambda: robot(RED, "red")),
           ("13_red_car", lambda: world_01.car(RED, "red")), ("14_lamp_genie", world_06.lamp_genie), ("15_bell", world_05.bell),
           ("16_lantern", world_04.lantern), ("17_battery", battery)]


if __name__ == "__main__":
    p.make_world("World_12.glb", (0.6, 0.6, 0.62), OBJECTS)
