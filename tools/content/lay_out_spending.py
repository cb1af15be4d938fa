#!/usr/bin/env python3
"""Lays the spending screens into assets/scenes/SceneGame.json: the play screen's level-up
and upgrade buttons and owned-upgrade columns, the weapon level-up panel with its camera,
the upgrade panel with a row per upgrade kind, the upgrade result panel, and the template
of an owned-upgrade icon. Safe to run again; keeps everything else.
Run from the repository root: python3 tools/content/lay_out_spending.py"""
import json
import os

from lay_out_play import PATH, behaviour, child, find

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTROLLER = "GameController"
KINDS = 13
SUB_WEAPON_KINDS = (11, 12)
SUB_WEAPON_LEVELS = 10
# A colour per upgrade kind for its drawn icon.
KIND_COLOURS = [
    [1.0, 0.8, 0.2, 1], [0.9, 0.4, 0.3, 1], [1.0, 0.5, 0.1, 1], [0.4, 0.7, 1.0, 1], [0.6, 0.4, 0.9, 1],
    [1.0, 0.9, 0.5, 1], [1.0, 0.3, 0.5, 1], [0.5, 0.9, 0.6, 1], [0.9, 0.2, 0.2, 1], [0.8, 0.1, 0.4, 1],
    [0.3, 0.8, 0.8, 1], [0.7, 0.75, 0.8, 1], [0.55, 0.6, 0.7, 1],
]


def ui(parent, name, position=(0, 0, 0), active=True, **extra):
    node = child(parent, name, layer="UI", position=list(position), **extra)
    if not active:
        node["active"] = False
    return node


def sprite(node, size, colour, depth, collider=False):
    behaviour(node, "Sprite", size=list(size), color=colour, depth=depth)
    if collider:
        behaviour(node, "BoxCollider", size=[size[0], size[1], 1])


def label(node, text, size, font, depth, colour=(1, 1, 1, 1), localized=True, **extra):
    behaviour(node, "Label", text=text, localized=localized, size=list(size), fontSize=font, color=list(colour),
              depth=depth, **extra)


def button(node, size, colour, depth, target, method):
    sprite(node, size, colour, depth, collider=True)
    behaviour(node, "Button", clickTargets=[target], clickMethods=[method])


def panel(root, name, depth):
    p = ui(root, name, (0, 0, -3), active=False)
    behaviour(p, "Widget", size=[720, 1280], depth=depth)
    return p


def close_button(parent, at, depth, target, method):
    b = ui(parent, "btnClose", at)
    button(b, (240, 84), [0.75, 0.3, 0.27, 1], depth, target, method)
    behaviour(b, "UI_Backkey")
    label(ui(b, "Label", (0, 0, -0.1)), "닫기", (240, 84), 34, depth + 1)
    return b


def reward_button(parent, path, depth, y):
    b = ui(parent, "btnReward", (0, y, -0.5), active=False)
    button(b, (360, 96), [0.3, 0.55, 0.85, 1], depth, path, "cmd_GoldReward_Do")
    label(ui(b, "Label", (0, 18, -0.1)), "골드 복구", (360, 40), 28, depth + 1)
    label(ui(b, "lblGold", (0, -20, -0.1)), "0", (360, 40), 28, depth + 1, colour=(1, 0.9, 0.4, 1), localized=False)


def captions(parent, depth, success, failure, y):
    ok = ui(parent, "SuccessText", (0, y, -0.2), active=False)
    label(ui(ok, "lblTitle", (0, 70, 0)), success, (600, 60), 44, depth, colour=(1, 0.9, 0.3, 1))
    label(ui(ok, "lblName", (0, 10, 0)), "", (600, 50), 34, depth, localized=False)
    label(ui(ok, "lblAbility", (0, -40, 0)), "", (600, 50), 28, depth, localized=False, colour=(0.85, 0.9, 1, 1))
    bad = ui(parent, "FailText", (0, y, -0.2), active=False)
    label(bad, failure, (600, 60), 44, depth, colour=(0.9, 0.5, 0.5, 1))


