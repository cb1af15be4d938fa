/*
 * Fills the upgrade screen, carries out purchase attempts and shows the owned levels on the play
 * screen. One index runs through everything: row i, the group of UPGRADE value i and the button
 * bound to i belong together, so the rows must be laid out in enum order. A row's button leads to
 * upgradeButton, which charges, draws, saves and hands the outcome to the result panel. It redraws
 * neither the rows nor the play screen; upgradeUIRefresh and upgradeRefresh have to be called for
 * a new level to show.
 */
#include "play/PlayUpgrades.h"

#include <string>

#include "catalog/TutorialManager.h"
#include "catalog/UpgradeItem.h"
#include "catalog/UpgradeManager.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "play/PlayGold.h"
#include "play/PlayLevelUp.h"
#include "play/PlayServices.h"
#include "play/PlaySubWeapons.h"
#include "play/SpendRules.h"
#include "play/SubWeapon.h"
#include "play/UI_LevelUpUpgrade.h"
#include "play/UI_UpgradeButton.h"
#include "ui/ButtonSound.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UI_BackKeyScene.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayUpgrades)

namespace {
constexpr const char* kPanel = "UI_Upgrade";
constexpr const char* kResultPanel = "UI_LevelUpUpgrade";
// Sub weapon k uses the UPGRADE value SUBATTACK_0 + k, so the two kinds must stay next to each
// other in the enum.
constexpr int kSubWeapons = 2;
// The owned-upgrade columns list the kinds up to the sub weapons.
constexpr int kListedKinds = static_cast<int>(UPGRADE::SUBATTACK_0);
constexpr float kOwnedIconScale = 0.6f;
constexpr int kOwnedIconDepth = 2;

// A missing row, child or Label is passed over quietly, so a layout may leave out texts.
void setText(SceneObject* row, const char* child, const std::string& text) {
  SceneObject* holder = row != nullptr ? row->find(child) : nullptr;
  if (Label* label = holder != nullptr ? holder->getComponent<Label>() : nullptr) {
    label->setText(text);
  }
}

// Shows only the child of `icon` named `name`.
void showOnly(SceneObject* icon, const std::string& name) {
  if (icon == nullptr) {
    return;
  }
  // If no child has the name, all of them end up hidden.
  for (int c = 0; c < icon->childCount(); ++c) {
    icon->child(c)->setActive(icon->child(c)->name() == name);
  }
}
}  // namespace

void PlayUpgrades::fields(FieldVisitor& v) {
  v.refs("mlst_Upgrades", mlst_Upgrades);
  v.ref("mPrefab_UpgradeButton", mPrefab_UpgradeButton);
  v.ref("mUI_UpgradesLeft", mUI_UpgradesLeft);
  v.ref("mUI_UpgradesRight", mUI_UpgradesRight);
}

void PlayUpgrades::registerMethods() {
  STOVANEL_METHOD(PlayUpgrades, cmd_Upgrade_Show);
  STOVANEL_METHOD(PlayUpgrades, cmd_Upgrade_Hide);
}

// Gives null for an index outside the list, and a slot inside it may be null as well, so callers
// check the result.
SceneObject* PlayUpgrades::row(int i) const {
  return i >= 0 && i < static_cast<int>(mlst_Upgrades.size()) ? mlst_Upgrades[static_cast<size_t>(i)] : nullptr;
}

void PlayUpgrades::cmd_Upgrade_Show() {
  if (!part<PlayLevelUp>().canSpend(kPanel)) {
    return;
  }
  // The rows are rewritten before the panel is shown, so that it opens with current levels,
  // chances and prices.
  upgradeUIRefresh();
  playButtonSound();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->showUI(kPanel);
  }
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    tutorials->show(TUTORIAL::UPGRADE, nullptr, {});
  }
}

void PlayUpgrades::cmd_Upgrade_Hide() {
  playButtonSound();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI(kPanel);
  }
}

