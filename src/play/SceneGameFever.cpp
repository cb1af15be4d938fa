// Fever: throws fill the fever gauge; a full gauge starts a timed fever of automatic
// throws, and taps during it fill the level gauge that raises the fever and restarts it.
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "play/FeverEffectBack.h"
#include "play/SceneGame.h"
#include "platform/Effects.h"
#include "platform/Time.h"
#include "platform/Widgets.h"
#include "ui/SoundManager.h"

namespace {

// Runs the fever as a small state machine kept in mn_FeverMode. Outside a fever, addFeverGauge
// collects points until cmd_FeverMode starts the first level. During one, updateState calls
// cmd_Fever_Update for the throws and then cmd_refreshFeverGauge, which counts the time down and
// returns to NORMAL. Meanwhile addFeverUpgrade can move to the next level, which refills the time.
constexpr float kFeverThrowSeconds = 0.1f;
constexpr float kFeverPitch = 1.1f;
// The gauge picture is drawn between these fills (empty and full).
constexpr float kGaugeFillBase = 0.079f;
// An empty gauge is drawn at 0.079, a half full one at 0.5 * 0.897 + 0.079 = 0.5275, and a full
// one at 0.976.
constexpr float kGaugeFillSpan = 0.897f;

// Without a manager the bonus is 0, which leaves the plain points unchanged, and a fever gets no
// time, so it ends at the next unpaused refresh.
float upgradeValue(UPGRADE type) {
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  return upgrades != nullptr ? upgrades->getValue(type) : 0.0f;
}

void setFill(SceneObject* gauge, float amount) {
  if (gauge == nullptr) {
    return;
  }
  if (Sprite* sprite = gauge->getComponent<Sprite>()) {
    sprite->setFillAmount(amount);
  }
}

void show(SceneObject* object, bool visible) {
  if (object != nullptr) {
    object->setActive(visible);
  }
}

void setGlow(SceneObject* glow, bool value) {
  if (glow == nullptr) {
    return;
  }
  if (FeverEffectBack* back = glow->getComponent<FeverEffectBack>()) {
    back->setEnable(value);
  }
}

// The level a fever-level overflow leads to; the top level stays where it is.
FEVERMODE nextFeverLevel(FEVERMODE mode) {
  // FEVER_3 leads to itself, so an overflow at the top still restarts the timer. NORMAL leads to
  // NORMAL, which addFeverUpgrade reads as nothing to start.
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

}  // namespace

bool SceneGame::isFever() const { return mn_FeverMode != FEVERMODE::NORMAL; }

void SceneGame::addFeverGauge() {
  if (mn_FeverMode != FEVERMODE::NORMAL) {
    return;
  }
  // An upgrade value of 20 makes each call worth 1.2 points, so a gauge of 100 fills on the 84th
  // call instead of the 100th.
  msv_FeverCurrent.add(1.0f + upgradeValue(UPGRADE::FEVERUP) / 100.0f);
  if (msv_FeverCurrent.get() >= static_cast<float>(msv_FeverMax.get())) {
    // Emptied before the fever starts; points beyond the maximum are dropped and the next gauge
    // begins at zero.
    msv_FeverCurrent.set(0.0f);
    cmd_FeverMode(FEVERMODE::FEVER_0);
    if (TutorialManager* tutorials = TutorialManager::getInstance()) {
      tutorials->show(TUTORIAL::FEVER, nullptr, {});
    }
  }
  cmd_refreshFeverGauge();
}

// All four levels share one start and differ only in the stored mode. Calling this during a fever
// is therefore also how its time is refilled.
void SceneGame::cmd_FeverMode(FEVERMODE mode) {
  SoundManager* sound = SoundManager::getInstance();
  switch (mode) {
    case FEVERMODE::FEVER_0:
    case FEVERMODE::FEVER_1:
    case FEVERMODE::FEVER_2:
    case FEVERMODE::FEVER_3: {
      msv_FeverTime.set(upgradeValue(UPGRADE::FEVERTIME));
      mn_FeverMode = mode;
      if (sound != nullptr) {
        sound->SpeedBGM(kFeverPitch);
        sound->PlayEffect("FEVER", 0.0f);
      }
      // The first automatic throw comes one interval after the start, not at once.
      msv_FeverWeaponTime.set(kFeverThrowSeconds);
      show(mUI_Fever, true);
      show(mp_WeaponEffectPosition, true);
      ScreenFlashEmitter* flashes = mp_TouchFX != nullptr ? mp_TouchFX->getComponent<ScreenFlashEmitter>() : nullptr;
      if (flashes != nullptr && mp_WeaponGauge != nullptr) {
        const glm::vec3 at = mp_WeaponGauge->position();
        flashes->play(3, {at.x, at.y});
        flashes->play(2, {at.x, at.y});
      }
      setGlow(mUI_FeverEffectBack, true);
      break;
    }
    case FEVERMODE::NORMAL:
      mn_FeverMode = FEVERMODE::NORMAL;
      if (sound != nullptr) {
        sound->SpeedBGM(1.0f);
      }
      show(mUI_Fever, false);
      show(mp_WeaponEffectPosition, false);
      setGlow(mUI_FeverEffectBack, false);
      // The level gauge has to be cleared and drawn empty here, because cmd_refreshFeverGauge
      // draws it only during a fever.
      msv_FeverUpgrade.set(0.0f);
      setFill(mUI_FeverUpgradeGauge, 0.0f);
      break;
  }
}

void SceneGame::cmd_Fever_Update() {
  if (mn_FeverMode == FEVERMODE::NORMAL || isPause() ||
      (mp_PauseUI != nullptr && mp_PauseUI->activeSelf())) {
    return;
  }
  msv_FeverWeaponTime.add(-Time::deltaTime());
  // One throw per frame at most; the time by which the counter overshot is dropped.
  if (msv_FeverWeaponTime.get() < 0.0f) {
    cmd_Attack();
    msv_FeverWeaponTime.set(kFeverThrowSeconds);
  }
}

// During a fever this does more than draw: each unpaused call takes one frame off the remaining
// time, so extra calls shorten the fever.
void SceneGame::cmd_refreshFeverGauge() {
  if (isPause()) {
    return;
  }
  if (mn_FeverMode == FEVERMODE::NORMAL) {
    setFill(mUI_FeverGauge, msv_FeverCurrent.get() / static_cast<float>(msv_FeverMax.get()) *
                                kGaugeFillSpan + kGaugeFillBase);
    return;
  }
  msv_FeverTime.add(-Time::deltaTime());
  // Returns before drawing, so a fever that was given no time never reaches the division by that
  // time below.
  if (msv_FeverTime.get() <= 0.0f) {
    cmd_FeverMode(FEVERMODE::NORMAL);
    return;
  }
  setFill(mUI_FeverGauge, msv_FeverTime.get() / upgradeValue(UPGRADE::FEVERTIME) * kGaugeFillSpan +
                              kGaugeFillBase);
  setFill(mUI_FeverUpgradeGauge,
          msv_FeverUpgrade.get() / static_cast<float>(msv_FeverUpgradeMax.get()));
}

void SceneGame::addFeverUpgrade(float fPoint) {
  // With an upgrade value of 20, 10 points count as 20 * 10 / 100 + 10 = 12.
  msv_FeverUpgrade.add(upgradeValue(UPGRADE::FEVERUP) * fPoint / 100.0f + fPoint);
  // Strictly over the size: reaching it exactly is not enough.
  if (msv_FeverUpgrade.get() > static_cast<float>(msv_FeverUpgradeMax.get())) {
    msv_FeverUpgrade.set(0.0f);
    const FEVERMODE next = nextFeverLevel(mn_FeverMode);
    if (next != FEVERMODE::NORMAL) {
      cmd_FeverMode(next);
    }
  }
}