def hud(objs):
    ingame = find(objs, "UI Root/UI_Ingame")
    level = ui(ingame, "LevelUp", (-180, -580, 0))
    button(level, (330, 120), [0.25, 0.2, 0.35, 0.92], 40, CONTROLLER, "cmd_LevelUp")
    for name, y, font, colour in (("WeaponInfo", 34, 30, (1, 1, 1, 1)), ("WeaponPercent", 0, 26, (0.6, 1, 0.6, 1)),
                                  ("WeaponPrice", -36, 30, (1, 0.85, 0.3, 1))):
        label(ui(level, name, (0, y, -0.1)), "", (320, 36), font, 41, colour=colour, localized=False)
    upgrade = ui(ingame, "btnUpgrade", (190, -580, 0))
    button(upgrade, (250, 120), [0.2, 0.35, 0.3, 0.92], 40, CONTROLLER, "cmd_Upgrade_Show")
    label(ui(upgrade, "Label", (0, 0, -0.1)), "업그레이드", (250, 120), 34, 41)
    upgrades = ui(ingame, "Upgrades")
    for side, x in (("Left", -320), ("Right", 320)):
        column = ui(ui(upgrades, side, (x, 330, 0)), "Column")
        behaviour(column, "Grid", arrangement="Vertical", cellWidth=80, cellHeight=84)


def icon(row, kind, depth):
    pic = ui(row, "Sprite", (-250, 0, -0.1))
    sprite(pic, (84, 84), KIND_COLOURS[kind], depth)
    if kind in SUB_WEAPON_KINDS:
        grey = [0.35, 0.35, 0.38, 1]
        label(ui(pic, "Default", (0, 0, -0.05)), "-", (84, 84), 40, depth + 1, colour=grey, localized=False)
        for level in range(SUB_WEAPON_LEVELS):
            label(ui(pic, str(level), (0, 0, -0.05), active=False), str(level + 1), (84, 84), 40, depth + 1,
                  localized=False)
    else:
        label(ui(pic, "Mark", (0, 0, -0.05)), str(kind + 1), (84, 84), 36, depth + 1, localized=False)


def upgrade_panel(root):
    p = panel(root, "UI_Upgrade", 120)
    sprite(ui(p, "Dim", (0, 0, 0.5)), (720, 1280), [0, 0, 0, 0.6], 120, collider=True)
    sprite(ui(p, "Window"), (680, 1080), [0.16, 0.15, 0.2, 0.97], 121)
    label(ui(p, "lblTitle", (0, 490, -0.2)), "업그레이드", (600, 70), 44, 125)
    rows = ui(p, "Rows", (0, 0, -0.3))
    behaviour(rows, "ScrollPanel", clipRect=[0, 10, 660, 860], movement="Vertical")
    rows_path = "UI Root/UI_Upgrade/Rows"
    for kind in range(KINDS):
        row = ui(rows, f"Row_{kind:02d}", (0, 370 - kind * 124, 0))
        sprite(row, (640, 112), [0.24, 0.23, 0.3, 1], 122, collider=True)
        icon(row, kind, 124)
        label(ui(row, "lblName", (-40, 26, -0.1)), "", (300, 40), 30, 124, localized=False, alignment="Left")
        label(ui(row, "lblExplain", (-40, -22, -0.1)), "", (300, 44), 22, 124, localized=False, alignment="Left",
              colour=(0.8, 0.85, 0.95, 1))
        b = ui(row, "button", (225, 0, -0.2))
        behaviour(b, "Sprite", size=[170, 96], color=[0.3, 0.62, 0.32, 1], depth=124)
        behaviour(b, "BoxCollider", size=[170, 96, 1])
        behaviour(b, "Button")
        label(ui(b, "lblPercent", (0, 22, -0.1)), "", (170, 36), 22, 125, localized=False)
        label(ui(b, "lblPrice", (0, -18, -0.1)), "", (170, 40), 26, 125, localized=False, colour=(1, 0.9, 0.4, 1))
    close_button(p, (0, -500, -0.5), 126, CONTROLLER, "cmd_Upgrade_Hide")
    return [f"{rows_path}/Row_{k:02d}" for k in range(KINDS)]


