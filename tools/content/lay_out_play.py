#!/usr/bin/env python3
"""Lays the play core's pieces into assets/scenes/SceneGame.json: the block, coin,
effect and gold-object templates of the controller, the kinematic holder of the block
shell, the ground trigger, the physics layer settings, the sub-weapon holders, and the
labels and tweens the core writes to. Safe to run again; keeps everything else."""
import json
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "SceneGame.json")


def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == name:
            return find(o.get("children", []), rest) if rest else o
    return None


def behaviour(obj, kind, **fields):
    lst = obj.setdefault("behaviours", [])
    for b in lst:
        if b["type"] == kind:
            b.update(fields)
            return b
    b = {"type": kind, **fields}
    lst.append(b)
    return b


def child(parent, name, **extra):
    kids = parent.setdefault("children", [])
    for c in kids:
        if c.get("name") == name:
            c.update(extra)
            return c
    c = {"name": name, **extra}
    kids.append(c)
    return c


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]

    if find(objs, "PhysicsSettings") is None:
        objs.insert(0, {"name": "PhysicsSettings"})
    behaviour(find(objs, "PhysicsSettings"), "PhysicsLayerSettings",
              ignore=["WEAPON/WEAPON", "BLOCK/BLOCK", "BLOCK/OBJECT", "OBJECT/OBJECT", "BLOCK/Default"])

    play = find(objs, "Play")
    # One kinematic body for the whole shell: its blocks become one compound.
    behaviour(find(objs, "Play/ObjectPosition"), "Rigidbody", isKinematic=True, useGravity=False)
    ground = child(play, "Ground", position=[0, -30, 30])
    behaviour(ground, "BoxCollider", isTrigger=True, size=[400, 10, 400])
    behaviour(ground, "Ground")
    punch = find(objs, "Play/WeaponPosition")
    behaviour(punch, "TweenPunchScale", id="WEAPONPUNCH", duration=0.15, punch=[0.25, 0.25, 0.25], vibrato=2)

    ingame = "UI Root/UI_Ingame"
    find(objs, ingame + "/UIObjectPosition")["position"] = [0, 40, 0]
    # The gold at the top left: the coin over the end of a dark pill holding the amount.
    gold = find(objs, ingame + "/Gold")
    gold["position"] = [-236, 584, 0]
    back = child(gold, "GoldBack", layer="UI", position=[122, 0, 0.05])
    behaviour(back, "Sprite", picture="UI/PanelDark.png", border=[26, 26, 26, 26], size=[300, 72], color=[1, 1, 1, 0.9],
              depth=29)
    gold["children"].insert(0, gold["children"].pop(gold["children"].index(back)))
    behaviour(find(objs, ingame + "/Gold/GoldIcon"), "Sprite", picture="UI/Coin.png", size=[76, 76], color=[1, 1, 1, 1],
              depth=30)
    find(objs, ingame + "/Gold/GoldLabel")["position"] = [40, 0, 0]
    # The most gold the game keeps still shows in full, in smaller digits, inside the bar.
    behaviour(find(objs, ingame + "/Gold/GoldLabel"), "Label", text="0", fontSize=40, alignment="Left", pivot="Left",
              size=[230, 56], depth=30, shrinkToFit=True)
    behaviour(gold, "TweenPunchScale", id="GOLDPUNCH", duration=0.2, punch=[0.2, 0.2, 0.2], vibrato=2)
    # The object's progress on a ribbon under the gold.
    percent = find(objs, ingame + "/ObjectPercentLabel")
    percent["position"] = [0, 510, 0]
    ribbon = child(find(objs, ingame), "ObjectPercentBack", layer="UI", position=[0, 510, 0.05])
    behaviour(ribbon, "Sprite", picture="UI/Header.png", border=[20, 20, 20, 20], size=[300, 64], color=[1, 1, 1, 1],
              depth=29)
    behaviour(percent, "Label", text="0% 완료", fontSize=36, size=[300, 56], depth=30)

    # The fever gauge just under the weapon: the flame, a frame, the fever fill and the
    # thin fever-level fill under it.
    fever_at = [24, -468]
    frame = child(find(objs, ingame), "FeverFrame", layer="UI", position=[fever_at[0], fever_at[1], 0.05])
    behaviour(frame, "Sprite", picture="UI/GaugeFrame.png", border=[16, 16, 16, 16], size=[440, 54], color=[1, 1, 1, 1],
              depth=19)
    flame = child(find(objs, ingame), "FeverIcon", layer="UI", position=[fever_at[0] - 250, fever_at[1], 0])
    behaviour(flame, "Sprite", picture="UI/Fever.png", size=[72, 72], color=[1, 1, 1, 1], depth=21)
    # The fever fill runs from 7.9 % (empty) to 97.6 % (full) of its picture: the empty
    # end hides under the flame and the full end meets the frame's right rim.
    inside_left, inside_right = fever_at[0] - 220, fever_at[0] + 214
    width = (inside_right - inside_left) / (0.976 - 0.079)
    left = inside_left - 0.079 * width
    find(objs, ingame + "/FeverGauge")["position"] = [round(left + width / 2, 1), fever_at[1] + 7, 0]
    behaviour(find(objs, ingame + "/FeverGauge"), "Sprite", picture="UI/GaugeFillOrange.png", border=[12, 12, 12, 12],
              size=[round(width, 1), 30], color=[1, 1, 1, 1])
    find(objs, ingame + "/FeverUpgradeGauge")["position"] = [fever_at[0], fever_at[1] - 14, 0]
    behaviour(find(objs, ingame + "/FeverUpgradeGauge"), "Sprite", picture="UI/GaugeFillRed.png", border=[6, 6, 6, 6],
              size=[420, 12], color=[1, 1, 1, 1])
    # Fever's banner behind its words.
    banner = child(find(objs, "UI Root/UI_Fever"), "Banner", layer="UI", position=[0, 0, 0.05])
    behaviour(banner, "Sprite", picture="UI/FeverBanner.png", size=[400, 116], color=[1, 1, 1, 1], depth=60)
    fever_kids = find(objs, "UI Root/UI_Fever")["children"]
    fever_kids.insert(0, fever_kids.pop(fever_kids.index(banner)))
    behaviour(find(objs, "UI Root/UI_Fever/lblFever"), "Label", color=[1, 1, 1, 1], size=[400, 100], fontSize=64)
    # Under the time-attack display, which may run in a fever too.
    find(objs, "UI Root/UI_Fever")["position"] = [0, 195, 0]
    behaviour(find(objs, "UI Root/UI_Fever"), "Widget", size=[400, 110])
    # The new object's completion gauge.
    complete = "UI Root/UI_NewGoods/Complete"
    behaviour(find(objs, complete + "/GaugeBack"), "Sprite", picture="UI/GaugeFrame.png", border=[16, 16, 16, 16],
              size=[500, 36], color=[1, 1, 1, 1])
    behaviour(find(objs, complete + "/Gauge"), "Sprite", picture="UI/GaugeFillGreen.png", border=[12, 12, 12, 12],
              size=[500, 28], color=[1, 1, 1, 1])
    double = find(objs, ingame + "/DoubleMessage")
    behaviour(double, "Label", text="DOUBLE", fontSize=44, color=[1, 0.9, 0.3, 1], size=[300, 60], depth=35)
    behaviour(double, "ParticleRemover", TimeDelayToReactivate=0.8)
    # A completed world's seal on the progress ribbon's end; the ribbon already says "완료".
    complete = child(find(objs, ingame), "Complete", active=False, layer="UI", position=[172, 510, 0])
    complete["behaviours"] = [b for b in complete.get("behaviours", []) if b["type"] != "Label"]
    behaviour(complete, "Sprite", picture="UI/WorldComplete.png", size=[60, 60], color=[1, 1, 1, 1], depth=31)

    subs = find(objs, ingame + "/SubAttacks")
    for old, new, x in (("SubAttack0", "SubAttack_0", -250), ("SubAttack1", "SubAttack_1", 250)):
        holder = find(subs.get("children", []), old) or find(subs.get("children", []), new)
        holder["name"] = new
        gauge = child(holder, "Gauge", layer="UI", position=[0, -60, 0])
        behaviour(gauge, "Sprite", picture="UI/GaugeFillBlue.png", border=[7, 7, 7, 7], size=[96, 14], color=[1, 1, 1, 1],
                  fillMethod="Horizontal", depth=30)
        behaviour(holder, "SubWeapon", mp_Gauge=f"{ingame}/SubAttacks/{new}/Gauge")

    controller = find(objs, "GameController")
    behaviour(controller, "PlaySubWeapons",
              mlst_SubAttacks=[f"{ingame}/SubAttacks/SubAttack_0", f"{ingame}/SubAttacks/SubAttack_1"])
    behaviour(controller, "PlayShell", mlst_Blocks=[{"template": f"Blocks/Block_{k:02d}"} for k in range(13)],
              mPrefab_ClearEffect={"template": "Effects/Clear"}, mPrefab_Gold={"template": "Worlds/GoldObject"})
    behaviour(controller, "PlayGold", mprefab_Gold={"template": "Effects/Coin"})
    behaviour(controller, "PlayAttack", mprefab_Effect_Attack={"template": "Effects/Hit"},
              mprefab_Effect_Break={"template": "Effects/Break"},
              mprefab_AttackedGauge={"template": "Effects/Damage"},
              mprefab_CriticalAttackedGauge={"template": "Effects/CriticalDamage"})

    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
