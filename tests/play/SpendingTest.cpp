#include <gtest/gtest.h>

#include <functional>

#include "catalog/WeaponItem.h"
#include "core/KesFormat.h"
#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "play/GoldRecovery.h"
#include "play/PlayInterstitial.h"
#include "play/PlayLevelUp.h"
#include "play/PlayUpgrades.h"
#include "play/SpendRules.h"
#include "play/SubWeapon.h"
#include "play/UI_LevelUpUpgrade.h"
#include "play/UI_Levelup.h"
#include "support/PlaySceneFixture.h"
#include "support/ScriptedAdverts.h"
#include "ui/UIManager.h"

namespace {
struct ChanceCase {
  float base, clearBonus, buff, expected;
};

TEST(SpendRulesTest, ChancesAreRaisedRelativelyAndCappedAfterEachRaise) {
  for (const ChanceCase c : {ChanceCase{50, 20, 100, 100}, ChanceCase{50, 10, 0, 55}, ChanceCase{50, 0, 10, 55},
                             ChanceCase{90, 20, 0, 100}, ChanceCase{0, 50, 100, 0}, ChanceCase{100, 0, 0, 100},
                             ChanceCase{40, 50, 50, 90}}) {
    EXPECT_FLOAT_EQ(SpendRules::effectiveChance(c.base, c.clearBonus, c.buff), c.expected)
        << c.base << " +" << c.clearBonus << "% +" << c.buff << "%";
  }
}

TEST(SpendRulesTest, DrawsResolveTheWeaponToTenThousandthsAndUpgradesToHundredths) {
  // 100 % always succeeds, 0 % never, on every draw.
  for (int draw : {0, 1, SpendRules::kWeaponDraws / 2, SpendRules::kWeaponDraws - 1}) {
    EXPECT_TRUE(SpendRules::weaponSucceeds(draw, 100.0f)) << draw;
    EXPECT_FALSE(SpendRules::weaponSucceeds(draw, 0.0f)) << draw;
  }
  for (int draw : {0, 1, SpendRules::kUpgradeDraws / 2, SpendRules::kUpgradeDraws - 1}) {
    EXPECT_TRUE(SpendRules::upgradeSucceeds(draw, 100.0f)) << draw;
    EXPECT_FALSE(SpendRules::upgradeSucceeds(draw, 0.0f)) << draw;
  }
  // 0.0001 % is one weapon draw in a million; an upgrade's 0.01 % is one in ten thousand.
  EXPECT_TRUE(SpendRules::weaponSucceeds(0, 0.0001f));
  EXPECT_FALSE(SpendRules::weaponSucceeds(1, 0.0001f));
  EXPECT_TRUE(SpendRules::upgradeSucceeds(0, 0.01f));
  EXPECT_FALSE(SpendRules::upgradeSucceeds(1, 0.01f));
}

TEST(SpendRulesTest, TheInterstitialComesOnTheFourthSuccessThenEverySixth) {
  int counter = SpendRules::kWallCounterStart;
  std::vector<int> shown;
  for (int success = 1; success <= 16; ++success) {
    const SpendRules::WallStep step = SpendRules::nextWall(counter);
    counter = step.counter;
    if (step.show) {
      shown.push_back(success);
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{4, 10, 16}));
}

class Spending : public PlayTest {
 protected:
  SceneGame* begin() {
    SceneGame* game = startPlay(0);
    frames(1);
    return game;
  }
  static UIManager& ui() { return *UIManager::getInstance(); }
  static UI_Levelup& levelUpPanel() { return *ui().getUI("UI_LevelUp")->getComponent<UI_Levelup>(); }
  static UI_LevelUpUpgrade& upgradePanel() {
    return *ui().getUI("UI_LevelUpUpgrade")->getComponent<UI_LevelUpUpgrade>();
  }
  static WeaponItem& weapon() { return *WeaponManager::getInstance()->getCurrentWeapon(); }
  static std::string labelText(const char* path) { return Scene::find(path)->getComponent<Label>()->text; }
  // One weapon attempt on a row of `chance` with exactly its price, shown through to its
  // result and closed.
  void levelUpOnce(float chance) {
    weapon().msv_Percent.set(chance);
    GameData::getInstance()->setGold(weapon().msv_Price.get());
    levelUp().cmd_LevelUp();
    levelUpPanel().cmd_Skip();
    levelUpPanel().cmd_Close();
    closePopupIfShown();
  }
  void closePopupIfShown() {
    if (PopupManager::getInstance()->isShow()) {
      closePopup();
    }
  }
  static PlayLevelUp& levelUp() { return SceneGame::getInstance()->get<PlayLevelUp>(); }
  static PlayUpgrades& upgradesPart() { return SceneGame::getInstance()->get<PlayUpgrades>(); }
};
}  // namespace

