// Every panel, popup and advert screen that can come up during a time-attack challenge
// stops its countdown while it is open, and the countdown runs on once it has closed.
#include <gtest/gtest.h>

#include <string>

#include "catalog/WeaponItem.h"
#include "play/PlayLevelUp.h"
#include "play/PlayPause.h"
#include "play/PlayUpgrades.h"
#include "play/UI_LevelUpUpgrade.h"
#include "play/UI_Levelup.h"
#include "services/KesAdManager.h"
#include "services/SocialLoginCommands.h"
#include "support/ScriptedSocial.h"
#include "ui/UIManager.h"
#include "ModesFixture.h"

namespace {
constexpr int kBannerFrames = 125;  // a little over the start banner's 2 s
// Longer than the level-up shows' 2.5 s, so a show that ends by itself is inside the hold.
constexpr int kHeldFrames = 180;
constexpr int kRunFrames = 30;

// Answers a popup by opening the next one, as a hint or an advert's result does.
struct NextPopup : BehaviourOf<NextPopup> {
  static constexpr const char* kTypeName = "NextPopup";
  void registerMethods() override {
    registerMethod("cmd_Next", [] { PopupManager::getInstance()->show(POPUPTYPE::OK, "next", "c", nullptr, "", ""); });
  }
};

class TimeAttackHold;
struct Screen {
  const char* name;
  void (*open)(TimeAttackHold&);
  void (*close)(TimeAttackHold&);
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

class TimeAttackHold : public ModesTest, public testing::WithParamInterface<Screen> {
 public:
  static UIManager& ui() { return *UIManager::getInstance(); }
  static UI_Levelup& levelUpPanel() { return *ui().getUI("UI_LevelUp")->getComponent<UI_Levelup>(); }
  static UI_LevelUpUpgrade& upgradePanel() {
    return *ui().getUI("UI_LevelUpUpgrade")->getComponent<UI_LevelUpUpgrade>();
  }
  static PlayUpgrades& upgradesPart() { return SceneGame::getInstance()->get<PlayUpgrades>(); }
  static PlayPause& pauseMenu() { return SceneGame::getInstance()->get<PlayPause>(); }
  static KesAdManager& adverts() { return *KesAdManager::getInstance(); }

  // A weapon attempt of `chance` paid with exactly its price.
  static void levelUp(float chance) {
    WeaponItem* weapon = WeaponManager::getInstance()->getCurrentWeapon();
    weapon->msv_Percent.set(chance);
    GameData::getInstance()->setGold(weapon->msv_Price.get());
    SceneGame::getInstance()->get<PlayLevelUp>().cmd_LevelUp();
  }
  // An upgrade attempt on the gold-up row, sure to succeed, paid with exactly its price.
  void upgrade() {
    upgradesPart().cmd_Upgrade_Show();
    UpgradeItem* item = upgrades->getGroup(UPGRADE::GOLDUP)->getCurrentItem();
    item->msv_Percent.set(100.0f);
    GameData::getInstance()->setGold(item->msv_Price.get());
    upgradesPart().upgradeButton(static_cast<int>(UPGRADE::GOLDUP));
  }
  // The gold-up offer's video, accepted through the play screen's button.
  void goldUpVideo() {
    videoReady();
    tapOn("UI Root/UI_Ingame/btnPowerUp");
    tapOn("UI Root/UI_PopupYESNO/btnYES");
    ASSERT_EQ(ads->rewardedShows, 1);
  }
  void closePopupIfShown() {
    if (PopupManager::getInstance()->isShow()) {
      closePopup();
    }
  }
  using ModesTest::ads;
  using ModesTest::closePopup;
  using ModesTest::frames;
  using ModesTest::says;
  using ModesTest::shown;

  ScriptedSocial* social = nullptr;
};

TEST_P(TimeAttackHold, TheCountdownStandsWhileItIsOpenAndRunsOnceItCloses) {
  social = &ScriptedSocial::install();
  startPlayWithNoSeries(1);
  timeAttack().startSeries();
  frames(kBannerFrames);
  const float running = timeAttack().timeLeft();
  frames(kRunFrames);
  ASSERT_LT(timeAttack().timeLeft(), running) << "the challenge runs before anything opens";

  GetParam().open(*this);
  const float held = timeAttack().timeLeft();
  frames(kHeldFrames);
  EXPECT_FLOAT_EQ(timeAttack().timeLeft(), held) << "while open";
  ASSERT_TRUE(state().isTimeAttack());

  GetParam().close(*this);
  frames(kRunFrames);
  EXPECT_NEAR(timeAttack().timeLeft(), held - kRunFrames / 60.0f, 0.02f) << "after it closed";
}

const Screen kScreens[] = {
    {"LevelUpShowAndResult", [](TimeAttackHold&) { TimeAttackHold::levelUp(100.0f); },
     [](TimeAttackHold&) { TimeAttackHold::levelUpPanel().cmd_Close(); }},
    {"UpgradeList", [](TimeAttackHold&) { TimeAttackHold::upgradesPart().cmd_Upgrade_Show(); },
     [](TimeAttackHold&) { TimeAttackHold::upgradesPart().cmd_Upgrade_Hide(); }},
    {"UpgradeResult", [](TimeAttackHold& t) { t.upgrade(); },
     [](TimeAttackHold&) {
       TimeAttackHold::upgradePanel().cmd_Close();
       TimeAttackHold::upgradesPart().cmd_Upgrade_Hide();
     }},
    {"PauseMenu", [](TimeAttackHold&) { TimeAttackHold::pauseMenu().cmd_Pause_Show(); },
     [](TimeAttackHold&) { TimeAttackHold::pauseMenu().cmd_Pause_Hide(); }},
    {"Popup", [](TimeAttackHold&) { PopupManager::getInstance()->show(POPUPTYPE::OK, "a", "b", nullptr, "", ""); },
     [](TimeAttackHold& t) { t.closePopup(); }},
    {"PopupOpenedByAnotherPopupsAnswer",
     [](TimeAttackHold&) {
       SceneObject* receiver = Scene::create("Receiver");
       receiver->addComponent<NextPopup>();
       PopupManager::getInstance()->show(POPUPTYPE::YESNO, "a", "b", receiver, "cmd_Next", "");
       PopupManager::getInstance()->cmd_YES();
       ASSERT_TRUE(TimeAttackHold::says("c"));
     },
     [](TimeAttackHold& t) { t.closePopup(); }},
    {"GoldUpVideo", [](TimeAttackHold& t) { t.goldUpVideo(); },
     [](TimeAttackHold& t) {
       t.ads->watchedToTheEnd();
       t.frames(1);
       t.closePopupIfShown();
     }},
    {"Interstitial",
     [](TimeAttackHold& t) {
       t.ads->interstitialLoaded = true;
       TimeAttackHold::adverts().Show_Wall();
       ASSERT_EQ(t.ads->interstitialShows, 1);
       // Play hears of it when the service says it opened.
       t.ads->interstitialOpened();
       t.frames(1);
     },
     [](TimeAttackHold& t) { t.ads->interstitialClosed(); }},
    {"SignIn",
     [](TimeAttackHold&) {
       SceneGame::getInstance()->get<SocialLoginCommands>().socialLogin();
       ASSERT_TRUE(TimeAttackHold::shown("UI Root/UI_Loading_GoogleLogin"));
     },
     [](TimeAttackHold& t) {
       t.social->signIn();
       t.frames(1);
       t.closePopup();
     }},
};

INSTANTIATE_TEST_SUITE_P(EveryScreen, TimeAttackHold, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });
}  // namespace
