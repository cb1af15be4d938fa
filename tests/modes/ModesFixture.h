#pragma once
#include <string>

#include "platform/Widgets.h"
#include "play/GoldBonus.h"
#include "play/PlayAutoAttack.h"
#include "play/PlayGoldUp.h"
#include "play/PlayTimeAttack.h"
#include "support/PlaySceneFixture.h"
#include "support/ScriptedAdverts.h"

// Play with every hint seen and the scripted advertising service, which answers only
// when a test says so.
class ModesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ads = &ScriptedAdverts::install();
  }
  static PlayTimeAttack& timeAttack() { return SceneGame::getInstance()->get<PlayTimeAttack>(); }
  static PlayAutoAttack& autoAttack() { return SceneGame::getInstance()->get<PlayAutoAttack>(); }
  static PlayGoldUp& goldUp() { return SceneGame::getInstance()->get<PlayGoldUp>(); }
  static GoldBonus& offer() { return *Scene::find("UI Root/UI_GoldBonus")->getComponent<GoldBonus>(); }
  static std::string text(const char* path) { return Scene::find(path)->getComponent<Label>()->text; }
  static std::string text(const SceneObject* holder) { return holder->getComponent<Label>()->text; }
  // The first live copy of a banner template on the play screen, or none.
  static SceneObject* banner(const char* name) {
    const SceneObject* ingame = Scene::find("UI Root/UI_Ingame");
    for (int i = 0; i < ingame->childCount(); ++i) {
      SceneObject* child = ingame->child(i);
      if (child->name() == name && !child->isDestroyed()) {
        return child;
      }
    }
    return nullptr;
  }
  static bool shown(const char* path) { return Scene::find(path)->activeInHierarchy(); }
  // The popup on screen says `content`.
  static bool says(const std::string& content) {
    const PopupManager* popups = PopupManager::getInstance();
    return popups->isShow() && (text("UI Root/UI_PopupOK/lblContent") == content ||
                                text("UI Root/UI_PopupYESNO/lblContent") == content);
  }
  // A rewarded video is loaded and ready.
  void videoReady() {
    ads->rewardedLoaded();
    frames(1);
  }

  ScriptedAdverts* ads = nullptr;
};