// Gold exactly equal to the price pays for an attempt; it is paid, decided and saved at
// once, before the show; the panel holds play until it is closed.
TEST_F(Spending, ALevelUpIsPaidDecidedAndSavedBeforeItsShow) {
  begin();
  GameData* data = GameData::getInstance();
  WeaponManager* weapons = WeaponManager::getInstance();
  weapon().msv_Percent.set(100.0f);
  const std::int64_t price = weapon().msv_Price.get();
  data->setGold(price);
  const int level = weapons->getLevel();
  levelUp().cmd_LevelUp();
  EXPECT_EQ(data->getGold(), 0);
  EXPECT_EQ(weapons->getLevel(), level + 1);
  EXPECT_TRUE(ui().isShow("UI_LevelUp"));
  EXPECT_TRUE(state().isPause());
  EXPECT_TRUE(levelUpPanel().isPlaying());

  // What a restart would load: the new level and the lower gold.
  weapons->msv_WeaponLevel.set(0);
  data->setGold(12345);
  ASSERT_TRUE(data->load());
  EXPECT_EQ(weapons->getLevel(), level + 1);
  EXPECT_EQ(data->getGold(), 0);

  frames(160);  // the show ends by itself after 2.5 s
  EXPECT_FALSE(levelUpPanel().isPlaying());
  EXPECT_TRUE(levelUpPanel().nextWeapon()->activeSelf());
  EXPECT_FALSE(levelUpPanel().prevWeapon()->activeSelf());
  levelUpPanel().cmd_Close();
  EXPECT_FALSE(ui().isShow("UI_LevelUp"));
  EXPECT_FALSE(state().isPause());
  EXPECT_EQ(labelText("UI Root/UI_Ingame/LevelUp/WeaponInfo"),
            KesFormat::format("LV.{0} 힘 {1}", level + 1, weapon().msv_Attack.get()));
}

// Each show takes away the last show's models and effects under the level-up camera, and
// only those: the camera's own light stays, so the weapon is lit as the panel means.
TEST_F(Spending, EachShowReplacesTheLastOnesModelsAndKeepsTheCamerasLight) {
  begin();
  SceneObject* camera = Scene::find("UI Root/UI_LevelUp/LevelUpCamera");
  auto live = [&] {
    std::vector<SceneObject*> children;
    for (int i = 0; i < camera->childCount(); ++i) {
      if (!camera->child(i)->isDestroyed()) {
        children.push_back(camera->child(i));
      }
    }
    return children;
  };
  auto lights = [&] {
    int count = 0;
    for (SceneObject* child : live()) {
      count += child->getComponent<Light>() != nullptr ? 1 : 0;
    }
    return count;
  };
  ASSERT_EQ(lights(), 1) << "the scene lights the panel's weapon";

  weapon().msv_Percent.set(100.0f);
  GameData::getInstance()->setGold(weapon().msv_Price.get());
  levelUp().cmd_LevelUp();
  frames(1);
  EXPECT_EQ(lights(), 1) << "the first show";
  const ObjectHandle firstModel(levelUpPanel().prevWeapon());
  levelUpPanel().cmd_Skip();
  levelUpPanel().cmd_Close();
  closePopupIfShown();

  levelUpOnce(0.0f);
  frames(1);
  EXPECT_EQ(lights(), 1) << "a later show";
  EXPECT_FALSE(firstModel) << "the first show's model is gone";
  EXPECT_EQ(live().size(), 3u) << "the light and this show's two models; its effects went with its close";
}

