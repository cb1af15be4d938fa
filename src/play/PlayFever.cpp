/*
 * Runs fever as a small state machine around mn_FeverMode. Throws outside fever fill the first
 * gauge through addFeverGauge, and a full one enters FEVER_0 by way of feverMode. During fever,
 * feverUpdate throws automatically, feverTimeUpdate counts down to the end, and tap collects level
 * points that lead to the next level. Each change of level goes through startFever, which also
 * refills the time. A pause stops both counters and the gauge drawing.
 */
#include "play/PlayFever.h"

#include "catalog/TutorialManager.h"
#include "platform/Time.h"
#include "platform/Widgets.h"
#include "play/FeverEffectBack.h"
#include "play/PlayAttack.h"
#include "play/PlayServices.h"
#include "play/PlayState.h"
#include "ui/SoundManager.h"
#include "ui/InterfaceWrites.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayFever)

namespace {

constexpr int kGaugeSize = 100;
constexpr int kLevelGaugeSize = 1000;
// Seconds between automatic throws, so about ten a second at a steady frame rate.
constexpr float kFeverThrowSeconds = 0.1f;
constexpr float kFeverPitch = 1.1f;
// The gauge picture is drawn between these fills (empty and full).
constexpr float kGaugeFillBase = 0.079f;
// An empty gauge is drawn at 0.079 and a full one at 0.079 + 0.897 = 0.976; 50 of 100 gives
// 0.5275.
constexpr float kGaugeFillSpan = 0.897f;
// Fever's start flashes at the weapon.
constexpr int kFeverFlashes[] = {3, 2};

void setFill(SceneObject* gauge, float amount) {
  if (Sprite* sprite = gauge != nullptr ? gauge->getComponent<Sprite>() : nullptr) {
    sprite->setFillAmount(amount);
  }
}


void setGlow(SceneObject* glow, bool value) {
  if (FeverEffectBack* back = glow != nullptr ? glow->getComponent<FeverEffectBack>() : nullptr) {
    back->setEnable(value);
  }
}

void setMusicSpeed(float pitch) {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->SpeedBGM(pitch);
  }
}

// The level a fever-level overflow leads to; the top level stays where it is.
FEVERMODE nextFeverLevel(FEVERMODE mode) {
  // FEVER_3 leads to itself, so an overflow at the top still restarts the fever with its full
  // time.
  switch (mode) {
    case FEVERMODE::FEVER_0:
      return FEVERMODE::FEVER_1;
    case FEVERMODE::FEVER_1:
      return FEVERMODE::FEVER_2;
    case FEVERMODE::FEVER_2:
    case FEVERMODE::FEVER_3:
      return FEVERMODE::FEVER_3;
    case FEVERMODE::NORMAL:
      break;
  }
  return FEVERMODE::NORMAL;
}

// Level points a tap earns: fewer the higher the fever.
float tapPoints(FEVERMODE mode) {
  switch (mode) {
    case FEVERMODE::FEVER_0:
      return 35.0f;
    case FEVERMODE::FEVER_1:
      return 30.0f;
    case FEVERMODE::FEVER_2:
      return 25.0f;
    case FEVERMODE::FEVER_3:
      return 20.0f;
    case FEVERMODE::NORMAL:
      break;
  }
  return 0.0f;
}

}  // namespace

void PlayFever::fields(FieldVisitor& v) {
  v.ref("mUI_Fever", mUI_Fever);
  v.ref("mUI_FeverGauge", mUI_FeverGauge);
  v.ref("mUI_FeverUpgradeGauge", mUI_FeverUpgradeGauge);
  v.ref("mUI_FeverEffectBack", mUI_FeverEffectBack);
}

// Sets the values directly instead of going through endFever, so the music speed and the glow are
// left as they are.
void PlayFever::feverReset() {
  mn_FeverMode = FEVERMODE::NORMAL;
  showObject(part<PlayAttack>().weaponEffect(), false);
  showBanner();
  msv_FeverMax.set(kGaugeSize);
  msv_FeverCurrent.set(0.0f);
  msv_FeverUpgrade.set(0.0f);
  msv_FeverUpgradeMax.set(kLevelGaugeSize);
  msv_FeverTime.set(0.0f);
  msv_FeverWeaponTime.set(0.0f);
}

void PlayFever::addFeverGauge() {
  if (isFever()) {
    return;
  }
  // One point a throw plus the upgrade's percent: at 25 a throw adds 1.25, and 80 throws fill the
  // gauge of 100.
  msv_FeverCurrent.add(1.0f + PlayServices::upgradeValue(UPGRADE::FEVERUP) / 100.0f);
  if (msv_FeverCurrent.get() >= static_cast<float>(msv_FeverMax.get())) {
    // Emptied as fever starts, so points over the size are dropped and the next fever needs a
    // whole gauge again.
    msv_FeverCurrent.set(0.0f);
    feverMode(FEVERMODE::FEVER_0);
    if (TutorialManager* tutorials = TutorialManager::getInstance()) {
      tutorials->show(TUTORIAL::FEVER, nullptr, {});
    }
  }
  refreshFeverGauge();
}

