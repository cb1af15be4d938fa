#!/usr/bin/env python3
"""Lays the pause menu into assets/scenes/SceneGame.json: the play screen's pause button,
the pause panel with its four switches and its backup, restore, ranking and quit buttons,
the leaderboard panel with a row per leaderboard, the sign-in overlay, and the back key
aimed at the controller. Safe to run again; keeps everything else.
Run from the repository root: python3 tools/content/lay_out_pause.py"""
import json

from lay_out_play import PATH, behaviour, child, find
from lay_out_spending import button, close_button, label, panel, picture, sprite, ui

CONTROLLER = "GameController"
PAUSE = "UI Root/UI_Pause"
RANKING = "UI Root/UI_Ranking"
ON = [0.3, 0.62, 0.32, 1]
OFF = [0.45, 0.45, 0.5, 1]
# Each switch's icon when on and when off.
SWITCHES = (("btnBGM", "배경음", "cmd_Pause_Music", "MusicOn", "MusicOff"),
            ("btnEffect", "효과음", "cmd_Pause_Effect", "SoundOn", "SoundOff"),
            ("btnQuality", "고화질", "cmd_Pause_Quality", "Quality", "Quality"),
            ("btnPushService", "알림", "cmd_PushService", "Push", "Push"))
ACTIONS = (("btnUserSave", "데이터백업", "cmd_Pause_UserSave", "Backup"),
           ("btnUserRestore", "데이터복구", "cmd_Pause_UserRestore", "Restore"),
           ("btnRanking", "랭킹", "cmd_Pause_Ranking", "Ranking"), ("btnQuit", "나가기", "cmd_Pause_Quit", "Back"))
RANK_NAMES = ("수집한 유물", "터치 횟수", "버프 횟수", "플레이 시간", "부순 블록", "모은 골드")


def pause_button(objs):
    ingame = find(objs, "UI Root/UI_Ingame")
    b = ui(ingame, "btnPause", (300, 580, 0))
    button(b, (96, 96), "Blue", 40, CONTROLLER, "cmd_Pause_Show")
    b["children"] = [c for c in b.get("children", []) if c.get("name") != "Label"]
    picture(ui(b, "Icon", (0, 0, -0.1)), "Pause", (60, 60), 41)


def pause_panel(root):
    depth = 160
    p = panel(root, "UI_Pause", depth)
    sprite(ui(p, "Dim", (0, 0, 0.5)), (720, 1280), [0, 0, 0, 0.6], depth, collider=True)
    sprite(ui(p, "Window"), (640, 1000), [0.16, 0.15, 0.2, 0.97], depth + 1)
    label(ui(p, "lblTitle", (0, 430, -0.2)), "일시정지", (600, 70), 44, depth + 2)
    refs = {}
    for i, (name, text, method, icon_on, icon_off) in enumerate(SWITCHES):
        b = ui(p, name, (-140 + (i % 2) * 280, 290 - (i // 2) * 130, -0.3))
        button(b, (250, 110), "Purple", depth + 2, CONTROLLER, method)
        # The icon on the left, the caption and its on/off badge beside it.
        label(ui(b, "Label", (34, 22, -0.1)), text, (166, 40), 28, depth + 3, shrinkToFit=True)
        on = ui(b, "img_ON", (34, -24, -0.1))
        sprite(on, (120, 36), ON, depth + 3)
        label(ui(on, "Label", (0, 0, -0.05)), "ON", (120, 36), 24, depth + 4, localized=False)
        # The icon sits with its badge: it shows on or off with the switch.
        picture(ui(on, "Icon", (-120, 24, -0.05)), icon_on, (56, 56), depth + 4)
        off = ui(b, "img_OFF", (34, -24, -0.1), active=False)
        sprite(off, (120, 36), OFF, depth + 3)
        label(ui(off, "Label", (0, 0, -0.05)), "OFF", (120, 36), 24, depth + 4, localized=False)
        picture(ui(off, "Icon", (-120, 24, -0.05)), icon_off, (56, 56), depth + 4)
        refs["mp_B" + name[1:]] = f"{PAUSE}/{name}"
    for i, (name, text, method, icon) in enumerate(ACTIONS):
        b = ui(p, name, (0, 20 - i * 110, -0.3))
        button(b, (520, 90), "Blue" if method != "cmd_Pause_Quit" else "Red",
               depth + 2, CONTROLLER, method)
        label(ui(b, "Label", (0, 0, -0.1)), text, (520, 90), 34, depth + 3)
        picture(ui(b, "Icon", (-210, 0, -0.1)), icon, (60, 60), depth + 3)
    close_button(p, (0, -430, -0.5), depth + 4, CONTROLLER, "cmd_Pause_Hide")
    behaviour(p, "UI_Pause", mp_BtnBGM=refs["mp_BtnBGM"], mp_BtnEffect=refs["mp_BtnEffect"],
              mp_BtnQuality=refs["mp_BtnQuality"], mp_BtnPushService=refs["mp_BtnPushService"])


def ranking_panel(root):
    depth = 170
    p = panel(root, "UI_Ranking", depth)
    # In front of the pause menu it opens over, so its taps reach it first.
    p["position"] = [0, 0, -3.5]
    behaviour(p, "UI_Ranking")
    sprite(ui(p, "Dim", (0, 0, 0.5)), (720, 1280), [0, 0, 0, 0.6], depth, collider=True)
    sprite(ui(p, "Window"), (640, 1000), [0.14, 0.16, 0.22, 1], depth + 1)
    label(ui(p, "lblTitle", (0, 430, -0.2)), "랭킹", (600, 70), 44, depth + 2)
    grid = ui(ui(p, "Scroll View", (0, 0, -0.3)), "Grid")
    for i, name in enumerate(RANK_NAMES):
        row = ui(grid, f"Rank_Item_{i}", (0, 300 - i * 120, 0))
        sprite(row, (580, 104), [0.24, 0.23, 0.3, 1], depth + 2, collider=True)
        behaviour(row, "Button")
        label(ui(row, "lblName", (-130, 0, -0.1)), name, (280, 60), 30, depth + 3, alignment="Left")
        label(ui(row, "lblDatas", (150, 0, -0.1)), "", (260, 60), 30, depth + 3, localized=False,
              colour=(1, 0.9, 0.4, 1), alignment="Right")
    close_button(p, (0, -430, -0.5), depth + 4, RANKING, "cmd_Close")


def login_overlay(root):
    p = panel(root, "UI_Loading_GoogleLogin", 390)
    p["position"] = [0, 0, -5]
    sprite(ui(p, "Dim", (0, 0, 0)), (720, 1280), [0, 0, 0, 0.5], 390, collider=True)
    label(ui(p, "lblLoading", (0, 0, -0.1)), "로그인 중...", (600, 80), 40, 391)


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    root = find(objs, "UI Root")
    pause_button(objs)
    pause_panel(root)
    ranking_panel(root)
    login_overlay(root)

    manager = find(objs, "UI Root/UIManager")
    registry = manager["behaviours"][0]["mPrefab_UIs"]
    for path in (PAUSE, RANKING, "UI Root/UI_Loading_GoogleLogin"):
        if path not in registry:
            registry.append(path)
    behaviour(find(objs, "UI Root/BackKey"), "UI_BackKeyScene", mp_RunTarget=CONTROLLER)
    behaviour(find(objs, CONTROLLER), "PlayPause")
    behaviour(find(objs, CONTROLLER), "SocialLoginCommands")

    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