// A gold short of the price, the top weapon, an open panel, a pending show or a state
// other than play: nothing is charged.
TEST_F(Spending, TheButtonDoesNothingWhenAnAttemptCannotBeMade) {
  begin();
  GameData* data = GameData::getInstance();
  WeaponManager* weapons = WeaponManager::getInstance();
  enum class Why { ShortOfGold, TopLevel, PanelOpen, ShowPending, NotPlaying };
  const int top = static_cast<int>(weapons->mlst_Weapons.size()) - 1;
  for (Why why : {Why::ShortOfGold, Why::TopLevel, Why::PanelOpen, Why::ShowPending, Why::NotPlaying}) {
    weapons->msv_WeaponLevel.set(why == Why::TopLevel ? top : 0);
    const int level = weapons->getLevel();
    data->setGold(why == Why::ShortOfGold ? weapon().msv_Price.get() - 1 : weapon().msv_Price.get());
    if (why == Why::PanelOpen) {
      ui().showUI("UI_LevelUp");
    }
    if (why == Why::ShowPending) {
      completion().newObjectGet();
    }
    if (why == Why::NotPlaying) {
      state().setGameState(GAMESTATE::NEWOBJECT);
    }
    const std::int64_t before = data->getGold();
    levelUp().cmd_LevelUp();
    EXPECT_EQ(data->getGold(), before) << static_cast<int>(why);
    EXPECT_EQ(weapons->getLevel(), level) << static_cast<int>(why);
    if (why == Why::ShortOfGold || why == Why::TopLevel) {
      EXPECT_TRUE(PopupManager::getInstance()->isShow()) << "the player is told why";
      closePopup();
    }
    ui().hideUI("UI_LevelUp");
    completion().cancelInvoke();
    state().setGameState(GAMESTATE::NORMAL);
  }
}

// The labels read the next level's chance and price, and "최대 레벨" once the row cannot be
// levelled.
TEST_F(Spending, TheWeaponLabelsShowTheChanceThePriceOrTheTop) {
  begin();
  WeaponManager* weapons = WeaponManager::getInstance();
  weapon().msv_Percent.set(50.0f);
  GameData::getInstance()->buffs().setSuccessUp(100.0f, 30.0f);
  levelUp().levelUpRefresh();
  EXPECT_EQ(labelText("UI Root/UI_Ingame/LevelUp/WeaponPercent"), "100.00% 성공");
  EXPECT_EQ(labelText("UI Root/UI_Ingame/LevelUp/WeaponPrice"), KesFormat::n0(weapon().msv_Price.get()));
  weapons->msv_WeaponLevel.set(static_cast<int>(weapons->mlst_Weapons.size()) - 1);
  levelUp().levelUpRefresh();
  EXPECT_EQ(labelText("UI Root/UI_Ingame/LevelUp/WeaponPercent"), "최대 레벨");
  EXPECT_EQ(labelText("UI Root/UI_Ingame/LevelUp/WeaponPrice"), "최대 레벨");
}

