/*
 * Plays the result of an upgrade attempt that was already decided: set stores the outcome and
 * price, builds the icons and starts a timer, and complete reveals success or failure. cmd_Skip
 * brings complete forward, and cmd_Close refreshes the upgrades, hides the panel and reports the
 * attempt. mbln_Prev is true from set until the result appears and keeps it from being shown
 * twice. Effects are tracked by handle so that a skip or a close can remove them.
 */
#include "play/UI_LevelUpUpgrade.h"

#include <string>

#include "catalog/Upgrade.h"
#include "catalog/UpgradeItem.h"
#include "core/KesUtility.h"
#include "platform/Widgets.h"
#include "play/GoldRecovery.h"
#include "play/PlayInterstitial.h"
#include "play/PlayServices.h"
#include "play/PlayUpgrades.h"
#include "play/SceneGame.h"
#include "ui/ButtonSound.h"
#include "ui/UIManager.h"
#include "ui/UI_BackKeyScene.h"
#include "ui/InterfaceWrites.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_LevelUpUpgrade)

namespace {
constexpr float kShowSeconds = 2.5f;
constexpr float kIconScale = 2.0f;
// Drawn above the panel's own pictures.
constexpr int kIconDepth = 400;
// Ten times the show's length, so the shake does not run out before the result appears.
constexpr float kShakeSeconds = 25.0f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr glm::vec3 kPrevEffectAt{0.0f, 0.0f, -100.0f};
constexpr float kPrevEffectScale = 300.0f;
constexpr float kSuccessEffectScale = 300.0f;
constexpr float kFailEffectScale = 1.0f;
// The two sub-weapon kinds show a picture per level.
constexpr int kLastPlainKind = static_cast<int>(UPGRADE::TIMEATTACKPERCENT);


void setCaption(SceneObject* caption, const char* child, const std::string& text) {
  SceneObject* holder = caption != nullptr ? caption->find(child) : nullptr;
  if (Label* label = holder != nullptr ? holder->getComponent<Label>() : nullptr) {
    label->setText(text);
  }
}

// Objects already destroyed may still be listed as children, so they are passed over. A null
// parent or an unmatched name does nothing.
void destroyFirstNamed(SceneObject* parent, const char* name) {
  for (int i = 0; parent != nullptr && i < parent->childCount(); ++i) {
    if (parent->child(i)->name() == name && !parent->child(i)->isDestroyed()) {
      Scene::destroy(parent->child(i));
      return;
    }
  }
}

// Adds to each widget's depth instead of setting it, so the icon's layers keep their order among
// themselves.
void raiseDepth(SceneObject* object, int depth) {
  std::vector<Widget*> widgets;
  object->getComponentsInChildren<Widget>(widgets, true);
  for (Widget* w : widgets) {
    w->depth += depth;
  }
}
}  // namespace

void UI_LevelUpUpgrade::fields(FieldVisitor& v) {
  v.ref("mp_LevelUpSuccessText", mp_LevelUpSuccessText);
  v.ref("mp_LevelUpFailText", mp_LevelUpFailText);
  v.ref("mp_PrevEffect", mp_PrevEffect);
  v.ref("mp_LevelUpSuccessEffect", mp_LevelUpSuccessEffect);
  v.ref("mp_LevelUpFailEffect", mp_LevelUpFailEffect);
  v.ref("mp_Position", mp_Position);
  v.ref("mp_Close", mp_Close);
}

void UI_LevelUpUpgrade::registerMethods() {
  STOVANEL_METHOD(UI_LevelUpUpgrade, complete);
  STOVANEL_METHOD(UI_LevelUpUpgrade, cmd_Skip);
  STOVANEL_METHOD(UI_LevelUpUpgrade, cmd_Close);
}

void UI_LevelUpUpgrade::set(const SceneObject* image, UpgradeItem* item, UpgradeItem* levelup, bool isSuccess,
                            std::int64_t price) {
  mbln_Prev = true;
  msv_Price.set(price);
  // Must come before the new icons are placed, because they take the same names and would be found
  // and destroyed instead.
  clearPrevious();
  mp_UpgradeIcon = placeIcon(image, "ICON");
  // Cleared so that complete cannot reach a picture left from an earlier show; it stays null for
  // the plain kinds.
  mp_UpgradeIconLevelUp = nullptr;
  const UpgradeGroup* group = levelup != nullptr ? levelup->mp_Group : nullptr;
  if (group != nullptr && group->mn_Type > kLastPlainKind) {
    mp_UpgradeIconLevelUp = placeIcon(image, "ICON_LEVELUP");
    if (mp_UpgradeIconLevelUp != nullptr) {
      // The pictures are named from 0: for a next level of 3 only the child named "2" is switched
      // on.
      const std::string level = std::to_string(levelup->getLevel() - 1);
      for (int c = 0; c < mp_UpgradeIconLevelUp->childCount(); ++c) {
        SceneObject* picture = mp_UpgradeIconLevelUp->child(c);
        picture->setActive(picture->name() == level);
      }
      // Waits hidden until complete swaps it with the shaking icon.
      mp_UpgradeIconLevelUp->setActive(false);
    }
  }
  mbln_isSuccess = isSuccess;
  mp_UpgradeItem = item;
  mp_UpgradeItemLevelUp = levelup;
  showObject(mp_LevelUpSuccessText, false);
  showObject(mp_LevelUpFailText, false);
  showObject(mp_Close, false);
  if (mp_UpgradeIcon != nullptr) {
    // The handle is kept so that a success can stop the shake early.
    mp_IconTweener = Tweens::shakePosition(mp_UpgradeIcon, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                           kShakeRandomness, true, true);
  }
  // Fills the still hidden success caption with the current level; a success overwrites it with
  // the next level before showing it.
  setInfo(item);
  addEffect(mp_PrevEffect, kPrevEffectAt, kPrevEffectScale, "PREVEFFECT");
  if (auto* recovery = gameObject()->getComponent<GoldRecovery>()) {
    // Withdraws the offer of an earlier failure before this attempt is shown.
    recovery->goldRewardReset();
  }
  invoke(STOVANEL_METHOD_NAME(UI_LevelUpUpgrade, complete), kShowSeconds);
}

