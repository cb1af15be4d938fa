#!/usr/bin/env python3
"""Lays the recommended game into the quit popup "UI_PopupQUIT" of every scene that has
one: under the recommendation's words, a card with the game's icon, its name and an
install button ("UI_FernwickGame", filled from the cross-promotion list; hidden while
there is no game to recommend). Safe to run again; keeps everything else.
Run from tools/content: python3 lay_out_quit.py"""
import json
import os

from lay_out_play import behaviour, find
from lay_out_spending import ROW, WHITE, art_button, label, picture, sprite, ui

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCENES = ("SceneLobby", "SceneWorld", "SceneStage")
DEPTH = 303
CARD = (520, 170)
ICON = (124, 124)


def recommendation(popup):
    words = find(popup.get("children", []), "lblContent_Recomm")
    words["position"] = [0, 170, -0.2]
    behaviour(words, "Label", size=[540, 80])
    card = ui(words, "UI_FernwickGame", (0, -165, -0.1), active=False)
    sprite(card, CARD, WHITE, DEPTH + 1, collider=True, **ROW)
    behaviour(card, "Button")
    # The placeholder stays until the game's own icon has arrived.
    picture(ui(card, "Image", (-180, 0, -0.1)), "GameIcon", ICON, DEPTH + 2)
    name = ui(card, "lblName", (40, 32, -0.1))
    # The service names its games: any length, shrunk to fit.
    label(name, "", (300, 56), 32, DEPTH + 2, [0.96, 0.93, 0.86, 1], localized=False, alignment="Left",
          shrinkToFit=True)
    install = ui(card, "btnInstall", (110, -34, -0.1))
    art_button(install, (170, 64), "Green", DEPTH + 2)
    label(ui(install, "Label", (0, 0, -0.1)), "설치하기", (170, 64), 28, DEPTH + 3)
    # On the words, which are shown with the popup, since the card is hidden for want of a game.
    behaviour(words, "UI_FernwickGame", mp_Card="UI Root/UI_PopupQUIT/lblContent_Recomm/UI_FernwickGame")
    # The plain question shows alone, in the window closed in around it (UI_PopupQuit):
    # between the header and the buttons moved 100 towards each other.
    find(popup.get("children", []), "lblContent_Nothing")["position"] = [0, 16, -0.2]


def main():
    for scene_name in SCENES:
        path = os.path.join(ROOT, "assets", "scenes", scene_name + ".json")
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        recommendation(find(scene["objects"], "UI Root/UI_PopupQUIT"))
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