// Weapon and upgrade successes share the counter; failures do not count; the success that
// brings the interstitial is refunded.
TEST_F(Spending, TheFourthSuccessOfEitherKindIsFreeThenEverySixth) {
  begin();
  GameData* data = GameData::getInstance();
  PlayInterstitial& wall = SceneGame::getInstance()->get<PlayInterstitial>();
  levelUpOnce(100.0f);
  levelUpOnce(0.0f);  // a failure: not counted
  levelUpOnce(100.0f);
  EXPECT_EQ(wall.counter(), 1);

  // The third success is an upgrade.
  upgradesPart().cmd_Upgrade_Show();
  setUpgradeValue(UPGRADE::GOLDUP, 0.0f);
  UpgradeItem* item = upgrades->getGroup(UPGRADE::GOLDUP)->getCurrentItem();
  item->msv_Percent.set(100.0f);
  data->setGold(item->msv_Price.get());
  upgradesPart().upgradeButton(static_cast<int>(UPGRADE::GOLDUP));
  upgradePanel().cmd_Skip();
  upgradePanel().cmd_Close();
  EXPECT_EQ(wall.counter(), 0);
  upgradesPart().cmd_Upgrade_Hide();

  // The fourth: paid, then refunded with the congratulation.
  weapon().msv_Percent.set(100.0f);
  const std::int64_t price = weapon().msv_Price.get();
  data->setGold(price);
  levelUp().cmd_LevelUp();
  levelUpPanel().cmd_Skip();
  EXPECT_EQ(data->getGold(), 0);
  levelUpPanel().cmd_Close();
  EXPECT_EQ(data->getGold(), price) << "the free upgrade gave the gold back";
  EXPECT_TRUE(PopupManager::getInstance()->isShow());
  closePopup();
  EXPECT_EQ(wall.counter(), 5);
  for (int i = 0; i < 5; ++i) {
    levelUpOnce(100.0f);
  }
  data->setGold(0);
  weapon().msv_Percent.set(100.0f);
  data->setGold(weapon().msv_Price.get());
  levelUp().cmd_LevelUp();
  levelUpPanel().cmd_Skip();
  levelUpPanel().cmd_Close();
  EXPECT_GT(data->getGold(), 0) << "the tenth success is free again";
}

// After a failure the panel offers the price back; the advert's reward pays it once.
TEST_F(Spending, AFailedAttemptOffersItsGoldBackForAnAdvert) {
  begin();
  GameData* data = GameData::getInstance();
  levelUpOnce(100.0f);
  weapon().msv_Percent.set(0.0f);
  const std::int64_t price = weapon().msv_Price.get();
  data->setGold(price);
  levelUp().cmd_LevelUp();
  levelUpPanel().cmd_Skip();
  SceneObject* offer = ui().getUI("UI_LevelUp")->find("btnReward");
  ASSERT_TRUE(offer->activeSelf());
  EXPECT_EQ(offer->find("lblGold")->getComponent<Label>()->text, KesFormat::n0(price));
  GoldRecovery* recovery = ui().getUI("UI_LevelUp")->getComponent<GoldRecovery>();
  recovery->goldRewardSuccess();
  EXPECT_EQ(data->getGold(), price);
  EXPECT_FALSE(offer->activeSelf()) << "offered once";
  closePopup();
  recovery->goldRewardFail();
  EXPECT_EQ(data->getGold(), price) << "a failed advert pays nothing";
}