void UI_LevelUpUpgrade::clearPrevious() {
  for (const char* name : {"ICON", "ICON_LEVELUP", "EFFECT"}) {
    destroyFirstNamed(mp_Position, name);
  }
}

SceneObject* UI_LevelUpUpgrade::placeIcon(const SceneObject* image, const char* name) {
  if (image == nullptr || mp_Position == nullptr) {
    return nullptr;
  }
  SceneObject* copy = Scene::instantiate(image, mp_Position);
  copy->setName(name);
  copy->setActive(true);
  copy->setLocalPosition(glm::vec3(0.0f));
  copy->setLocalScale(glm::vec3(kIconScale));
  raiseDepth(copy, kIconDepth);
  return copy;
}

void UI_LevelUpUpgrade::setInfo(const UpgradeItem* item) {
  if (item != nullptr) {
    setCaption(mp_LevelUpSuccessText, "lblName", item->getName());
    setCaption(mp_LevelUpSuccessText, "lblAbility", item->getExplain());
  }
}

void UI_LevelUpUpgrade::addEffect(const SceneObject* original, const glm::vec3& at, float scale, const char* name) {
  if (original == nullptr || mp_Position == nullptr) {
    return;
  }
  SceneObject* effect = Scene::instantiate(original, mp_Position);
  effect->setName(name);
  effect->setLocalPosition(at);
  effect->setLocalScale(glm::vec3(scale));
  KesUtility::ChangeLayer(effect, "UI");
  // A handle, since the scene may free an effect before clearEffects runs; clearEffects skips
  // those that are gone.
  mlst_Effects.push_back(effect->handle());
}

void UI_LevelUpUpgrade::clearEffects() {
  for (const ObjectHandle& effect : mlst_Effects) {
    if (SceneObject* e = effect.get()) {
      Scene::destroy(e);
    }
  }
  mlst_Effects.clear();
}

void UI_LevelUpUpgrade::complete() {
  // The timer and cmd_Skip both lead here, and only the first to arrive shows the result.
  if (!mbln_Prev) {
    return;
  }
  mbln_Prev = false;
  if (mbln_isSuccess) {
    mp_IconTweener.kill();
    setInfo(mp_UpgradeItemLevelUp);
    addEffect(mp_LevelUpSuccessEffect, glm::vec3(0.0f), kSuccessEffectScale, "EFFECT");
    showObject(mp_LevelUpSuccessText, true);
    // Only kinds with a picture per level swap icons; the others keep the one already on show.
    if (mp_UpgradeIconLevelUp != nullptr) {
      showObject(mp_UpgradeIcon, false);
      showObject(mp_UpgradeIconLevelUp, true);
    }
    PlayServices::playEffect("LEVELUP_SUCCESS");
  } else {
    addEffect(mp_LevelUpFailEffect, glm::vec3(0.0f), kFailEffectScale, "EFFECT");
    showObject(mp_LevelUpFailText, true);
    PlayServices::playEffect("LEVELUP_FAIL");
    if (auto* recovery = gameObject()->getComponent<GoldRecovery>()) {
      // The price paid for the failed attempt is what the recovery offer is based on.
      recovery->goldRewardSet(msv_Price.get());
    }
  }
  // Closing becomes possible only now, after either outcome, by the button or the back key.
  showObject(mp_Close, true);
  if (UI_BackKeyScene* backKey = UI_BackKeyScene::getInstance()) {
    backKey->mbln_Enable = true;
  }
}

void UI_LevelUpUpgrade::cmd_Skip() {
  if (!mbln_Prev) {
    return;
  }
  // Without this the timer would stay pending and could end a later show too soon.
  cancelInvoke(STOVANEL_METHOD_NAME(UI_LevelUpUpgrade, complete));
  // Effects go before complete runs, because complete adds the result effect, which would
  // otherwise be removed too.
  clearEffects();
  complete();
}

void UI_LevelUpUpgrade::cmd_Close() {
  playButtonSound();
  SceneGame* game = SceneGame::getInstance();
  if (game != nullptr) {
    // The upgrades are refreshed first and their display after them, so that it is drawn from the
    // new state.
    game->get<PlayUpgrades>().upgradeRefresh();
    game->get<PlayUpgrades>().upgradeUIRefresh();
  }
  clearEffects();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI("UI_LevelUpUpgrade");
  }
  if (game != nullptr) {
    // Comes last, once the panel is hidden, and is told of failures as well as successes.
    game->get<PlayInterstitial>().attemptClosed(mbln_isSuccess, msv_Price.get());
  }
}
