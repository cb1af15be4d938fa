#!/usr/bin/env python3
"""Lays the play modes into assets/scenes/SceneGame.json: the time-attack display with its
countdown bar, the start, win and loss banner templates, the bonus-gold offer that
slides in after a lost series, the auto-attack switch, the gold-up button with the
mode's gauge and backgrounds, and the displays of the two stored buffs. Safe to run
again; keeps everything else.
Run from tools/content: python3 lay_out_modes.py"""
import json
import os

from lay_out_play import PATH, behaviour, find
from lay_out_spending import CONTROLLER, ROOT, button, label, picture, sprite, ui

GAUGE_WIDTH = 440
BANNER_DEPTH = 70


def time_attack_display(objs):
    path = "UI Root/UI_TimeAttack"
    display = find(objs, path)
    # Below the gold-up gauge, which may run at the same time, and above fever's banner.
    display["position"] = [0, 340, 0]
    behaviour(display, "Widget", size=[480, 150], depth=45)
    sprite(ui(display, "Back", (0, 0, 0.1)), (480, 150), [0.1, 0.08, 0.16, 0.75], 45)
    sprite(ui(display, "GaugeBack", (0, -10, 0.05)), (GAUGE_WIDTH, 24), [0.25, 0.22, 0.3, 1], 46)
    # Scaled from its left end as the time runs out.
    gauge = ui(display, "Gauge", (-GAUGE_WIDTH / 2, -10, 0))
    behaviour(gauge, "Sprite", size=[GAUGE_WIDTH, 24], color=[1, 0.45, 0.25, 1], depth=47, pivot="Left")
    label(ui(display, "Label", (0, 45, -0.1)), "TIME ATTACK 1X", (460, 46), 36, 48, colour=(1, 0.85, 0.3, 1),
          localized=False)
    picture(ui(display, "Icon", (-205, 45, -0.1)), "TimeAttack", (48, 48), 48)
    label(ui(display, "SecLabel", (-110, -48, -0.1)), "10.0 SEC", (220, 40), 30, 48, localized=False)
    label(ui(display, "GoldLabel", (110, -48, -0.1)), "0", (220, 40), 30, 48, colour=(1, 0.9, 0.4, 1),
          localized=False, shrinkToFit=True)
    return {"mp_TimeAttack": path, "mp_TimeAttackGuage": f"{path}/Gauge", "mp_TimeAttackLabel": f"{path}/Label",
            "mp_TimeAttackSecLabel": f"{path}/SecLabel", "mp_TimeAttackGoldLabel": f"{path}/GoldLabel"}


def banner(name, title, colour, lifetime):
    node = {"name": name, "layer": "UI"}
    behaviour(node, "Widget", size=[640, 260], depth=BANNER_DEPTH)
    sprite(ui(node, "Back", (0, 0, 0.1)), (640, 260), [0.08, 0.06, 0.12, 0.85], BANNER_DEPTH)
    label(ui(node, "lblTitle", (0, 60, -0.1)), title, (620, 90), 64, BANNER_DEPTH + 1, colour=colour, localized=False)
    behaviour(node, "TweenPunchScale", duration=0.3, punch=[0.2, 0.2, 0.2], vibrato=2, playOnStart=True)
    # Gone a moment after its timer has made its call.
    behaviour(node, "ParticleRemover", TimeDelayToReactivate=lifetime)
    return node


