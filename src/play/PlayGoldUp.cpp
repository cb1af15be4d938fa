/*
 * Sells a timed gold multiplier for a rewarded advert. The button offers the advert in a popup,
 * whose yes calls powerUpDo by name; that pauses play and asks for the advert, which answers
 * through powerUpSuccess or powerUpFail. Success draws the factor and switches the mode on,
 * goldUpModeUpdate counts it down, and goldUpModeFinish switches it off. The mode's state is
 * mirrored into PlayGold, which does the multiplying, so both must change together.
 */
#include "play/PlayGoldUp.h"

#include <string>

#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "play/FeverEffectBack.h"
#include "play/PlayCompletion.h"
#include "play/PlayGold.h"
#include "play/PlayServices.h"
#include "play/PlayState.h"
#include "play/UI_Gauge.h"
#include "services/KesAdManager.h"
#include "ui/PopupManager.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayGoldUp)

namespace {
constexpr float kModeSeconds = 60.0f;
// The factor is drawn as whole hundreds of percent, 100 to 300.
constexpr int kHundredsMin = 1;
// The draw gives 1, 2 or 3, hence 100, 200 or 300 percent, which PlayGold pays as 2, 3 or 4 coins.
constexpr int kHundredsEnd = 4;  // exclusive

void popup(POPUPTYPE type, const std::string& content, SceneObject* receiver, const std::string& yes) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(type, KesLocal::get("골드 증가 효과"), content, receiver, yes, "");
  }
}

UI_Gauge* gaugeOf(SceneObject* holder) { return holder != nullptr ? holder->getComponent<UI_Gauge>() : nullptr; }

void setBackground(SceneObject* back, bool on) {
  if (FeverEffectBack* glow = back != nullptr ? back->getComponent<FeverEffectBack>() : nullptr) {
    glow->setEnable(on);
  }
}
}  // namespace

void PlayGoldUp::fields(FieldVisitor& v) {
  v.ref("mp_GoldUpMode", mp_GoldUpMode);
  v.ref("mp_GoldUpModeGauge", mp_GoldUpModeGauge);
  v.ref("mUI_GoldEffectBack", mUI_GoldEffectBack);
}

void PlayGoldUp::registerMethods() {
  STOVANEL_METHOD(PlayGoldUp, cmd_PowerUp_Show);
  STOVANEL_METHOD(PlayGoldUp, powerUpDo);
  STOVANEL_METHOD(PlayGoldUp, powerUpSuccess);
  STOVANEL_METHOD(PlayGoldUp, powerUpFail);
}

void PlayGoldUp::start() {
  msv_GoldUpTimeMax.set(kModeSeconds);
  msv_GoldUpTime.set(0.0f);
  msv_GoldUpPercent.set(0);
  // Brings PlayGold and the gauge to the off state; the percent is set first because it is passed
  // along.
  goldUpModeFinish();
}

// The upgrade adds seconds: a value of 15 makes a mode of 75 seconds.
float PlayGoldUp::fullTime() const {
  return msv_GoldUpTimeMax.get() + PlayServices::upgradeValue(UPGRADE::GOLDEFFECTTIME);
}

void PlayGoldUp::cmd_PowerUp_Show() {
  if (part<PlayCompletion>().isNewObjectPending() || part<PlayState>().gameState() != GAMESTATE::NORMAL) {
    return;
  }
  // A running mode cannot be extended or drawn again; the player has to wait for its end.
  if (mbln_GoldUpMode) {
    popup(POPUPTYPE::OK, KesLocal::get("현재 효과가 적용 중 입니다."), nullptr, "");
    return;
  }
  const KesAdManager* ads = KesAdManager::getInstance();
  if (ads != nullptr && ads->Ready_Rewarded()) {
    popup(POPUPTYPE::YESNO,
          KesLocal::get("짧은 광고를 시청하고게임을 설치하면,1분동안 골드 증가 효과를 받습니다.효과는 100%에서 "
                        "300%까지임의로 부여됩니다.광고를 시청하겠습니까?"),
          gameObject(), STOVANEL_METHOD_NAME(PlayGoldUp, powerUpDo));
    return;
  }
  popup(POPUPTYPE::OK, KesLocal::get("광고가 아직 준비 되지 않았습니다."), nullptr, "");
}

