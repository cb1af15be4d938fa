#include "GoldRecoveryOffer.h"

#include "core/GameData.h"
#include "play/GoldRecovery.h"
#include "play/UI_LevelUpUpgrade.h"
#include "play/UI_Levelup.h"
#include "services/KesAdManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {
// The shown result panel's offer, its result played out; none without a panel.
GoldRecovery* shownOffer() {
  UIManager* ui = UIManager::getInstance();
  if (ui == nullptr) {
    return nullptr;
  }
  if (ui->isShow("UI_LevelUp")) {
    SceneObject* panel = ui->getUI("UI_LevelUp");
    panel->getComponent<UI_Levelup>()->cmd_Skip();
    return panel->getComponent<GoldRecovery>();
  }
  if (ui->isShow("UI_LevelUpUpgrade")) {
    SceneObject* panel = ui->getUI("UI_LevelUpUpgrade");
    panel->getComponent<UI_LevelUpUpgrade>()->cmd_Skip();
    return panel->getComponent<GoldRecovery>();
  }
  return nullptr;
}

bool offerShown(const GoldRecovery& offer) {
  const SceneObject* button = offer.gameObject()->find("btnReward");
  return button != nullptr && button->activeSelf() && offer.offered() > 0;
}
}  // namespace

bool GoldRecoveryOffer::take(SceneGame&) {
  KesAdManager* ads = KesAdManager::getInstance();
  GameData* data = GameData::getInstance();
  if (mbln_Waiting) {
    if (ads != nullptr && ads->isShow_Rewarded()) {
      return true;
    }
    mbln_Waiting = false;
    // The advert paid if the gold rose; what it paid is the price given back (the rest
    // of the rise is income that came in meanwhile).
    if (data->getGold() > mn_GoldBefore) {
      ++mn_Watched;
      mn_Gold += mn_Refund;
    }
  }
  GoldRecovery* offer = shownOffer();
  if (offer == nullptr) {
    mp_Asked = nullptr;
    return false;
  }
  if (offer == mp_Asked || !offerShown(*offer) || ads == nullptr || !ads->Ready_Rewarded()) {
    return false;
  }
  mp_Asked = offer;
  offer->cmd_GoldReward_Do();
  PopupManager* popup = PopupManager::getInstance();
  if (popup == nullptr || !popup->isShow() || popup->mstr_MessageYES != "goldRewardStart") {
    return false;
  }
  mn_GoldBefore = data->getGold();
  mn_Refund = offer->offered();
  popup->cmd_YES();
  mbln_Waiting = ads->isShow_Rewarded();
  return mbln_Waiting;
}