void PlayUpgrades::upgradeUIRefresh() {
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  if (upgrades == nullptr) {
    return;
  }
  // The index is both the row number and the UPGRADE value. Kinds without a row or a group are
  // skipped.
  for (int i = 0; i < upgrades->getCount(); ++i) {
    SceneObject* r = row(i);
    UpgradeGroup* group = upgrades->getGroup(static_cast<UPGRADE>(i));
    if (r == nullptr || group == nullptr) {
      continue;
    }
    const UpgradeItem* item = group->getCurrentItem();
    setText(r, "lblName", group->getName());
    setText(r, "lblExplain", group->getExplain(item));
    // The chance shown goes through calcUpgradeBuff, as the one in upgradeButton does, so a
    // running buff appears in the row and counts in the draw.
    if (item != nullptr && item->canLevelUp()) {
      setText(r, "button/lblPercent",
              KesFormat::format(KesLocal::get("확률 {0:f2}%"), PlayLevelUp::calcUpgradeBuff(item->msv_Percent.get())));
      setText(r, "button/lblPrice", AmountText::amount(item->msv_Price.get()));
    } else {
      setText(r, "button/lblPercent", "MAX");
      setText(r, "button/lblPrice", KesLocal::get("최대 레벨"));
    }
    if (SceneObject* b = r->find("button")) {
      if (Button* button = b->getComponent<Button>()) {
        // The handler keeps `this` and its own copy of i, so it must not be called once this part
        // is gone.
        button->setOnClick([this, i] { upgradeButton(i); });
      }
    }
  }
}

// Money is taken before the draw, so a failed attempt costs the same as a successful one. The
// upgrade debug flag skips the gold check and the charge, and makes every attempt succeed.
void PlayUpgrades::upgradeButton(int i) {
  playButtonSound();
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  UIManager* ui = UIManager::getInstance();
  UpgradeGroup* group = upgrades != nullptr ? upgrades->getGroup(static_cast<UPGRADE>(i)) : nullptr;
  // Both items are fetched before addLevel, so the result panel gets the level the attempt started
  // from and the one it aimed at, even after the group has moved on.
  UpgradeItem* item = group != nullptr ? group->getCurrentItem() : nullptr;
  UpgradeItem* next = group != nullptr ? group->getNextItem() : nullptr;
  // An open result panel blocks a further attempt, so a second press cannot pay again while the
  // first result is showing.
  if (item == nullptr || next == nullptr || !item->canLevelUp() || ui == nullptr || ui->isShow(kResultPanel)) {
    return;
  }
  GameData* data = GameData::getInstance();
  const std::int64_t price = item->msv_Price.get();
  // Gold equal to the price is enough: 100 gold buys at a price of 100 and leaves 0.
  if (data->getGold() < price && !data->flags().isUpgradeDebug()) {
    if (PopupManager* popup = PopupManager::getInstance()) {
      popup->show(POPUPTYPE::OK, KesLocal::get("업그레이드"), KesLocal::get("골드가 부족합니다."), nullptr, "", "");
    }
    return;
  }
  if (!data->flags().isUpgradeDebug()) {
    data->addGold(-price);
  }
  part<PlayGold>().refreshGold();
  const float chance = PlayLevelUp::calcUpgradeBuff(item->msv_Percent.get());
  const int draw = Random::range(0, SpendRules::kUpgradeDraws);
  const bool success = data->flags().isUpgradeDebug() || SpendRules::upgradeSucceeds(draw, chance);
  if (success) {
    group->addLevel();
  }
  SceneObject* panel = ui->getUI(kResultPanel);
  if (auto* show = panel != nullptr ? panel->getComponent<UI_LevelUpUpgrade>() : nullptr) {
    show->set(row(i) != nullptr ? row(i)->find("Sprite") : nullptr, item, next, success, price);
  }
  // Saved before the result shows: leaving during it keeps the paid, decided attempt.
  data->save();
  ui->showUI(kResultPanel);
  PlayServices::playEffect("LEVELUP_READY");
  // The back key is switched off for the result. This method does not switch it on again, so the
  // code that ends the result has to.
  if (UI_BackKeyScene* backKey = UI_BackKeyScene::getInstance()) {
    backKey->mbln_Enable = false;
  }
}

