#!/usr/bin/env python3
"""Lays the world map into assets/scenes/SceneWorld.json: its controller, the top bar
with the gold and the leaderboard, coupon and zoom buttons, a card per world of
assets/tables/block_world.tsv in a scrolling two-column grid, the worlds' pictures the
cards take, the open effect with its camera, the world open and coupon dialogs, the
leaderboards and the sign-in overlay. Safe to run again; keeps everything else.
Run from tools/content: python3 lay_out_world.py"""
import csv
import json
import os

from lay_out_play import behaviour, child, find
from lay_out_pause import login_overlay, ranking_panel
from lay_out_spending import HEADER, button, close_button, label, picture, sprite, ui

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PATH = os.path.join(ROOT, "assets", "scenes", "SceneWorld.json")
CONTROLLER = "WorldController"
DIALOG = "UI Root/UI_WorldOpen"
BROWN = [0.36, 0.25, 0.18, 1]
# The art's nine-slice panel behind cards and the dialog.
PANEL = {"picture": "UI/Panel.png", "border": [26, 26, 26, 26]}
GOLD = [1, 0.85, 0.35, 1]
DARK = [0.15, 0.13, 0.12, 1]
CARD = (330, 400)
CELL = (350, 420)
PICTURE = (300, 225)
# The window of the grid, between the top bar and the bottom of the screen.
SCROLL_CLIP = [0, -50, 720, 1060]
GRID_AT = (-CELL[0] / 2, 262, 0)


