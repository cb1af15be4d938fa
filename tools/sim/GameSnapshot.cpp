/*
 * Collects what is on screen from the running game's managers and turns it into JSON. now() asks
 * each manager only if it exists, so a missing one leaves its fields at their defaults. Names and
 * messages are stored as strings in the snapshot, so toJson() needs nothing from the game.
 */
#include "GameSnapshot.h"

#include "AdvertOffer.h"
#include "engine/Engine.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {
// Indexed by the value of PauseReason, so the order must follow the enum. The assert below catches
// a wrong number of names, not a wrong order.
constexpr const char* kReasonNames[] = {"Popup", "Panel", "NewObjectShow", "TimeAttack", "Advert", "PauseMenu", "AdvertScreen"};
static_assert(std::size(kReasonNames) == static_cast<std::size_t>(PauseReason::Count));

const char* kindName(POPUPTYPE type) {
  switch (type) {
    case POPUPTYPE::OK:
      return "OK";
    case POPUPTYPE::YESNO:
      return "YESNO";
    case POPUPTYPE::ARTEFACT_OK:
      return "ARTEFACT_OK";
  }
  return "?";
}
}  // namespace

GameSnapshot GameSnapshot::now() {
  GameSnapshot s;
  if (Engine::current() == nullptr) {
    return s;  // nothing runs, so nothing is shown
  }
  s.scene = Scene::activeSceneName();
  if (const SceneGame* game = SceneGame::getInstance()) {
    const PlayState& state = game->get<PlayState>();
    for (std::size_t i = 0; i < std::size(kReasonNames); ++i) {
      if (state.isPausedBy(static_cast<PauseReason>(i))) {
        s.pauseReasons.emplace_back(kReasonNames[i]);
      }
    }
  }
  if (const PopupManager* popup = PopupManager::getInstance(); popup != nullptr && popup->isShow()) {
    s.popupShown = true;
    s.popupKind = kindName(popup->m_PopupType);
    s.popupYes = popup->mstr_MessageYES;
    s.popupNo = popup->mstr_MessageNO;
  }
  if (const UIManager* ui = UIManager::getInstance()) {
    for (const SceneObject* panel : ui->mlst_ShowUIs) {
      s.panels.push_back(panel->name());
    }
  }
  s.advertOnScreen = AdvertOffer::advertOnScreen();
  return s;
}

nlohmann::ordered_json GameSnapshot::toJson() const {
  // Stays null when no popup is up, so the "popup" key is present either way.
  nlohmann::ordered_json popup = nullptr;
  if (popupShown) {
    popup = {{"kind", popupKind}, {"yes", popupYes}, {"no", popupNo}};
  }
  return {{"scene", scene},
          {"pause_reasons", pauseReasons},
          {"popup", popup},
          {"panels", panels},
          {"advert_on_screen", advertOnScreen}};
}
