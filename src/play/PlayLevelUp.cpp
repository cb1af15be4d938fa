/*
 * Handles the purchase of a weapon level and the labels that describe it. cmd_LevelUp checks that
 * spending is allowed, takes the price, draws the result, fills the result panel, raises the level
 * on success, then shows the panel and saves. The price is spent whether or not the attempt
 * succeeds. calcUpgradeBuff serves both the draw and the percent label, so the player sees the
 * chance that is really used.
 */
#include "play/PlayLevelUp.h"

#include "catalog/WeaponItem.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "play/PlayCompletion.h"
#include "play/PlayGold.h"
#include "play/PlayServices.h"
#include "play/PlayState.h"
#include "play/SpendRules.h"
#include "play/UI_Levelup.h"
#include "ui/ButtonSound.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UI_BackKeyScene.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayLevelUp)

namespace {
constexpr const char* kPanel = "UI_LevelUp";

void setText(SceneObject* holder, const std::string& text) {
  if (Label* label = holder != nullptr ? holder->getComponentInChildren<Label>(true) : nullptr) {
    label->setText(text);
  }
}

// Translates the content itself, so callers pass the untranslated text.
void tell(const std::string& content) {
  if (PopupManager* popup = PopupManager::getInstance()) {
    popup->show(POPUPTYPE::OK, KesLocal::get("레벨업"), KesLocal::get(content), nullptr, "", "");
  }
}
}  // namespace

void PlayLevelUp::fields(FieldVisitor& v) {
  v.ref("mLBL_WeaponInfo", mLBL_WeaponInfo);
  v.ref("mLBL_WeaponPercent", mLBL_WeaponPercent);
  v.ref("mLBL_WeaponPrice", mLBL_WeaponPrice);
}

void PlayLevelUp::registerMethods() { STOVANEL_METHOD(PlayLevelUp, cmd_LevelUp); }

float PlayLevelUp::calcUpgradeBuff(float fValue) {
  const WorldManager* worlds = WorldManager::getInstance();
  const GameData* data = GameData::getInstance();
  // Without an active buff its share is zero; the same goes for the world reward when there is no
  // WorldManager.
  const float buff = data->buffs().hasSuccessUp() ? data->buffs().getSuccessUpPercent() : 0.0f;
  return SpendRules::effectiveChance(fValue, worlds != nullptr ? worlds->getClearRewardPercent() : 0.0f, buff);
}

// An open result panel blocks a further purchase, so a second press cannot pay again while the
// first result is showing.
bool PlayLevelUp::canSpend(const char* resultPanel) const {
  const UIManager* ui = UIManager::getInstance();
  return !part<PlayCompletion>().isNewObjectPending() && part<PlayState>().gameState() == GAMESTATE::NORMAL &&
         (ui == nullptr || !ui->isShow(resultPanel));
}

void PlayLevelUp::cmd_LevelUp() {
  WeaponManager* weapons = WeaponManager::getInstance();
  UIManager* ui = UIManager::getInstance();
  if (!canSpend(kPanel) || weapons == nullptr || ui == nullptr) {
    return;
  }
  WeaponItem* current = weapons->getCurrentWeapon();
  WeaponItem* next = weapons->getNextWeapon();
  // Tested before the price, so at the last level the player is told about the level and not about
  // gold.
  if (current == nullptr || next == nullptr || !current->canLevelUp()) {
    tell("레벨업을 더이상 할 수 없습니다.");
    return;
  }
  GameData* data = GameData::getInstance();
  const std::int64_t price = current->msv_Price.get();
  // Gold equal to the price is enough. Debug upgrades skip both this test and the payment.
  if (data->getGold() < price && !data->flags().isUpgradeDebug()) {
    tell("골드가 부족합니다.");
    return;
  }
  playButtonSound();
  if (!data->flags().isUpgradeDebug()) {
    data->addGold(-price);
  }
  // Redrawn at once, so the label already shows the reduced gold when the result panel opens.
  part<PlayGold>().refreshGold();
  const int draw = Random::range(0, SpendRules::kWeaponDraws);
  // The debug flag wins whatever the draw was.
  const bool success =
      data->flags().isUpgradeDebug() || SpendRules::weaponSucceeds(draw, calcUpgradeBuff(current->msv_Percent.get()));
  SceneObject* panel = ui->getUI(kPanel);
  if (UI_Levelup* show = panel != nullptr ? panel->getComponent<UI_Levelup>() : nullptr) {
    // Filled before addLevel, with the two weapons fetched for this attempt. The price goes along
    // with the result.
    show->set(current->getPrefab(), next->getPrefab(), next->getNameLevel(), next->getExplain(), success, price);
  }
  // A failed attempt leaves the level as it was.
  if (success) {
    weapons->addLevel();
  }
  // Saved before the show: leaving during it keeps the paid, decided attempt.
  ui->showUI(kPanel);
  data->save();
  PlayServices::playEffect("LEVELUP_READY");
  if (UI_BackKeyScene* backKey = UI_BackKeyScene::getInstance()) {
    // The back key is off from here on; this class does not turn it on again.
    backKey->mbln_Enable = false;
  }
}

// cmd_LevelUp does not call this, so the labels keep the old level until it is run.
void PlayLevelUp::levelUpRefresh() {
  WeaponManager* weapons = WeaponManager::getInstance();
  const WeaponItem* current = weapons != nullptr ? weapons->getCurrentWeapon() : nullptr;
  if (current == nullptr) {
    return;
  }
  setText(mLBL_WeaponInfo,
          KesFormat::format(KesLocal::get("LV.{0} 힘 {1}"), weapons->getLevel(), AmountText::amount(current->msv_Attack.get())));
  // At the last level there is no chance or price to show, so both labels give the maximum-level
  // text.
  if (current->canLevelUp()) {
    setText(mLBL_WeaponPercent,
            KesFormat::format(KesLocal::get("{0:f2}% 성공"), calcUpgradeBuff(current->msv_Percent.get())));
    setText(mLBL_WeaponPrice, AmountText::amount(current->msv_Price.get()));
  } else {
    setText(mLBL_WeaponPercent, KesLocal::get("최대 레벨"));
    setText(mLBL_WeaponPrice, KesLocal::get("최대 레벨"));
  }
}
