#!/usr/bin/env python3
"""Lays the title scene into assets/scenes/SceneLobby.json: its controller, the drawn
title in Korean and English, the ring of knives that pop in with their impact sounds,
the version, the start button and the developer buttons. Safe to run again; keeps everything else.
Run from tools/content: python3 lay_out_lobby.py"""
import json
import os

from lay_out_play import behaviour, find
from lay_out_spending import button, label, sprite, ui

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "SceneLobby.json")
CONTROLLER = "LobbyController"
STEEL = [0.85, 0.88, 0.92, 1]
WOOD = [0.45, 0.3, 0.18, 1]
TITLE_AT = (0, 330, 0)
KNIVES = 4
# The ring is laid out in units of its radius (0.4); this many pixels make one unit.
RING_SCALE = 520


def pop_in(node, delay, sound):
    behaviour(node, "TweenScale", **{"from": [0.01, 0.01, 0.01], "to": [1, 1, 1]}, duration=0.35, delay=delay,
              ease="OutQuad", playOnStart=True, onFinishedTarget=CONTROLLER, onFinishedMethod=f"cmd_TitleSound_{sound}")


def title(root, name, picture):
    node = ui(root, name, TITLE_AT, active=False)
    node["behaviours"] = [b for b in node.get("behaviours", []) if b["type"] != "Label"]
    node["children"] = [c for c in node.get("children", []) if c.get("name") != "Shadow"]
    sprite(node, (640, 200), [1, 1, 1, 1], 30)
    behaviour(node, "Sprite", picture=picture)
    pop_in(node, 0.1, 0)
    return node


def knife_ring(root):
    ring = ui(root, "TitleKnife", TITLE_AT)
    ring["scale"] = [RING_SCALE, RING_SCALE, 1]
    behaviour(ring, "TweenRotation", **{"from": [0, 0, 0], "to": [0, 0, 360]}, duration=16, loop="Loop",
              playOnStart=True)
    for i in range(KNIVES):
        knife = ui(ring, f"Knife{i}")
        # Drawn in pixels under the ring's scale; the blade points to the centre of the
        # ring, the handle outwards.
        art = ui(knife, "Art")
        art["scale"] = [1 / RING_SCALE, 1 / RING_SCALE, 1]
        sprite(ui(art, "Blade", (0, 30, -0.01)), (22, 84), STEEL, 25)
        sprite(ui(art, "Handle", (0, -26, -0.01)), (28, 38), WOOD, 26)
        pop_in(knife, 0.5 + 0.18 * i, i + 1)
    return ring


def push_cue(root):
    """Once the ring is in, the title asks for the device's push id."""
    cue = ui(root, "PushCue")
    behaviour(cue, "TweenScale", **{"from": [1, 1, 1], "to": [1, 1, 1]}, duration=0.1, delay=1.6, playOnStart=True,
              onFinishedTarget=CONTROLLER, onFinishedMethod="cmd_PushServiceRegist")


def captioned(root, name, at, size, colour, method, caption, font=34):
    b = ui(root, name, at)
    button(b, size, colour, 40, CONTROLLER, method)
    label(ui(b, "Label", (0, 0, -0.1)), caption, size, font, 41)
    return b


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    root = find(objs, "UI Root")
    title(root, "Title_Kor", "UI/Logo_ko.png")
    title(root, "Title_Eng", "UI/Logo_en.png")
    knife_ring(root)
    push_cue(root)
    version = ui(root, "lblVersion", (250, -610, 0))
    label(version, "", (200, 40), 24, 30, (1, 1, 1, 0.7), localized=False)
    captioned(root, "btnStart", (0, -380, 0), (380, 120), "Green", "cmd_Ready", "게임 시작", 42)
    for name, at, method, caption in (("btnReset", (-250, 590, 0), "cmd_Reset", "리셋"),
                                      ("btnReset (1)", (-250, 520, 0), "cmd_StageAllClear", "전체 클리어"),
                                      ("btnReset (2)", (-250, 450, 0), "cmd_BackKey", "평가 팝업")):
        captioned(root, name, at, (190, 60), "Red", method, caption, 26)

    # The world drawn behind the title brings its own camera; this one stands in without it.
    behaviour(find(objs, "Main Camera"), "Camera", depth=-1, cullingMask=["Default"])
    controller = find(objs, CONTROLLER)
    if controller is None:
        controller = {"name": CONTROLLER}
        objs.append(controller)
    behaviour(controller, "SceneLobby", mlbl_Version="UI Root/lblVersion", mUI_TitleKnife="UI Root/TitleKnife",
              mp_Title_Kor="UI Root/Title_Kor", mp_Title_Eng="UI Root/Title_Eng")

    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
