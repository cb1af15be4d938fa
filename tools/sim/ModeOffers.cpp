/*
 * Takes the two play-mode offers, each only when a rewarded advert is ready and no house advert
 * covers the screen. Returning true uses up the bot's turn for that frame, so no spending follows
 * in it.
 */
#include "ModeOffers.h"

#include "play/GoldBonus.h"
#include "play/PlayCompletion.h"
#include "play/PlayGoldUp.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"
#include "services/KesAdManager.h"

namespace {
// An advert is ready and nothing covers the screen (no video would start over it).
bool advertInReach() {
  const KesAdManager* ads = KesAdManager::getInstance();
  return ads != nullptr && ads->Ready_Rewarded() && !AdvertOffer::advertOnScreen();
}
}  // namespace

bool GoldBonusOffer::take(SceneGame&) {
  if (!advertInReach()) {
    return false;
  }
  const SceneObject* panel = Scene::find("UI Root/UI_GoldBonus");
  GoldBonus* offer = panel != nullptr && panel->activeSelf() ? panel->getComponent<GoldBonus>() : nullptr;
  // An inactive panel was already turned into null above, so only a visible one with time left is
  // touched.
  if (offer == nullptr || offer->timeRemain() <= 0.0f) {
    return false;
  }
  offer->cmd_Touch();
  return true;
}

bool GoldUpOffer::take(SceneGame& game) {
  if (!advertInReach()) {
    return false;
  }
  PlayGoldUp& goldUp = game.get<PlayGoldUp>();
  const PlayState& state = game.get<PlayState>();
  // The button is left alone while the mode runs, play is paused or not in its normal state, or a
  // new object is pending.
  if (goldUp.isOn() || state.isPause() || state.gameState() != GAMESTATE::NORMAL ||
      game.get<PlayCompletion>().isNewObjectPending()) {
    return false;
  }
  goldUp.cmd_PowerUp_Show();
  return true;
}
