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
WHITE = [1, 1, 1, 1]
# Nine-slice pictures of assets/art and the size of their corners.
PANEL_DARK = {"picture": "UI/PanelDark.png", "border": [26, 26, 26, 26]}
ROW = {"picture": "UI/Row.png", "border": [20, 20, 20, 20]}
HEADER = {"picture": "UI/Header.png", "border": [20, 20, 20, 20]}


def ui(parent, name, position=(0, 0, 0), active=True, **extra):
    node = child(parent, name, layer="UI", position=list(position), **extra)
    if not active:
        node["active"] = False
    return node


def sprite(node, size, colour, depth, collider=False, **art):
    behaviour(node, "Sprite", size=list(size), color=colour, depth=depth, **art)
    if collider:
        behaviour(node, "BoxCollider", size=[size[0], size[1], 1])


def label(node, text, size, font, depth, colour=(1, 1, 1, 1), localized=True, **extra):
    behaviour(node, "Label", text=text, localized=localized, size=list(size), fontSize=font, color=list(colour),
              depth=depth, **extra)


def picture(node, name, size, depth, **extra):
    behaviour(node, "Sprite", picture=f"UI/{name}.png", size=list(size), color=WHITE, depth=depth, **extra)


def art_button(node, size, colour, depth, **binding):
    """A nine-slice button in one of the art's colours, with its pressed and disabled looks."""
    sprite(node, size, WHITE, depth, collider=True, picture=f"UI/Button{colour}.png", border=[24, 24, 24, 24])
    behaviour(node, "Button", pressedPicture=f"UI/Button{colour}Pressed.png", disabledPicture="UI/ButtonDisabled.png",
              **binding)


def button(node, size, colour, depth, target, method):
    art_button(node, size, colour, depth, clickTargets=[target], clickMethods=[method])


def dim(node, size, depth, target=None, method=None):
    sprite(node, size, [0, 0, 0, 0.6], depth, collider=True)
    if target is not None:
        behaviour(node, "Button", clickTargets=[target], clickMethods=[method])


def panel(root, name, depth):
    p = ui(root, name, (0, 0, -3), active=False)
    behaviour(p, "Widget", size=[720, 1280], depth=depth)
    return p


def close_button(parent, at, depth, target, method):
    b = ui(parent, "btnClose", at)
    button(b, (240, 84), "Red", depth, target, method)
    behaviour(b, "UI_Backkey")
    label(ui(b, "Label", (0, 0, -0.1)), "닫기", (240, 84), 34, depth + 1)
    return b


def reward_button(parent, path, depth, y):
    b = ui(parent, "btnReward", (0, y, -0.5), active=False)
    button(b, (380, 100), "Blue", depth, path, "cmd_GoldReward_Do")
    # Recovering the gold costs a video: the advert mark says so.
    picture(ui(b, "Advert", (-140, 2, -0.1)), "Advert", (72, 72), depth + 1)
    label(ui(b, "Label", (30, 18, -0.1)), "골드 복구", (290, 40), 30, depth + 1)
    label(ui(b, "lblGold", (30, -20, -0.1)), "0", (290, 40), 30, depth + 1, colour=(1, 0.9, 0.4, 1), localized=False)


def captions(parent, depth, success, failure, y):
    ok = ui(parent, "SuccessText", (0, y, -0.2), active=False)
    label(ui(ok, "lblTitle", (0, 70, 0)), success, (600, 60), 44, depth, colour=(1, 0.9, 0.3, 1))
    label(ui(ok, "lblName", (0, 10, 0)), "", (600, 50), 34, depth, localized=False)
    label(ui(ok, "lblAbility", (0, -40, 0)), "", (600, 50), 28, depth, localized=False, colour=(0.85, 0.9, 1, 1))
    bad = ui(parent, "FailText", (0, y, -0.2), active=False)
    label(bad, failure, (600, 60), 44, depth, colour=(0.9, 0.5, 0.5, 1))


def hud(objs):
    # The two spending buttons side by side along the bottom, clear of the screen's edge:
    # the weapon's level, chance and price beside the level-up mark; the upgrades.
    ingame = find(objs, "UI Root/UI_Ingame")
    level = ui(ingame, "LevelUp", (-168, -566, 0))
    button(level, (360, 132), "Purple", 40, CONTROLLER, "cmd_LevelUp")
    picture(ui(level, "Icon", (-128, 4, -0.1)), "LevelUp", (84, 84), 41)
    # Three short lines, each kept to one line however long its figures grow.
    for name, y, font, colour in (("WeaponInfo", 38, 26, (1, 1, 1, 1)), ("WeaponPercent", 0, 24, (0.7, 1, 0.6, 1)),
                                  ("WeaponPrice", -38, 28, (1, 0.88, 0.35, 1))):
        label(ui(level, name, (42, y, -0.1)), "", (250, 38), font, 41, colour=colour, localized=False,
              shrinkToFit=True)
    upgrade = ui(ingame, "btnUpgrade", (192, -566, 0))
    button(upgrade, (300, 132), "Green", 40, CONTROLLER, "cmd_Upgrade_Show")
    picture(ui(upgrade, "Icon", (-98, 4, -0.1)), "Upgrade_00", (72, 72), 41)
    label(ui(upgrade, "Label", (34, 0, -0.1)), "업그레이드", (220, 120), 34, 41)
    # Owned upgrades stand in a column down each side, under the gold and progress.
    upgrades = ui(ingame, "Upgrades")
    for side, x in (("Left", -312), ("Right", 312)):
        column = ui(ui(upgrades, side, (x, 420, 0)), "Column")
        behaviour(column, "Grid", arrangement="Vertical", cellWidth=88, cellHeight=92)


