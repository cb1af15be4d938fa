#!/usr/bin/env python3
"""Dresses every scene in the game's art (assets/art, drawn to Resources/UI/ at build
time): a background camera and picture behind each scene, the lights of
the play field, the popups' nine-slice windows, headers and buttons, and the loading
spinner. Safe to run
again; keeps everything else. Run from the repository root: python3 tools/content/lay_out_art.py"""
import json
import os

from lay_out_play import behaviour, child, find

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes")
BACKGROUNDS = {"SceneLobby": "Title", "SceneWorld": "Map", "SceneStage": "Stage", "SceneGame": "World_00"}
# Far below the interface and the play field, seen only by its own camera.
BACK_AT = [0, -5000, 0]

PANEL = {"picture": "UI/Panel.png", "border": [26, 26, 26, 26], "color": [1, 1, 1, 1]}
HEADER = {"picture": "UI/Header.png", "border": [20, 20, 20, 20], "color": [1, 1, 1, 1]}


def button_art(colour):
    sprite = {"picture": f"UI/Button{colour}.png", "border": [24, 24, 24, 24], "color": [1, 1, 1, 1]}
    button = {"pressedPicture": f"UI/Button{colour}Pressed.png", "disabledPicture": "UI/ButtonDisabled.png"}
    return sprite, button


def top(objects, name, index, **extra):
    for o in objects:
        if o.get("name") == name:
            o.update(extra)
            return o
    o = {"name": name, **extra}
    objects.insert(index, o)
    return o


def dress_button(obj, colour):
    if obj is None:
        return
    sprite, button = button_art(colour)
    behaviour(obj, "Sprite", **sprite)
    behaviour(obj, "Button", **button)


def dress_close(obj):
    """A round close badge in place of the lettered square."""
    if obj is None:
        return
    behaviour(obj, "Sprite", picture="UI/Close.png", color=[1, 1, 1, 1], size=[72, 72])
    obj["children"] = [c for c in obj.get("children", []) if c.get("name") != "Label"]


def dress_popups(objects):
    root = find(objects, "UI Root")
    for popup in root.get("children", []):
        name = popup.get("name", "")
        if not name.startswith("UI_Popup"):
            continue
        kids = popup.get("children", [])
        if find(kids, "Window") is not None:
            behaviour(find(kids, "Window"), "Sprite", **PANEL)
        if find(kids, "Window/Header") is not None:
            behaviour(find(kids, "Window/Header"), "Sprite", **HEADER)
        dress_button(find(kids, "btnOK"), "Gold" if name == "UI_PopupArtefactOK" else "Green")
        dress_button(find(kids, "btnYES"), "Green")
        dress_button(find(kids, "btnNO"), "Red")
        dress_button(find(kids, "btnExit"), "Red")
        dress_button(find(kids, "btnCancel"), "Blue")
        dress_button(find(kids, "lblContent_Eval/btnEval"), "Gold")
        dress_close(find(kids, "btnClose"))
        # Messages of every length between the header and the buttons.
        for text in ("lblTitle", "lblContent"):
            if find(kids, text) is not None:
                behaviour(find(kids, text), "Label", shrinkToFit=True)
        if name in ("UI_PopupOK", "UI_PopupYESNO"):
            find(kids, "lblContent")["position"] = [0, 15, -0.2]
            behaviour(find(kids, "lblContent"), "Label", size=[510, 212])
        if name == "UI_PopupArtefactOK":
            # The reward's picture under the header, its words below it.
            find(kids, "Icon")["position"] = [0, 74, -0.3]
            behaviour(find(kids, "Icon"), "Sprite", size=[80, 80])
            find(kids, "lblContent")["position"] = [0, -30, -0.2]
            behaviour(find(kids, "lblContent"), "Label", size=[510, 120])
    # The rating invitation: its words, the badge of the store it leads to, its button.
    invitation = find(objects, "UI Root/UI_PopupQUIT/lblContent_Eval")
    if invitation is not None:
        invitation["position"] = [0, 130, -0.2]
        behaviour(invitation, "Label", size=[540, 140])
        find(invitation["children"], "btnEval")["position"] = [0, -190, -0.3]
        badge = child(invitation, "StoreBadge", layer="UI", position=[0, -95, -0.3])
        behaviour(badge, "Sprite", picture="UI/Store_Android.png", size=[240, 80], color=[1, 1, 1, 1], depth=304)
        behaviour(badge, "StoreBadge", googlePlayPicture="UI/Store_Android.png", appStorePicture="UI/Store_iOS.png",
                  oneStorePicture="UI/Store_OneStore.png")


def dress_loading(objects):
    spinner = find(objects, "UI Root/UI_Loading/Spinner")
    if spinner is not None:
        behaviour(spinner, "Sprite", picture="UI/Spinner.png", color=[1, 1, 1, 1])


def dress_background(scene_name, objects):
    index = 1 if objects and objects[0].get("name") == "PhysicsSettings" else 0
    camera = top(objects, "Background Camera", index, layer="BACKGROUND", position=[BACK_AT[0], BACK_AT[1], -10])
    behaviour(camera, "Camera", orthographic=True, orthographicSize=640, depth=-1, clearColor=True,
              backgroundColor=[0.08, 0.08, 0.1, 1], cullingMask=["BACKGROUND"], nearClipPlane=0.1, farClipPlane=200)
    back = top(objects, "Background", index + 1, layer="BACKGROUND", position=BACK_AT)
    behaviour(back, "Sprite", size=[720, 1280], picture=f"UI/Background_{BACKGROUNDS[scene_name]}.png", depth=0)
    if scene_name == "SceneGame":
        behaviour(back, "WorldBackground")
    # The scene's own camera now draws over the background instead of clearing it.
    behaviour(find(objects, "Main Camera"), "Camera", clearColor=False)


def dress_play(objects):
    # A warm key light over the thrower's shoulder and a cool fill from the other side,
    # so the object's faces read apart.
    play = find(objects, "Play")
    key = child(play, "KeyLight")
    key["rotation"] = [35, 25, 0]
    behaviour(key, "Light", color=[1, 0.96, 0.88, 1], intensity=0.75, ambient=[0.36, 0.38, 0.46, 1])
    fill = child(play, "FillLight")
    fill["rotation"] = [10, -60, 0]
    behaviour(fill, "Light", color=[0.7, 0.8, 1, 1], intensity=0.3, ambient=[0.36, 0.38, 0.46, 1])
    # Fever lights the whole sky behind the object rather than tinting the screen.
    ui_root = find(objects, "UI Root")
    fever = find(ui_root["children"], "FeverEffectBack")
    fever["layer"] = "BACKGROUND"
    fever["position"] = [BACK_AT[0] - ui_root["position"][0], BACK_AT[1] - ui_root["position"][1], -1]
    behaviour(fever, "Sprite", picture="UI/Background_Fever.png", color=[1, 1, 1, 1], size=[720, 1280], depth=1)


def main():
    for scene_name in BACKGROUNDS:
        path = os.path.join(SCENES, scene_name + ".json")
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        objects = scene["objects"]
        dress_background(scene_name, objects)
        dress_popups(objects)
        dress_loading(objects)
        if scene_name == "SceneGame":
            dress_play(objects)
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
