/*
 * Carries a gold offer from its countdown to its payout. setOffer() fills in the amount and time,
 * slideIn() shows the panel, and update() counts down until slideOut() closes it. A tap leads
 * through a yes/no popup to cmd_Start(), and the advert's answer comes back by name to
 * advertWatched() or advertFailed(). mbln_Complete links these steps: once an advert starts, taps
 * are ignored until it fails or a new offer is set.
 */
#include "play/GoldBonus.h"

#include <cmath>

#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "ui/InterfaceWrites.h"
#include "play/PlayGold.h"
#include "play/PlayState.h"
#include "play/PlayTimeAttack.h"
#include "play/SceneGame.h"
#include "services/KesAdManager.h"
#include "ui/ButtonSound.h"
#include "ui/PopupManager.h"

STOVANEL_REGISTER_BEHAVIOUR(GoldBonus)

namespace {
constexpr float kSlideOutSeconds = 1.0f;

void popup(POPUPTYPE type, const std::string& content, SceneObject* receiver, const std::string& yes) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(type, KesLocal::get("보너스 골드"), content, receiver, yes, "");
  }
}

bool playPaused() {
  const SceneGame* game = SceneGame::getInstance();
  return game != nullptr && game->get<PlayState>().isPause();
}
}  // namespace

void GoldBonus::registerMethods() {
  STOVANEL_METHOD(GoldBonus, cmd_Touch);
  STOVANEL_METHOD(GoldBonus, cmd_Start);
  STOVANEL_METHOD(GoldBonus, advertWatched);
  STOVANEL_METHOD(GoldBonus, advertFailed);
  STOVANEL_METHOD(GoldBonus, slidOut);
}

SceneObject* GoldBonus::container() const { return gameObject()->find("Container"); }

void GoldBonus::setOffer(std::int64_t nGoldAmount, int nTime) {
  mlbl_GoldBonus = gameObject()->find("Container/lblGold");
  mlbl_Sec = gameObject()->find("Container/lblSec");
  mbln_Complete = false;
  mf_TimeRemain = static_cast<float>(nTime);
  mn_Gold.set(nGoldAmount);
  setLabelText(mlbl_GoldBonus, AmountText::amount(nGoldAmount));
  setLabelText(mlbl_Sec, KesFormat::format(KesLocal::get("{0}초"), nTime));
  // No running countdown shows -1, so the first update() that counts writes the seconds label.
  mn_ShowTime = -1;
}

void GoldBonus::slideIn() {
  gameObject()->setActive(true);
  if (TweenAnimation* slide = TweenAnimation::on(container())) {
    slide->resetToBeginning();
    slide->playForward();
  }
}

void GoldBonus::update() {
  // Once the time is used up this returns early, so slideOut() is not asked for again each frame.
  // A paused game holds the remaining time.
  if (!(mf_TimeRemain > 0.0f) || playPaused()) {
    return;
  }
  mf_TimeRemain -= Time::deltaTime();
  if (mf_TimeRemain < 0.0f) {
    slideOut();
  }
  // Rounded up, so 2.3 seconds left shows 3. The label is written only when the whole number
  // changes.
  const int seconds = static_cast<int>(std::ceil(mf_TimeRemain));
  if (seconds != mn_ShowTime) {
    showSeconds(seconds);
  }
}

void GoldBonus::showSeconds(int seconds) {
  setLabelText(mlbl_Sec, KesFormat::format(KesLocal::get("{0}초"), seconds));
  mn_ShowTime = seconds;
}

void GoldBonus::slideOut() {
  if (TweenAnimation* slide = TweenAnimation::on(container())) {
    slide->playReverse();
  }
  // The object stays active for kSlideOutSeconds so the reversed slide can be seen before
  // slidOut() hides it.
  invoke(STOVANEL_METHOD_NAME(GoldBonus, slidOut), kSlideOutSeconds);
}

void GoldBonus::slidOut() { gameObject()->setActive(false); }

void GoldBonus::cmd_Touch() {
  if (mbln_Complete) {
    return;
  }
  playButtonSound();
  popup(POPUPTYPE::YESNO,
        KesLocal::get("짧은 동영상 광고를 시청하고 보너스 골드를 획득 하세요.\n\n타임어택 동안 획득한 골드를 한번 더 "
                      "드립니다."),
        gameObject(), STOVANEL_METHOD_NAME(GoldBonus, cmd_Start));
}

void GoldBonus::cmd_Start() {
  KesAdManager* ads = KesAdManager::getInstance();
  if (ads != nullptr && ads->Ready_Rewarded()) {
    // Set before the advert is requested, so that a failure reported during that call still ends
    // with the flag cleared.
    mbln_Complete = true;
    ads->Show_Rewarded(gameObject(), STOVANEL_METHOD_NAME(GoldBonus, advertWatched), STOVANEL_METHOD_NAME(GoldBonus, advertFailed));
    return;
  }
  popup(POPUPTYPE::OK, KesLocal::get("광고가 아직 준비 되지 않았습니다."), nullptr, "");
}

void GoldBonus::advertWatched() {
  GameData* data = GameData::getInstance();
  data->addGold(mn_Gold.get());
  data->addGoldTotal(mn_Gold.get());
  // Saved after both additions, so the stored data holds the new gold and the new total together.
  data->save();
  if (SceneGame* game = SceneGame::getInstance()) {
    game->get<PlayGold>().refreshGold();
    game->get<PlayTimeAttack>().bonusPaid(mn_Gold.get());
  }
  popup(POPUPTYPE::OK,
        KesFormat::format(KesLocal::get("보너스 골드를 획득 했습니다.\n\n{0}골드"), AmountText::amount(mn_Gold.get())),
        nullptr, "");
  if (mf_TimeRemain > 0.0f) {
    slideOut();
    // Zero stops the countdown, so update() does not close the panel a second time.
    mf_TimeRemain = 0.0f;
  }
}

void GoldBonus::advertFailed() {
  mbln_Complete = false;
  popup(POPUPTYPE::OK, KesLocal::get("광고 재생을 실패 했습니다."), nullptr, "");
}