void PlayUpgrades::upgradeRefresh() {
  for (int k = 0; k < kSubWeapons; ++k) {
    refreshSubWeapon(k);
  }
  refreshOwnedIcons();
}

// A sub weapon at level 0 is switched off and its row shows the "Default" icon. From level 1 on it
// is switched on and takes its figures from the group's current item.
void PlayUpgrades::refreshSubWeapon(int k) {
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  const auto kind = static_cast<UPGRADE>(static_cast<int>(UPGRADE::SUBATTACK_0) + k);
  UpgradeGroup* group = upgrades != nullptr ? upgrades->getGroup(kind) : nullptr;
  SceneObject* r = row(static_cast<int>(kind));
  SceneObject* icon = r != nullptr ? r->find("Sprite") : nullptr;
  SubWeapon* sub = part<PlaySubWeapons>().subWeapon(k);
  const int level = group != nullptr ? group->getLevel() : 0;
  if (level <= 0 || sub == nullptr) {
    if (sub != nullptr) {
      sub->gameObject()->setActive(false);
    }
    showOnly(icon, "Default");
    return;
  }
  const UpgradeItem* item = group->getCurrentItem();
  sub->gameObject()->setActive(true);
  // The figures are written before refreshWeapon is called, so it works with the new level. The
  // cast drops any fraction of the power: 12.9 becomes 12.
  sub->mf_TimeMax = item->msv_Value.get();
  sub->mn_AttackPower = static_cast<int>(item->msv_Value2.get());
  sub->mn_Level = level;
  sub->refreshWeapon();
  // Icon children are named from zero, so level 1 shows the child "0" and level 3 the child "2".
  showOnly(icon, std::to_string(level - 1));
}

// Clears both columns and builds them again, so repeated calls do not pile up icons.
void PlayUpgrades::refreshOwnedIcons() {
  for (SceneObject* c : {mUI_UpgradesLeft, mUI_UpgradesRight}) {
    for (int i = 0; c != nullptr && i < c->childCount(); ++i) {
      // Counting up by index relies on a destroyed child staying in the list for now; if it left
      // at once, every second child would be passed over.
      Scene::destroy(c->child(i));
    }
  }
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  if (upgrades == nullptr || mPrefab_UpgradeButton == nullptr) {
    return;
  }
  for (int i = 0; i < kListedKinds; ++i) {
    UpgradeGroup* group = upgrades->getGroup(static_cast<UPGRADE>(i));
    SceneObject* r = row(i);
    SceneObject* icon = r != nullptr ? r->find("Sprite") : nullptr;
    // The side depends on the kind's number, not on how many are owned: kinds 1 and 3 alone both
    // go right and leave the left column empty.
    SceneObject* parent = i % 2 == 1 ? mUI_UpgradesRight : mUI_UpgradesLeft;
    if (group == nullptr || group->getLevel() < 1 || icon == nullptr || parent == nullptr) {
      continue;
    }
    SceneObject* button = Scene::instantiate(mPrefab_UpgradeButton, parent);
    button->setLocalScale(glm::vec3(1.0f));
    // The icon is copied from the upgrade screen's row, so a kind whose row lacks a "Sprite" gets
    // no entry here.
    SceneObject* copy = Scene::instantiate(icon, button);
    copy->setLocalPosition(glm::vec3(0.0f));
    copy->setLocalScale(glm::vec3(kOwnedIconScale));
    if (Widget* widget = Widget::of(copy)) {
      widget->depth = kOwnedIconDepth;
    }
    setText(button, "Label", "LV." + std::to_string(group->getLevel()));
    if (auto* owned = button->getComponent<UI_UpgradeButton>()) {
      owned->mp_Group = group;
    }
  }
  for (SceneObject* c : {mUI_UpgradesLeft, mUI_UpgradesRight}) {
    // The grids are told to arrange themselves only after all entries have been added.
    if (Grid* grid = c != nullptr ? c->getComponent<Grid>() : nullptr) {
      grid->repositionNow = true;
    }
  }
}
