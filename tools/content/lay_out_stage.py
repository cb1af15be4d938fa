#!/usr/bin/env python3
"""Lays the stage scene into assets/scenes/SceneStage.json: its controller, the camera's
drag and pinch, the world's labels with start, back and photo buttons, photo mode with
its frame, watermarks, hints and buttons, and the flash. Safe to run again; keeps
everything else. Run from tools/content: python3 lay_out_stage.py"""
import json
import os

from lay_out_play import behaviour, child, find
from lay_out_spending import button, label, picture, sprite, ui

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "SceneStage.json")
CONTROLLER = "StageController"
STAGE = "UI Root/UI_Stage"
PICTURE = "UI Root/UI_TakePicture"
GOLD = [1, 0.85, 0.35, 1]
# The photo frame: what is inside it goes into the picture.
FRAME_SIZE = (640, 860)
FRAME_AT = (0, 60)
FRAME_EDGE = 8
# The stage's popups sit low, over the buttons, so the diorama they speak of stays in view.
POPUP_WINDOW_Y = -390


def captioned_button(parent, name, at, size, colour, method, caption, depth=20, active=True, icon=None):
    b = ui(parent, name, at, active=active)
    button(b, size, colour, depth, CONTROLLER, method)
    if icon is None:
        label(ui(b, "Label", (0, 0, -0.1)), caption, size, 36, depth + 1)
    else:
        # An icon says it at a glance; the caption goes under it.
        picture(ui(b, "Icon", (0, 12, -0.1)), icon, (56, 56), depth + 1)
        label(ui(b, "Label", (0, -30, -0.1)), caption, (size[0], 32), 24, depth + 1)
    return b


def text(parent, name, at, font, colour=(1, 1, 1, 1), size=(680, 60), caption="", localized=False, active=True):
    node = ui(parent, name, at, active=active)
    label(node, caption, size, font, 12, colour, localized=localized, shrinkToFit=True)
    return node


def stage_panel(root):
    panel = ui(root, "UI_Stage")
    behaviour(panel, "Widget", size=[720, 1280], depth=10)
    top = ui(panel, "Top", (0, 500, 0.5))
    sprite(top, (720, 300), [0.1, 0.08, 0.06, 0.55], 10)
    text(panel, "lblName", (0, 590, 0), 52, size=(680, 72))
    text(panel, "lblCompltes", (0, 520, 0), 40, GOLD)
    text(panel, "lblCompletePercent", (0, 468, 0), 32)
    text(panel, "lblClearReward", (0, 418, 0), 32, GOLD, active=False)
    text(panel, "lblClearRewardPercent", (0, 375, 0), 28, [0.7, 1, 0.7, 1], active=False)
    text(panel, "lblClearRewardPercent_Ing", (0, 375, 0), 28, [0.85, 0.85, 0.85, 1], active=False)
    back = captioned_button(panel, "btnBack", (-270, -540, 0), (150, 100), "Purple", "cmd_Close", "뒤로", icon="Back")
    captioned_button(panel, "button", (0, -540, 0), (300, 110), "Green", "cmd_Start", "게임 시작")
    captioned_button(panel, "button_exit", (0, -540, 0), (300, 110), "Gold", "cmd_Start", "계속 플레이", active=False)
    captioned_button(panel, "btnPhoto", (270, -540, 0), (150, 100), "Blue", "cmd_PictureMode_Open", "사진", icon="Photo")
    captioned_button(panel, "btnReset", (-250, 300, 0), (180, 64), "Red", "cmd_Reset", "리셋")
    captioned_button(panel, "btnClear", (-250, 224, 0), (180, 64), "Red", "cmd_Clear", "클리어")
    return panel