def write_template(node):
    out = os.path.join(ROOT, "assets", "Resources", "UI", node["name"] + ".json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps(node, indent=1, ensure_ascii=False) + "\n")
    return {"template": "UI/" + node["name"]}


def banners():
    start = banner("TimeAttackStart", "TIME ATTACK", (1, 0.85, 0.3, 1), 2.1)
    label(ui(start, "TIMEATTACK_MULTIPLY", (0, -40, -0.1)), "1X", (620, 90), 72, BANNER_DEPTH + 1,
          colour=(1, 0.5, 0.3, 1), localized=False)
    clear = banner("TimeAttackClear", "CLEAR!", (0.5, 1, 0.5, 1), 2.3)
    amounts = ui(clear, "Label", (0, -40, -0.1))
    label(ui(amounts, "lblGold", (0, 0, 0)), "0", (620, 56), 44, BANNER_DEPTH + 1, colour=(1, 0.9, 0.4, 1),
          localized=False)
    label(ui(amounts, "lblBonusGold", (0, -50, 0), active=False), "0", (620, 44), 32, BANNER_DEPTH + 1,
          colour=(0.6, 1, 0.6, 1), localized=False)
    failure = banner("TimeAttackFailure", "TIME OVER", (0.95, 0.4, 0.4, 1), 2.3)
    return {"mprefab_TimeAttackStart": write_template(start), "mprefab_TimeAttackClear": write_template(clear),
            "mprefab_TimeAttackFailure": write_template(failure)}


def gold_bonus(objs):
    path = "UI Root/UI_GoldBonus"
    offer = find(objs, path)
    offer["position"] = [0, 0, -1]
    behaviour(offer, "Widget", size=[720, 1280], depth=90)
    behaviour(offer, "GoldBonus")
    box = ui(offer, "Container", (230, 150, 0))
    # Slides in from beyond the right edge of the screen.
    behaviour(box, "TweenPosition", **{"from": [560, 150, 0], "to": [230, 150, 0], "duration": 0.4,
                                       "ease": "OutQuad", "playOnStart": False})
    # A gold button with the advert's mark, so it reads as something to tap.
    button(box, (240, 210), "Gold", 90, path, "cmd_Touch")
    label(ui(box, "lblTitle", (0, 66, -0.1)), "보너스 골드", (220, 40), 30, 91, colour=(1, 1, 1, 1), shrinkToFit=True)
    label(ui(box, "lblGold", (0, 18, -0.1)), "0", (220, 50), 38, 91, colour=(1, 0.95, 0.6, 1), localized=False,
          shrinkToFit=True)
    picture(ui(box, "Advert", (-62, -46, -0.1)), "Advert", (64, 64), 91)
    label(ui(box, "lblSec", (36, -46, -0.1)), "", (120, 40), 28, 91, localized=False)
    return {"mp_GoldBonus": path}


INGAME = "UI Root/UI_Ingame"
GOLD_UP_COLOURS = {100: [1, 0.85, 0.2, 0.16], 200: [1, 0.6, 0.1, 0.2], 300: [1, 0.3, 0.6, 0.24]}


def auto_attack_switch(objs):
    ingame = find(objs, INGAME)
    path = f"{INGAME}/AutoAttack"
    # Between the gold bar and the pause button.
    switch = ui(ingame, "AutoAttack", (139, 590, 0))
    button(switch, (196, 64), "Blue", 40, CONTROLLER, "cmd_AutoAttack_Select")
    box = ui(switch, "Box", (-70, 0, -0.05))
    sprite(box, (36, 36), [0.1, 0.1, 0.14, 1], 41)
    check = ui(box, "checkAutoAttack", (0, 0, -0.05), active=False)
    sprite(check, (24, 24), [0.45, 1, 0.45, 1], 42)
    # The caption on one line between the check box and the mark.
    label(ui(switch, "lblAutoAttack", (2, 0, -0.1)), "자동 공격", (104, 36), 24, 42, shrinkToFit=True)
    picture(ui(switch, "Icon", (74, 0, -0.1)), "AutoAttack", (36, 36), 42)
    # The developer toggle keeps its place beside it, hidden in normal play.
    dev = find(objs, f"{INGAME}/btnAutoAttack")
    dev.pop("children", None)
    button(dev, (90, 50), "Purple", 43, CONTROLLER, "cmd_AutoAttack")
    label(ui(dev, "Label", (0, 0, -0.1)), "AUTO", (90, 50), 20, 44, localized=False)
    return {"mp_lblAutoAttack": f"{path}/lblAutoAttack", "mp_checkAutoAttack": f"{path}/Box/checkAutoAttack"}


def gold_up(objs):
    ingame = find(objs, INGAME)
    power = ui(ingame, "btnPowerUp", (-290, -400, 0))
    button(power, (130, 90), "Gold", 40, CONTROLLER, "cmd_PowerUp_Show")
    picture(ui(power, "Icon", (0, 14, -0.1)), "GoldUp", (44, 44), 41)
    # The mode's own name, as the world map's cards and its offer call it.
    label(ui(power, "Label", (0, -26, -0.1)), "골드 증가 효과", (122, 34), 20, 41, shrinkToFit=True)

    path = f"{INGAME}/GoldUpMode"
    mode = find(objs, path)
    # Under the object's progress ribbon, clear of it for the whole minute.
    mode["position"] = [0, 446, 0]
    behaviour(mode, "Widget", size=[300, 56], depth=44)
    gauge = ui(mode, "Gauge")
    sprite(ui(gauge, "Back", (0, 0, 0.05)), (300, 56), [0.2, 0.15, 0.05, 0.85], 44)
    fill = ui(gauge, "Fill")
    behaviour(fill, "Sprite", size=[300, 56], color=[1, 1, 1, 1], fillMethod="Horizontal", depth=45,
              picture="UI/GaugeFillGold.png")
    label(ui(gauge, "lblPercent", (0, 0, -0.1)), "", (296, 56), 19, 46, colour=(0.25, 0.12, 0, 1), localized=False,
          shrinkToFit=True)
    behaviour(gauge, "UI_Gauge", mlbl_Percent=f"{path}/Gauge/lblPercent", mspr_Gauge=f"{path}/Gauge/Fill")

    # A glow over the whole screen per bonus, faded in and out as the fever's is.
    back = find(objs, "UI Root/GoldEffectBack")
    back["active"] = True
    back["position"] = [0, 0, 1]
    behaviour(back, "Widget", size=[720, 1280], depth=1)
    back["behaviours"] = [b for b in back["behaviours"] if b["type"] not in ("TweenAlpha", "FeverEffectBack")]
    back["behaviours"] += [{"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.5},
                           {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.5}, {"type": "FeverEffectBack"}]
    for percent, colour in GOLD_UP_COLOURS.items():
        sprite(ui(back, f"gold_{percent}", active=False), (720, 1280), colour, 1)
    return {"mp_GoldUpMode": path, "mp_GoldUpModeGauge": f"{path}/Gauge", "mUI_GoldEffectBack": "UI Root/GoldEffectBack"}


def buff_displays(objs):
    for name, kind, colour in (("UpgradeBuff", "UpgradeBuff", (0.6, 0.9, 1, 1)), ("GoldBuff", "GoldBuff", (1, 0.85, 0.3, 1))):
        display = find(objs, f"{INGAME}/{name}")
        # Either side of the gold-up gauge, inside the screen's edge.
        display["position"] = [275 if name == "GoldBuff" else -275, 462, 0]
        behaviour(display, "Widget", size=[140, 70], depth=44)
        sprite(ui(display, "Back", (0, 0, 0.05)), (140, 70), [0.1, 0.1, 0.16, 0.8], 44)
        label(ui(display, "lblTitle", (0, 14, -0.1)), "", (132, 30), 18, 45, colour=colour, localized=False,
              shrinkToFit=True)
        label(ui(display, "lblSecond", (0, -16, -0.1)), "", (132, 30), 22, 45, localized=False, shrinkToFit=True)
        behaviour(display, kind)


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    refs = time_attack_display(objs)
    refs.update(banners())
    refs.update(gold_bonus(objs))
    automatic = auto_attack_switch(objs)
    gold_up_refs = gold_up(objs)
    buff_displays(objs)
    controller = find(objs, CONTROLLER)
    for b in controller["behaviours"]:
        if b["type"] == "SceneGame":
            b.pop("mp_TimeAttack", None)
    behaviour(controller, "PlayTimeAttack", **refs)
    behaviour(controller, "PlayAutoAttack", **automatic)
    behaviour(controller, "PlayGoldUp", **gold_up_refs)
    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