def icon(row, kind, depth):
    pic = ui(row, "Sprite", (-250, 0, -0.1))
    picture(pic, f"Upgrade_{kind:02d}", (84, 84), depth)
    pic["children"] = [c for c in pic.get("children", []) if c.get("name") != "Mark"]
    if kind in SUB_WEAPON_KINDS:
        # Not bought yet: locked. Bought: its level in the icon's corner.
        locked = ui(pic, "Default", (0, 0, -0.05))
        locked["behaviours"] = [b for b in locked.get("behaviours", []) if b["type"] != "Label"]
        picture(locked, "Lock", (56, 56), depth + 1)
        for level in range(SUB_WEAPON_LEVELS):
            label(ui(pic, str(level), (24, -26, -0.05), active=False), str(level + 1), (44, 38), 28, depth + 1,
                  localized=False, alignment="Right")


def upgrade_panel(root):
    p = panel(root, "UI_Upgrade", 120)
    dim(ui(p, "Dim", (0, 0, 0.5)), (720, 1280), 120)
    sprite(ui(p, "Window"), (680, 1080), WHITE, 121, **PANEL_DARK)
    sprite(ui(p, "Header", (0, 490, -0.1)), (440, 84), WHITE, 124, **HEADER)
    label(ui(p, "lblTitle", (0, 490, -0.2)), "업그레이드", (420, 70), 44, 125)
    rows = ui(p, "Rows", (0, 0, -0.3))
    behaviour(rows, "ScrollPanel", clipRect=[0, 10, 660, 860], movement="Vertical")
    rows_path = "UI Root/UI_Upgrade/Rows"
    for kind in range(KINDS):
        row = ui(rows, f"Row_{kind:02d}", (0, 370 - kind * 124, 0))
        sprite(row, (640, 112), WHITE, 122, collider=True, **ROW)
        icon(row, kind, 124)
        label(ui(row, "lblName", (-40, 26, -0.1)), "", (300, 44), 28, 124, localized=False, alignment="Left",
              shrinkToFit=True)
        label(ui(row, "lblExplain", (-40, -22, -0.1)), "", (300, 44), 24, 124, localized=False, alignment="Left",
              colour=(0.8, 0.85, 0.95, 1), shrinkToFit=True)
        b = ui(row, "button", (225, 0, -0.2))
        art_button(b, (170, 96), "Green", 124)
        label(ui(b, "lblPercent", (0, 20, -0.1)), "", (160, 34), 22, 125, localized=False, shrinkToFit=True)
        label(ui(b, "lblPrice", (0, -18, -0.1)), "", (160, 40), 28, 125, localized=False, colour=(1, 0.9, 0.4, 1),
              shrinkToFit=True)
    close_button(p, (0, -500, -0.5), 126, CONTROLLER, "cmd_Upgrade_Hide")
    return [f"{rows_path}/Row_{k:02d}" for k in range(KINDS)]


def level_up_panel(root):
    path = "UI Root/UI_LevelUp"
    p = panel(root, "UI_LevelUp", 150)
    dim(ui(p, "Dim", (0, 0, 0.5)), (720, 1280), 150, path, "cmd_Skip")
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
    dim(ui(p, "Dim", (0, 0, 0.5)), (720, 1280), 250, path, "cmd_Skip")
    sprite(ui(p, "Window"), (560, 760), WHITE, 251, **PANEL_DARK)
    ui(p, "Position", (0, 150, -0.4))
    captions(p, 255, "업그레이드 성공!", "업그레이드 실패", -170)
    reward_button(p, path, 256, -330)
    # Where the upgrade panel's own close button is, covering it.
    close_button(p, (0, -500, -0.5), 256, path, "cmd_Close")
    behaviour(p, "UI_LevelUpUpgrade", mp_LevelUpSuccessText=f"{path}/SuccessText",
              mp_LevelUpFailText=f"{path}/FailText", mp_PrevEffect={"template": "Effects/Hit"},
              mp_LevelUpSuccessEffect={"template": "Effects/Clear"}, mp_LevelUpFailEffect={"template": "Effects/Break"},
              mp_Position=f"{path}/Position", mp_Close=f"{path}/btnClose")
    behaviour(p, "GoldRecovery")


def owned_icon_template():
    node = {"name": "UpgradeButton", "layer": "UI"}
    # Behind the kind's icon, which the play screen puts in at depth 2.
    sprite(node, (80, 80), WHITE, 1, collider=True, **ROW)
    behaviour(node, "Button")
    behaviour(node, "UI_UpgradeButton")
    label(ui(node, "Label", (0, -32, -0.2)), "", (84, 28), 22, 3, localized=False)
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