def picture_panel(root):
    panel = ui(root, "UI_TakePicture", active=False)
    behaviour(panel, "Widget", size=[720, 1280], depth=10)
    frame = ui(panel, "Frame", (FRAME_AT[0], FRAME_AT[1], 0))
    behaviour(frame, "Widget", size=list(FRAME_SIZE), depth=11)
    w, h = FRAME_SIZE
    # The edges sit just outside the frame, so they stay out of the picture.
    for name, at, size in (("Top", (0, h / 2 + FRAME_EDGE / 2), (w + 2 * FRAME_EDGE, FRAME_EDGE)),
                           ("Bottom", (0, -h / 2 - FRAME_EDGE / 2), (w + 2 * FRAME_EDGE, FRAME_EDGE)),
                           ("Left", (-w / 2 - FRAME_EDGE / 2, 0), (FRAME_EDGE, h)),
                           ("Right", (w / 2 + FRAME_EDGE / 2, 0), (FRAME_EDGE, h))):
        sprite(ui(frame, "Edge" + name, (at[0], at[1], 0)), size, [1, 1, 1, 0.9], 11)
    corner = (w / 2 - 110, -h / 2 + 40, -0.1)
    text(frame, "WaterMark_Kor", corner, 30, [1, 1, 1, 0.8], (200, 44), "스토바넬")
    text(frame, "WaterMark_Eng", corner, 30, [1, 1, 1, 0.8], (200, 44), "Stovanel")
    store = (-w / 2 + 110, -h / 2 + 40, -0.1)
    text(frame, "WaterMark_IOS", store, 24, [1, 1, 1, 0.7], (200, 40), "App Store")
    text(frame, "WaterMark_AOS", store, 24, [1, 1, 1, 0.7], (200, 40), "Google Play")
    hints = [text(panel, "Hint0", (0, 560, 0), 30, caption="촬영 버튼을 누르면 월드를 사진으로 찍어요.", localized=True),
             text(panel, "Hint1", (0, 515, 0), 26, GOLD, caption="처음 공유하면 업그레이드 비용을 지원해 드려요.",
                  localized=True)]
    # Where the last photo went, in the hints' place once they are gone.
    saved = ui(panel, "lblSaved", (0, 570, 0), active=False)
    sprite(ui(saved, "Back", (0, 0, 0.1)), (700, 104), [0.1, 0.08, 0.06, 0.7], 11)
    label(saved, "", (680, 100), 24, 12, [1, 1, 1, 1], localized=False)
    captioned_button(panel, "btnTakePicture", (0, -540, 0), (260, 110), "Green", "cmd_PictureMode_TakePicture", "촬영")
    close = captioned_button(panel, "btnClose", (260, -540, 0), (160, 100), "Red", "cmd_PictureMode_Close", "닫기")
    behaviour(close, "UI_Backkey")
    return panel, hints


def flash(root):
    node = ui(root, "Flash", (0, 0, -4), active=False)
    sprite(node, (720, 1280), [1, 1, 1, 1], 300)
    behaviour(node, "TweenAlpha", **{"from": 1.0, "to": 0.0}, duration=0.35, onFinishedTarget=CONTROLLER,
              onFinishedMethod="cmd_PictureMode_TakePicture_Flash_Complete")
    return node


def lower_popups(root):
    for name in ("UI_PopupOK", "UI_PopupYESNO"):
        popup = find(root["children"], name)
        window = find(popup["children"], "Window")
        drop = POPUP_WINDOW_Y - window.get("position", [0, 0, 0])[1]
        # Everything but the dimmed screen moves with the window.
        for part in popup["children"]:
            if part["name"] != "Dim":
                at = part.get("position", [0, 0, 0])
                part["position"] = [at[0], at[1] + drop, at[2]]


def main():
    with open(PATH, encoding="utf-8") as f:
        scene = json.load(f)
    objs = scene["objects"]
    root = find(objs, "UI Root")
    stage_panel(root)
    _, hints = picture_panel(root)
    flash(root)
    lower_popups(root)

    camera = find(objs, "Main Camera")
    # The diorama only: the interface has its own camera.
    behaviour(camera, "Camera", orthographic=True, orthographicSize=10, nearClipPlane=0.1, farClipPlane=200,
              cullingMask=["Default"])
    behaviour(camera, "KescameraMove")
    behaviour(camera, "KesCameraZoom")

    controller = find(objs, CONTROLLER)
    if controller is None:
        controller = {"name": CONTROLLER}
        objs.append(controller)
    behaviour(controller, "KesCameraCapture")
    behaviour(controller, "SceneStage", mp_lblName=f"{STAGE}/lblName", mp_lblCompltes=f"{STAGE}/lblCompltes",
              mp_lblCompletePercent=f"{STAGE}/lblCompletePercent", mp_lblClearReward=f"{STAGE}/lblClearReward",
              mp_lblClearRewardPercent_Ing=f"{STAGE}/lblClearRewardPercent_Ing",
              mp_lblClearRewardPercent=f"{STAGE}/lblClearRewardPercent", mp_MainCamera="Main Camera",
              mp_DefaultUI=STAGE, mp_TakePictureUI=PICTURE, mp_WaterMark_Kor=f"{PICTURE}/Frame/WaterMark_Kor",
              mp_WaterMark_Eng=f"{PICTURE}/Frame/WaterMark_Eng", mp_WaterMark_IOS=f"{PICTURE}/Frame/WaterMark_IOS",
              mp_WaterMark_AOS=f"{PICTURE}/Frame/WaterMark_AOS", mp_TakePictureArea=f"{PICTURE}/Frame",
              mp_TakePictureLabel=[f"{PICTURE}/{h['name']}" for h in hints], mp_UICamera="UI Camera",
              mp_lblSaved=f"{PICTURE}/lblSaved", mp_FlashObject="UI Root/Flash", mp_FlashTweener="UI Root/Flash")

    with open(PATH, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