void PlayGoldUp::powerUpDo() {
  KesAdManager* ads = KesAdManager::getInstance();
  // An advert already on screen is not asked for twice, and play is not paused for it again.
  if (ads == nullptr || ads->isShow_Rewarded()) {
    return;
  }
  part<PlayState>().pause(PauseReason::Advert);
  // Raised before the request, because an answer may arrive inside Show_Rewarded. The answer
  // lowers it, so the check below does not resume play a second time.
  mbln_AwaitingAdvert = true;
  ads->Show_Rewarded(gameObject(), STOVANEL_METHOD_NAME(PlayGoldUp, powerUpSuccess), STOVANEL_METHOD_NAME(PlayGoldUp, powerUpFail));
  // An advert gone since the offer neither shows nor answers: play is not held for good.
  if (mbln_AwaitingAdvert && !ads->isShow_Rewarded()) {
    mbln_AwaitingAdvert = false;
    part<PlayState>().resume(PauseReason::Advert);
    popup(POPUPTYPE::OK, KesLocal::get("광고가 아직 준비 되지 않았습니다."), nullptr, "");
  }
}

void PlayGoldUp::powerUpSuccess() {
  mbln_AwaitingAdvert = false;
  GameData* data = GameData::getInstance();
  // The advert is counted and saved before play resumes and the mode starts.
  data->addADCount();
  data->save();
  part<PlayState>().resume(PauseReason::Advert);
  ++mn_Bought;
  goldUpModeSet();
}

void PlayGoldUp::powerUpFail() {
  // No reward, but the pause must still be lifted or play would stay held.
  mbln_AwaitingAdvert = false;
  part<PlayState>().resume(PauseReason::Advert);
}

void PlayGoldUp::goldUpModeSet() {
  msv_GoldUpPercent.set(Random::range(kHundredsMin, kHundredsEnd) * 100);
  msv_GoldUpTime.set(fullTime());
  mbln_GoldUpMode = true;
  const int percent = msv_GoldUpPercent.get();
  // Must follow the draw: PlayGold keeps its own copy of the percent and uses it for each payment
  // from here on.
  part<PlayGold>().setGoldUpMode(true, percent);
  // Shown first: a gauge woken by its first showing hides its caption.
  if (mp_GoldUpMode != nullptr) {
    mp_GoldUpMode->setActive(true);
  }
  if (UI_Gauge* gauge = gaugeOf(mp_GoldUpModeGauge)) {
    gauge->setLabel(KesFormat::format(KesLocal::get("골드증가\n{0}%"), percent));
    gauge->setValue(1.0f);
  }
  setBackground(mUI_GoldEffectBack, true);
  if (mUI_GoldEffectBack != nullptr) {
    const std::string shown = "gold_" + std::to_string(percent);
    for (int i = 0; i < mUI_GoldEffectBack->childCount(); ++i) {
      SceneObject* back = mUI_GoldEffectBack->child(i);
      // Exactly the background named for the factor stays visible, such as "gold_200" for 200
      // percent; the others are hidden.
      back->setActive(back->name() == shown);
    }
  }
  PlayServices::playEffect("GOLD_BUFF");
}

void PlayGoldUp::goldUpModeUpdate() {
  const PlayState& state = part<PlayState>();
  // Time counts only while play runs, so a pause or a loading screen costs the player nothing.
  if (!mbln_GoldUpMode || state.isPause() || state.isLoading()) {
    return;
  }
  float left = msv_GoldUpTime.get() - Time::deltaTime();
  if (left < 0.0f) {
    goldUpModeFinish();
    // The overshoot is cut to zero, so neither timeLeft nor the gauge goes negative.
    left = 0.0f;
  }
  msv_GoldUpTime.set(left);
  if (UI_Gauge* gauge = gaugeOf(mp_GoldUpModeGauge)) {
    // Measured against the same sum that goldUpModeSet started from, so the gauge begins at 1 and
    // falls to 0.
    gauge->setValue(left / fullTime());
  }
}

void PlayGoldUp::goldUpModeFinish() {
  // The background only fades out after it faded in (the scene's start finds it clear).
  const bool wasOn = mbln_GoldUpMode;
  mbln_GoldUpMode = false;
  // The old percent does no harm here: with the mode off, coinsPerPayment ignores it and gives 1.
  part<PlayGold>().setGoldUpMode(false, msv_GoldUpPercent.get());
  if (mp_GoldUpMode != nullptr) {
    mp_GoldUpMode->setActive(false);
  }
  if (wasOn) {
    setBackground(mUI_GoldEffectBack, false);
  }
}