void PlayFever::feverMode(FEVERMODE mode) {
  if (mode == FEVERMODE::NORMAL) {
    endFever();
  } else {
    startFever(mode);
  }
}

void PlayFever::startFever(FEVERMODE mode) {
  // Set rather than added: a level-up in mid-fever brings the time back to full and does not stack
  // it on what was left.
  msv_FeverTime.set(PlayServices::upgradeValue(UPGRADE::FEVERTIME));
  mn_FeverMode = mode;
  setMusicSpeed(kFeverPitch);
  PlayServices::playEffect("FEVER");
  // The first automatic throw comes one interval after the start, not in the same frame.
  msv_FeverWeaponTime.set(kFeverThrowSeconds);
  showBanner();
  const PlayAttack& attack = part<PlayAttack>();
  showObject(attack.weaponEffect(), true);
  if (const SceneObject* weapon = attack.weaponMarker()) {
    for (int flash : kFeverFlashes) {
      part<PlayState>().flash(flash, weapon->position());
    }
  }
  setGlow(mUI_FeverEffectBack, true);
}

void PlayFever::endFever() {
  mn_FeverMode = FEVERMODE::NORMAL;
  setMusicSpeed(1.0f);
  showBanner();
  showObject(part<PlayAttack>().weaponEffect(), false);
  setGlow(mUI_FeverEffectBack, false);
  // Level points do not outlive the fever; the next one starts its level gauge from zero.
  msv_FeverUpgrade.set(0.0f);
  setFill(mUI_FeverUpgradeGauge, 0.0f);
}

// The banner depends on the game state, which can change without a call to this class, so it is
// worked out again each frame.
void PlayFever::lateUpdate() { showBanner(); }

void PlayFever::showBanner() {
  showObject(mUI_Fever, isFever() && part<PlayState>().gameState() != GAMESTATE::NEWOBJECT);
}

bool PlayFever::holds() const { return part<PlayState>().isPause(); }

void PlayFever::feverUpdate() {
  // Loading holds back the throws only; feverTimeUpdate does not test for it.
  if (!isFever() || holds() || part<PlayState>().isLoading()) {
    return;
  }
  msv_FeverWeaponTime.add(-Time::deltaTime());
  // One throw per frame at most; the time by which the counter overshot is dropped.
  if (msv_FeverWeaponTime.get() < 0.0f) {
    part<PlayAttack>().attack();
    msv_FeverWeaponTime.set(kFeverThrowSeconds);
  }
}

void PlayFever::feverTimeUpdate() {
  if (!isFever() || holds()) {
    return;
  }
  msv_FeverTime.add(-Time::deltaTime());
  if (msv_FeverTime.get() <= 0.0f) {
    feverMode(FEVERMODE::NORMAL);
  }
}

void PlayFever::refreshFeverGauge() {
  if (holds()) {
    return;
  }
  // One gauge has two uses: outside fever it grows with the throws, in fever it shrinks with the
  // time left.
  if (!isFever()) {
    setFill(mUI_FeverGauge,
            msv_FeverCurrent.get() / static_cast<float>(msv_FeverMax.get()) * kGaugeFillSpan + kGaugeFillBase);
    return;
  }
  setFill(mUI_FeverGauge, msv_FeverTime.get() / PlayServices::upgradeValue(UPGRADE::FEVERTIME) * kGaugeFillSpan +
                              kGaugeFillBase);
  // This picture uses the whole range from 0 to 1, so it needs no base or span.
  setFill(mUI_FeverUpgradeGauge, msv_FeverUpgrade.get() / static_cast<float>(msv_FeverUpgradeMax.get()));
}

void PlayFever::tap() {
  if (isFever()) {
    addFeverUpgrade(tapPoints(mn_FeverMode));
  }
}

void PlayFever::addFeverUpgrade(float fPoint) {
  // With the upgrade at 20, a 35-point tap adds 20 * 35 / 100 + 35 = 42, so the 24th tap (1008)
  // passes 1000.
  msv_FeverUpgrade.add(PlayServices::upgradeValue(UPGRADE::FEVERUP) * fPoint / 100.0f + fPoint);
  // Strictly over the size: reaching it exactly is not enough.
  if (msv_FeverUpgrade.get() > static_cast<float>(msv_FeverUpgradeMax.get())) {
    msv_FeverUpgrade.set(0.0f);
    const FEVERMODE next = nextFeverLevel(mn_FeverMode);
    // NORMAL comes back only when no fever is running; passing it on would run endFever.
    if (next != FEVERMODE::NORMAL) {
      feverMode(next);
    }
  }
}
