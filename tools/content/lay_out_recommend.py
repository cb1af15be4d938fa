#!/usr/bin/env python3
"""Lays the recommended-games panel "UI_Recommend" into assets/scenes/SceneWorld.json:
the window with its title, a scrolling one-column grid the panel fills with a row per
game, the template of a row (icon, name, featured mark, install button) and the close
button, and registers the panel. Safe to run again; keeps everything else.
Run from tools/content: python3 lay_out_recommend.py"""
import json
import os

from lay_out_play import behaviour, find
from lay_out_spending import HEADER, ROW, art_button, close_button, label, picture, sprite, ui

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PATH = os.path.join(ROOT, "assets", "scenes", "SceneWorld.json")
PANEL_PATH = "UI Root/UI_Recommend"
CONTROLLER = "WorldController"
PANEL = {"picture": "UI/Panel.png", "border": [26, 26, 26, 26]}
LIGHT = [0.96, 0.93, 0.86, 1]
ROW_SIZE = (540, 150)
ICON = (120, 120)
DEPTH = 170
# In front of the top bar's buttons (-1.1) and behind the popups (their dim at -1.5), so
# the popup shown over the panel takes the taps.
Z = -1.2
# The window of the rows, inside the panel's window.
SCROLL_CLIP = [0, 10, 560, 700]


def row_template(panel):
    row = ui(panel, "ItemTemplate", (0, 0, 0), active=False)
    sprite(row, ROW_SIZE, [1, 1, 1, 1], DEPTH + 2, **ROW)
    # The placeholder stays until the game's own icon has arrived.
    picture(ui(row, "Image", (-190, 0, -0.1)), "GameIcon", ICON, DEPTH + 3)
    # Between the icon and the install button.
    name = ui(row, "lblName", (-12, 22, -0.1))
    # The service names its games: any length, shrunk to fit.
    label(name, "", (225, 44), 30, DEPTH + 3, LIGHT, localized=False, alignment="Left", shrinkToFit=True)
    featured = ui(row, "lblRecommend", (-12, -24, -0.1), active=False)
    label(featured, "추천", (225, 36), 24, DEPTH + 3, [0.85, 0.35, 0.2, 1], alignment="Left")
    install = ui(row, "button", (180, 0, -0.1))
    # Bound by the panel to the row's game when it makes the row.
    art_button(install, (150, 80), "Green", DEPTH + 4)
    label(ui(install, "Label", (0, 0, -0.1)), "", (150, 80), 26, DEPTH + 5, localized=False)
    return row


def recommend_panel(root):
    panel = ui(root, "UI_Recommend", (0, 0, Z), active=False)
    behaviour(panel, "Widget", size=[720, 1280], depth=DEPTH)
    sprite(ui(panel, "Dim", (0, 0, 0.05)), (720, 1280), [0, 0, 0, 0.55], DEPTH, collider=True)
    window = ui(panel, "Window", (0, 0, 0))
    sprite(window, (620, 980), [1, 1, 1, 1], DEPTH + 1, collider=True, **PANEL)
    sprite(ui(window, "Header", (0, 445, -0.1)), (620, 90), [1, 1, 1, 1], DEPTH + 2, **HEADER)
    label(ui(panel, "lblTitle", (0, 445, -0.2)), "추천 게임", (560, 70), 38, DEPTH + 3)
    view = ui(panel, "Scroll View", (0, 30, -0.1))
    behaviour(view, "ScrollPanel", clipRect=SCROLL_CLIP, movement="Vertical")
    grid = ui(view, "Grid", (0, 290, 0))
    behaviour(grid, "Grid", cellWidth=ROW_SIZE[0], cellHeight=ROW_SIZE[1] + 12, maxPerLine=1)
    row_template(panel)
    close_button(panel, (0, -420, -0.2), DEPTH + 4, PANEL_PATH, "cmd_Close")
    behaviour(panel, "UI_Recommend", mPrefab_Item=f"{PANEL_PATH}/ItemTemplate",
              mUI_Grid=f"{PANEL_PATH}/Scroll View/Grid", mp_WorldMap=CONTROLLER)
    return panel


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    recommend_panel(find(objs, "UI Root"))
    registry = behaviour(find(objs, "UI Root/UIManager"), "UIManager")
    if PANEL_PATH not in registry["mPrefab_UIs"]:
        registry["mPrefab_UIs"].append(PANEL_PATH)
    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
