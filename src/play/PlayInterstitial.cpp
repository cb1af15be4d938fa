/*
 * Steps a counter with each successful purchase, lets SpendRules decide when an interstitial is
 * due, and refunds the purchase that brings one.
 */
#include "play/PlayInterstitial.h"

#include "core/GameData.h"
#include "core/KesLocal.h"
#include "play/PlayGold.h"
#include "play/PlayServices.h"
#include "play/SpendRules.h"
#include "services/KesAdManager.h"
#include "ui/PopupManager.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayInterstitial)

void PlayInterstitial::start() { msv_WallCounter.set(SpendRules::kWallCounterStart); }

bool PlayInterstitial::showWall() {
  const SpendRules::WallStep step = SpendRules::nextWall(msv_WallCounter.get());
  msv_WallCounter.set(step.counter);
  mn_Shown += step.show ? 1 : 0;
  KesAdManager* ads = KesAdManager::getInstance();
  if (ads != nullptr) {
    if (step.show) {
      ads->Show_Wall();
    } else {
      // Steps without a show call Ready_Wall instead.
      ads->Ready_Wall();
    }
  }
  return step.show;
}

void PlayInterstitial::attemptClosed(bool blnSuccess, std::int64_t price) {
  GameData* data = GameData::getInstance();
  // The order matters: showWall advances the counter, so failures and debug upgrades must be ruled
  // out before it is called. Debug upgrades cost nothing, so there is no gold to give back.
  if (!blnSuccess || data->flags().isUpgradeDebug() || !showWall()) {
    return;
  }
  data->addGold(price);
  if (PopupManager* popup = PopupManager::getInstance()) {
    popup->show(POPUPTYPE::OK, KesLocal::get("축하드립니다."),
                KesLocal::get("무료 업그레이드에 당첨 되었습니다!\n\n사용하신 골드는 모두 환급 되었습니다."), nullptr, "",
                "");
  }
  part<PlayGold>().refreshGold();
  PlayServices::playEffect("STAGECLEAR_JINGLE");
}