def level_up_panel(root):
    path = "UI Root/UI_LevelUp"
    p = panel(root, "UI_LevelUp", 150)
    dim = ui(p, "Dim", (0, 0, 0.5))
    button(dim, (720, 1280), [0, 0, 0, 0.75], 150, path, "cmd_Skip")
    camera = child(p, "LevelUpCamera", position=[0, 3000, 0])
    behaviour(camera, "Camera", fieldOfView=60, depth=2, clearColor=False, cullingMask=["LEVELUP"],
              nearClipPlane=10, farClipPlane=5000)
    light = child(camera, "Light", rotation=[30, -30, 0])
    behaviour(light, "Light")
    # Below the turning weapon.
    captions(p, 155, "레벨업 성공!", "레벨업 실패", -330)
    reward_button(p, path, 156, -440)
    close_button(p, (0, -540, -0.5), 156, path, "cmd_Close")
    behaviour(p, "UI_Levelup", mp_LevelUPCamera=f"{path}/LevelUpCamera", mp_LevelUpSuccessText=f"{path}/SuccessText",
              mp_LevelUpFailText=f"{path}/FailText", mp_PrevEffect={"template": "Effects/Hit"},
              mp_LevelUpSuccessEffect={"template": "Effects/Clear"}, mp_LevelUpFailEffect={"template": "Effects/Break"},
              mp_Close=f"{path}/btnClose")
    behaviour(p, "GoldRecovery")


def upgrade_result_panel(root):
    path = "UI Root/UI_LevelUpUpgrade"
    p = panel(root, "UI_LevelUpUpgrade", 250)
    dim = ui(p, "Dim", (0, 0, 0.5))
    button(dim, (720, 1280), [0, 0, 0, 0.7], 250, path, "cmd_Skip")
    sprite(ui(p, "Window"), (560, 760), [0.18, 0.17, 0.24, 0.98], 251)
    ui(p, "Position", (0, 150, -0.4))
    captions(p, 255, "업그레이드 성공!", "업그레이드 실패", -170)
    reward_button(p, path, 256, -330)
    close_button(p, (0, -470, -0.5), 256, path, "cmd_Close")
    behaviour(p, "UI_LevelUpUpgrade", mp_LevelUpSuccessText=f"{path}/SuccessText",
              mp_LevelUpFailText=f"{path}/FailText", mp_PrevEffect={"template": "Effects/Hit"},
              mp_LevelUpSuccessEffect={"template": "Effects/Clear"}, mp_LevelUpFailEffect={"template": "Effects/Break"},
              mp_Position=f"{path}/Position", mp_Close=f"{path}/btnClose")
    behaviour(p, "GoldRecovery")


def owned_icon_template():
    node = {"name": "UpgradeButton", "layer": "UI"}
    # Behind the kind's icon, which the play screen puts in at depth 2.
    sprite(node, (76, 76), [0.1, 0.1, 0.12, 0.8], 1, collider=True)
    behaviour(node, "Button")
    behaviour(node, "UI_UpgradeButton")
    label(ui(node, "Label", (0, -30, -0.2)), "", (76, 24), 18, 3, localized=False)
    explain = ui(node, "lblExplain", (36, 27, -0.2))
    label(explain, "", (300, 40), 22, 4, localized=False, colour=(1, 1, 0.8, 1), alpha=0)
    behaviour(explain, "TweenAlpha", **{"from": 1, "to": 0, "duration": 3, "playOnStart": False})
    out = os.path.join(ROOT, "assets", "Resources", "UI", "UpgradeButton.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps(node, indent=1, ensure_ascii=False) + "\n")


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    root = find(objs, "UI Root")
    hud(objs)
    rows = upgrade_panel(root)
    level_up_panel(root)
    upgrade_result_panel(root)
    owned_icon_template()

    registry = behaviour(find(objs, "UI Root/UIManager"), "UIManager")
    for name in ("UI_Upgrade", "UI_LevelUp", "UI_LevelUpUpgrade"):
        if f"UI Root/{name}" not in registry["mPrefab_UIs"]:
            registry["mPrefab_UIs"].append(f"UI Root/{name}")
    controller = find(objs, CONTROLLER)
    behaviour(controller, "PlayInterstitial")
    ingame = "UI Root/UI_Ingame"
    behaviour(controller, "PlayLevelUp", mLBL_WeaponInfo=f"{ingame}/LevelUp/WeaponInfo",
              mLBL_WeaponPercent=f"{ingame}/LevelUp/WeaponPercent", mLBL_WeaponPrice=f"{ingame}/LevelUp/WeaponPrice")
    behaviour(controller, "PlayUpgrades", mlst_Upgrades=rows, mPrefab_UpgradeButton={"template": "UI/UpgradeButton"},
              mUI_UpgradesLeft=f"{ingame}/Upgrades/Left/Column", mUI_UpgradesRight=f"{ingame}/Upgrades/Right/Column")

    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