// The first level of the first sub weapon switches its launcher on with that level's
// interval, power and model; its row icon moves from "Default" to "0"; owned kinds sit in
// the left column when even, the right when odd.
TEST_F(Spending, BoughtUpgradesShowOnThePlayScreen) {
  begin();
  SubWeapon* first = subWeapons().subWeapon(0);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "not bought yet";
  GameData::getInstance()->flags().setUpgradeDebug(true);
  upgradesPart().cmd_Upgrade_Show();
  upgradesPart().upgradeButton(static_cast<int>(UPGRADE::SUBATTACK_0));
  upgradePanel().cmd_Skip();
  EXPECT_TRUE(upgradePanel().levelUpIcon()->activeSelf());
  upgradePanel().cmd_Close();
  for (UPGRADE kind : {UPGRADE::GOLDUP, UPGRADE::DOUBLE, UPGRADE::FEVERTIME}) {
    upgradesPart().upgradeButton(static_cast<int>(kind));
    upgradePanel().cmd_Skip();
    upgradePanel().cmd_Close();
  }
  GameData::getInstance()->flags().setUpgradeDebug(false);
  const UpgradeItem* level1 = upgrades->getGroup(UPGRADE::SUBATTACK_0)->getCurrentItem();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->mn_Level, 1);
  EXPECT_FLOAT_EQ(first->mf_TimeMax, level1->msv_Value.get());
  EXPECT_EQ(first->mn_AttackPower, level1->msv_Value2.get());
  EXPECT_NE(first->mp_AttackObject, nullptr);
  SceneObject* icon = upgradesPart().row(static_cast<int>(UPGRADE::SUBATTACK_0))->find("Sprite");
  EXPECT_FALSE(icon->find("Default")->activeSelf());
  EXPECT_TRUE(icon->find("0")->activeSelf());
  frames(1);
  EXPECT_EQ(upgradesPart().column(true)->childCount(), 2) << "GOLDUP (0) and FEVERTIME (2)";
  EXPECT_EQ(upgradesPart().column(false)->childCount(), 1) << "DOUBLE (1)";
  EXPECT_EQ(upgradesPart().column(true)->child(0)->find("Label")->getComponent<Label>()->text, "LV.1");
}

// The gold-recovery offer through a phone's advert service: an advert closed early is a
// failure told once and pays nothing; one watched to the end pays the price back once;
// one that never starts is given up, the panel can be closed and nothing is paid.
TEST_F(Spending, GoldRecoveryThroughTheAdvertServicePaysOnlyForAWatchedAdvert) {
  Device::setPlatform(RuntimePlatform::Android);
  ScriptedAdverts& ads = ScriptedAdverts::install();
  begin();
  ads.rewardedLoaded();
  frames(2);
  GameData* data = GameData::getInstance();
  SceneObject* panel = ui().getUI("UI_LevelUp");
  GoldRecovery* recovery = panel->getComponent<GoldRecovery>();
  auto failOnce = [&] {
    weapon().msv_Percent.set(0.0f);
    data->setGold(weapon().msv_Price.get());
    levelUp().cmd_LevelUp();
    levelUpPanel().cmd_Skip();
    recovery->cmd_GoldReward_Do();
    ASSERT_EQ(PopupManager::getInstance()->m_PopupType, POPUPTYPE::YESNO);
    PopupManager::getInstance()->cmd_YES();
  };
  struct Case {
    const char* name;
    std::function<void()> service;
    int framesAfter;
    bool paid;
  };
  const std::vector<Case> cases = {
      {"closed early", [&] { ads.closedEarly(); }, 2, false},
      {"watched to the end", [&] { ads.watchedToTheEnd(); }, 2, true},
      {"never starts", [] {}, 60 * 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int shows = ads.rewardedShows;
    failOnce();
    const std::int64_t price = recovery->offered();
    ASSERT_EQ(ads.rewardedShows, shows + 1);
    c.service();
    frames(c.framesAfter);
    EXPECT_EQ(data->getGold(), c.paid ? price : 0);
    EXPECT_TRUE(PopupManager::getInstance()->isShow()) << "the outcome is told";
    closePopup();
    EXPECT_EQ(panel->find("btnReward")->activeSelf(), !c.paid) << "a failed recovery may be tried again";
    ads.watchedToTheEnd();  // a late answer belongs to no request
    frames(2);
    EXPECT_EQ(data->getGold(), c.paid ? price : 0) << "never paid twice";
    EXPECT_FALSE(UIManager::getInstance()->getUI("UI_Loading")->activeSelf());
    levelUpPanel().cmd_Close();
    EXPECT_FALSE(state().isPause());
    ads.rewardedLoaded();
    frames(2);
  }
}