def worlds():
    with open(os.path.join(ROOT, "assets", "tables", "block_world.tsv"), encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def text(parent, name, at, font, colour=(1, 1, 1, 1), size=(300, 44), depth=24, active=True):
    node = ui(parent, name, at, active=active)
    # Names, prices and counts vary with the world and the language.
    label(node, "", size, font, depth, colour, localized=False, shrinkToFit=True)
    return node


def world_card(grid, index):
    card = ui(grid, f"World_{index:02d}")
    sprite(card, CARD, [1, 1, 1, 1], 20, collider=True, **PANEL)
    behaviour(card, "Button")
    text(card, "lblName", (0, 168, -0.2), 32, DARK)
    text(card, "lblComplete", (0, -128, -0.2), 28, DARK)
    text(card, "lblPercent", (100, 128, -0.2), 26, [0.2, 0.6, 0.25, 1], (120, 36))
    progress = ui(card, "Progress", (0, -168, -0.2))
    sprite(ui(progress, "Back", (0, 0, 0)), (284, 30), [0.25, 0.22, 0.2, 1], 22)
    gauge = ui(progress, "gauge", (0, 0, -0.05))
    sprite(gauge, (280, 26), [0.35, 0.75, 0.35, 1], 23)
    behaviour(gauge, "Sprite", fillMethod="Horizontal")
    text(progress, "Label", (0, 0, -0.1), 22, size=(280, 28), depth=25)
    complete = ui(card, "Complete", (0, -150, -0.2), active=False)
    sprite(complete, (300, 76), GOLD, 22)
    text(complete, "Generate", (0, 0, -0.1), 28, DARK, (300, 60))
    lock = ui(card, "Lock", (0, 0, -0.3), active=False)
    sprite(lock, CARD, [0.05, 0.04, 0.04, 0.6], 26)
    picture(ui(lock, "Icon", (0, 20, -0.1)), "Lock", (96, 96), 27)
    price = ui(lock, "Price", (0, -140, -0.1))
    text(price, "lbl_GoldPrice", (0, 0, 0), 30, GOLD, depth=28)
    text(price, "lbl_InappAD", (0, 0, 0), 24, size=(310, 70), depth=28)
    text(price, "lbl_InappTOC", (0, 0, 0), 24, size=(310, 70), depth=28)
    text(card, "Lock_Price", (0, -100, -0.3), 24, active=False)
    return card


def world_pictures(root, rows):
    holder = ui(root, "WorldImages", (0, 0, 0), active=False)
    for row in rows:
        picture = ui(holder, row["mstr_WorldImage"], (0, 0, -0.1))
        behaviour(picture, "Sprite", picture=f"UI/Worlds/{row['mstr_WorldImage']}.png", size=list(PICTURE),
                  color=[1, 1, 1, 1], depth=21)
    return holder


def open_dialog(root):
    panel = ui(root, "UI_WorldOpen", (0, 0, -3), active=False)
    behaviour(panel, "Widget", size=[720, 1280], depth=150)
    behaviour(panel, "UI_WorldOpen", mlbl_WorldName=f"{DIALOG}/lblWorldName", mlbl_Explain=f"{DIALOG}/lblExplain",
              mlbl_Gold=f"{DIALOG}/lblGold", mp_WorldImage_1_0=f"{DIALOG}/WorldImage_1_0")
    sprite(ui(panel, "Dim", (0, 0, 0.5)), (720, 1280), [0, 0, 0, 0.55], 150, collider=True)
    window = ui(panel, "Window", (0, 0, 0))
    sprite(window, (600, 820), [1, 1, 1, 1], 151, collider=True, **PANEL)
    sprite(ui(window, "Header", (0, 365, -0.1)), (600, 90), [1, 1, 1, 1], 152, **HEADER)
    text(panel, "lblWorldName", (0, 365, -0.2), 38, size=(560, 70), depth=153)
    text(panel, "lblGold", (0, -215, -0.2), 36, [0.75, 0.55, 0.1, 1], (560, 50), 153)
    text(panel, "lblExplain", (0, -215, -0.2), 26, DARK, (560, 80), 153)
    slot = ui(panel, "WorldImage_1_0", (0, 90, -0.2), active=False)
    behaviour(slot, "Widget", size=list(PICTURE), depth=153)
    sprite(ui(slot, "Frame", (0, 0, 0.05)), (PICTURE[0] + 12, PICTURE[1] + 12), BROWN, 153)
    text(slot, "lblGold", (0, -150, -0.1), 30, [0.75, 0.55, 0.1, 1], (520, 44), 157)
    text(slot, "lblPart", (0, -192, -0.1), 26, DARK, (520, 40), 157)
    text(slot, "lblSuccess", (0, -230, -0.1), 26, [0.2, 0.6, 0.25, 1], (520, 40), 157)
    buy = ui(panel, "btnBuy", (-130, -330, -0.5))
    button(buy, (240, 90), "Green", 158, DIALOG, "cmd_Buy")
    label(ui(buy, "Label", (0, 0, -0.1)), "오픈", (240, 90), 36, 159)
    close_button(panel, (130, -330, -0.5), 158, DIALOG, "cmd_Close")
    return panel


def top_bar(root):
    bar = ui(root, "UI_TItle", (0, 560, -1))
    sprite(bar, (720, 160), [0.1, 0.08, 0.06, 0.75], 60)
    picture(ui(bar, "Coin", (-300, 0, -0.1)), "Coin", (56, 56), 61)
    gold = ui(bar, "lblGold", (-130, 0, -0.1))
    label(gold, "0", (260, 60), 40, 61, GOLD, localized=False, alignment="Left", shrinkToFit=True)
    for name, at, colour, method, icon in (("button_ranking", 50, "Blue", "cmd_Ranking_Open", "Ranking"),
                                           ("button_coupon", 170, "Gold", "cmd_Coupon_Open", "Coupon")):
        b = ui(bar, name, (at, 0, -0.1))
        button(b, (100, 90), colour, 62, CONTROLLER, method)
        picture(ui(b, "Icon", (0, 0, -0.1)), icon, (60, 60), 63)
    zoom = ui(bar, "button_zoom", (290, 0, -0.1))
    button(zoom, (110, 90), "Purple", 62, CONTROLLER, "cmd_Zoom")
    label(ui(zoom, "Label", (0, 0, -0.1)), "보기", (110, 90), 30, 63)
    return bar


def coupon_dialog(root):
    panel = ui(root, "UI_Coupon", (0, 0, -3), active=False)
    behaviour(panel, "Widget", size=[720, 1280], depth=150)
    sprite(ui(panel, "Dim", (0, 0, 0.5)), (720, 1280), [0, 0, 0, 0.55], 150, collider=True)
    sprite(ui(panel, "Window", (0, 0, 0)), (600, 460), [1, 1, 1, 1], 151, collider=True, **PANEL)
    sprite(ui(panel, "Header", (0, 185, -0.1)), (600, 90), [1, 1, 1, 1], 152, **HEADER)
    label(ui(panel, "lblTitle", (0, 185, -0.2)), "쿠폰", (560, 70), 38, 153)
    field = ui(panel, "Input", (0, 30, -0.2))
    sprite(field, (500, 90), [0.95, 0.93, 0.88, 1], 153, collider=True)
    text_node = ui(field, "Label", (0, 0, -0.1))
    label(text_node, "", (480, 80), 34, 154, DARK, localized=False)
    behaviour(field, "InputField", characterLimit=24, defaultText="쿠폰 번호를 입력하세요",
              label="UI Root/UI_Coupon/Input/Label")
    use = ui(panel, "btnUse", (-130, -140, -0.5))
    button(use, (240, 90), "Green", 158, CONTROLLER, "cmd_Coupon_Use")
    label(ui(use, "Label", (0, 0, -0.1)), "사용", (240, 90), 36, 159)
    close_button(panel, (130, -140, -0.5), 158, CONTROLLER, "cmd_Coupon_Close")
    return panel


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    root = find(objs, "UI Root")
    rows = worlds()
    top_bar(root)
    scroll = ui(root, "WorldScroll", (0, 0, 0))
    view = ui(scroll, "Scroll View", (0, 0, 0))
    behaviour(view, "ScrollPanel", clipRect=SCROLL_CLIP, movement="Vertical")
    grid = ui(view, "Grid", GRID_AT)
    behaviour(grid, "Grid", cellWidth=CELL[0], cellHeight=CELL[1], maxPerLine=2)
    for row in rows:
        world_card(grid, int(row["mn_Index"]))
    world_pictures(root, rows)
    open_dialog(root)
    coupon_dialog(root)
    ranking_panel(root)
    login_overlay(root)

    registry = behaviour(find(objs, "UI Root/UIManager"), "UIManager")
    for path in (DIALOG, "UI Root/UI_Coupon", "UI Root/UI_Ranking", "UI Root/UI_Loading_GoogleLogin"):
        if path not in registry["mPrefab_UIs"]:
            registry["mPrefab_UIs"].append(path)
    # The map draws nothing of the world's own: the scene's camera keeps out of the interface.
    behaviour(find(objs, "Main Camera"), "Camera", cullingMask=["Default"])
    effects = find(objs, "Effect Camera")
    if effects is None:
        effects = {"name": "Effect Camera"}
        objs.insert(objs.index(find(objs, "UI Camera")) + 1, effects)
    effects.update(layer="EFFECT", position=[0, 5000, -10])
    behaviour(effects, "Camera", orthographic=True, orthographicSize=640, depth=2, clearColor=False,
              cullingMask=["EFFECT"], nearClipPlane=0.1, farClipPlane=200)
    controller = find(objs, CONTROLLER)
    if controller is None:
        controller = {"name": CONTROLLER}
        objs.append(controller)
    behaviour(controller, "SceneWorld", mp_Grid="UI Root/WorldScroll/Scroll View/Grid",
              mp_OpenEffect={"template": "Effects/Clear"}, mlst_WorldImage="UI Root/WorldImages",
              mp_UICamera="UI Camera", mp_EffectCamera="Effect Camera", mlbl_Gold="UI Root/UI_TItle/lblGold",
              mlbl_Coupon="UI Root/UI_Coupon/Input")
    behaviour(controller, "SocialLoginCommands")

    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
