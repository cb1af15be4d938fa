/*
 * Handles a released back key in a fixed order: the UI manager's back keys first, then the quit
 * popup, another scene or a named method. The first that applies ends the search, so the scene and
 * method names count only while mbln_Exit is false. A disabled handler ignores the key altogether,
 * panels included.
 */
#include "ui/UI_BackKeyScene.h"

#include "core/GameData.h"
#include "platform/Input.h"
#include "ui/UIManager.h"
#include "ui/UI_PopupQuit.h"

thread_local UI_BackKeyScene* UI_BackKeyScene::pInstance = nullptr;

STOVANEL_REGISTER_BEHAVIOUR(UI_BackKeyScene)

void UI_BackKeyScene::fields(FieldVisitor& v) {
  v.field("mbln_Enable", mbln_Enable);
  v.field("mbln_Exit", mbln_Exit);
  v.field("mstr_BackScene", mstr_BackScene);
  v.field("mstr_RunMethod", mstr_RunMethod);
  v.ref("mp_RunTarget", mp_RunTarget);
}

void UI_BackKeyScene::awake() { pInstance = this; }

// Clears the pointer only if it is still this object's, so a successor that already woke keeps its
// place.
void UI_BackKeyScene::onDestroy() {
  if (pInstance == this) {
    pInstance = nullptr;
  }
}

void UI_BackKeyScene::update() {
  // On release, as a phone's back key acts: holding it does nothing yet.
  if (!Input::backKeyUp() || !mbln_Enable) {
    return;
  }
  UIManager* ui = UIManager::getInstance();
  if (ui != nullptr && ui->doBackKey()) {
    return;
  }
  if (mbln_Exit) {
    openQuitPopup();
  } else if (!mstr_BackScene.empty()) {
    Scene::loadScene(mstr_BackScene);
  } else if (!mstr_RunMethod.empty()) {
    invokeMethod(mp_RunTarget, mstr_RunMethod);
  }
}

void UI_BackKeyScene::openQuitPopup() {
  UIManager* ui = UIManager::getInstance();
  if (ui == nullptr) {
    return;
  }
  GameData* data = GameData::getInstance();
  SceneObject* panel = ui->getUI("UI_PopupQUIT");
  UI_PopupQuit* quit = panel != nullptr ? panel->getComponent<UI_PopupQuit>() : nullptr;
  // A player who has rated goes straight to the recommendation. For others, EVALUATION is only a
  // request: set() still checks how far they have played.
  if (data->history().isEvaluation()) {
    if (quit != nullptr) {
      quit->set(QUITMODE::RECOMMENDGAME);
    }
  } else {
    if (quit != nullptr) {
      quit->set(QUITMODE::EVALUATION);
    }
    data->save();
  }
  ui->showUI("UI_PopupQUIT");
}
