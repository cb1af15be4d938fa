/*
 * Drives the pause menu as a player would, through its buttons, the back key and taps, and checks
 * what is shown, saved and sent. ScriptedSocial stands in for the platform's sign-in, leaderboard
 * and push service: a test triggers a request, lets the script answer it, and runs a frame so that
 * the answer reaches the managers and popups. Opening the menu places a hold on play that closing
 * it takes away. The later tests call SocialManager directly for sign-in and push id results that
 * the menu does not start.
 */
#include "platform/Widgets.h"
#include "play/PlayPause.h"
#include "play/UI_Pause.h"
#include "services/Leaderboards.h"
#include "services/NetworkManager.h"
#include "services/SocialManager.h"
#include "services/UI_Ranking.h"
#include "support/PlaySceneFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/UIManager.h"

namespace {

// The pause menu of the shipped play scene, with a social service the test drives.
class PauseMenu : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // The scripted service goes in before the scene starts, so that the scene finds it already in
    // place. The test keeps a plain pointer to it and does not delete it.
    social = &ScriptedSocial::install();
    startPlay();
    ui = UIManager::getInstance();
  }
  static PlayPause& pause() { return SceneGame::getInstance()->get<PlayPause>(); }
  bool shown(const char* panel) const { return ui->getUI(panel)->activeSelf(); }
  SceneObject* popupOK() const { return PopupManager::getInstance()->mp_PopupOK; }
  SceneObject* popupYESNO() const { return PopupManager::getInstance()->mp_PopupYESNO; }
  static std::string text(SceneObject* panel, const char* label) {
    return panel->find(label)->getComponent<Label>()->text;
  }
  // What a switch of the panel shows: true for "img_ON".
  bool switchOn(const char* button) const {
    // A switch is drawn with two images of which exactly one may be active. Checking that first
    // makes a switch showing both or neither fail, where reading img_ON alone would pass it as on
    // or off.
    SceneObject* b = ui->getUI("UI_Pause")->find(button);
    EXPECT_NE(b->find("img_ON")->activeSelf(), b->find("img_OFF")->activeSelf()) << button;
    return b->find("img_ON")->activeSelf();
  }
  // Takes a path below "UI Root". The object must exist and carry a Button, since neither lookup
  // is checked.
  void click(const std::string& path) { Scene::find("UI Root/" + path)->getComponent<Button>()->click(); }
  // The network manager has a request out (its loading panel covers the screen).
  bool requestOut() const { return shown("UI_Loading"); }

  ScriptedSocial* social = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(PauseMenu, TheBackKeyOfThePlaySceneOpensTheMenuWhenItIsLetGo) {
  // Holds the key down without letting go; the menu must wait for the release further down.
  InputFeed::backKey(true);
  frames(10);
  EXPECT_FALSE(shown("UI_Pause")) << "nothing while the key is held";
  InputFeed::backKey(false);
  frames(1);
  ASSERT_TRUE(shown("UI_Pause"));
  EXPECT_TRUE(state().isPausedBy(PauseReason::PauseMenu));
  // The menu's own close mark takes the next back key.
  InputFeed::backKey();
  frames(2);
  EXPECT_FALSE(shown("UI_Pause"));
  EXPECT_FALSE(state().isPause());
}

TEST_F(PauseMenu, OpensOnlyInNormalPlayAndNotWhileANewObjectIsAboutToShow) {
  // Starts the wait before the new-object show. The command is then called directly, so the
  // refusal must come from the command itself and not from a button that cannot be reached.
  completion().newObjectGet();
  ASSERT_TRUE(completion().isNewObjectPending());
  pause().cmd_Pause_Show();
  EXPECT_FALSE(shown("UI_Pause")) << "during the wait before the show";
  EXPECT_FALSE(state().isPausedBy(PauseReason::PauseMenu));

  for (GAMESTATE other : {GAMESTATE::READY, GAMESTATE::NEWOBJECT, GAMESTATE::TIMEATTACK_RESULT}) {
    state().setGameState(other);
    pause().cmd_Pause_Show();
    EXPECT_FALSE(shown("UI_Pause")) << static_cast<int>(other);
  }
}

TEST_F(PauseMenu, HoldsPlayAndSavesUntilClosed) {
  // The count is compared as a difference, so taps already on the record do not matter.
  const int taps = GameData::getInstance()->getTouchCount();
  click("UI_Ingame/btnPause");
  ASSERT_TRUE(shown("UI_Pause"));
  EXPECT_TRUE(Preferences::store()->hasKey("DATA")) << "opening the menu saves";
  // A corner of the menu's dim, off its buttons.
  InputFeed::tap({40.0f, 1240.0f});
  frames(3);
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), taps) << "no throw while paused";
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
  click("UI_Pause/btnClose");
  EXPECT_FALSE(state().isPause());
  // A tap on the field counts again, which shows that the earlier tap was held back by the pause
  // and not lost by the input feed.
  InputFeed::tap(fieldPoint());
  frames(3);
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), taps + 1);
}

TEST_F(PauseMenu, TheFourSwitchesAreShownSavedAndSurviveARestart) {
  GameData* data = GameData::getInstance();
  // With "NOID" there is no id to register, so the push switch changes the local setting without a
  // network request.
  SocialManager::getInstance()->mstr_PushID = "NOID";
  // Set before the menu opens, because the check right after opening expects the switch to be
  // drawn from it.
  data->settings().setPushService(false);
  pause().cmd_Pause_Show();
  EXPECT_TRUE(switchOn("btnBGM"));
  EXPECT_FALSE(switchOn("btnPushService"));

  click("UI_Pause/btnBGM");
  click("UI_Pause/btnEffect");
  click("UI_Pause/btnQuality");
  click("UI_Pause/btnPushService");
  EXPECT_FALSE(switchOn("btnBGM"));
  EXPECT_FALSE(switchOn("btnEffect"));
  EXPECT_FALSE(switchOn("btnQuality"));
  EXPECT_TRUE(switchOn("btnPushService")) << "no usable push id: switched on here alone";
  EXPECT_FALSE(requestOut()) << "and nothing sent";
  // Turning high quality off also lowers the frame rate target, at once and without a restart.
  EXPECT_EQ(Device::targetFrameRate(), 30);

  // A restart: a fresh record reads what was saved.
  GameData::resetForNewGame();
  // The record in memory was just reset, so the values checked below must come from the store. The
  // push setting was off before the clicks and must come back on.
  ASSERT_TRUE(GameData::getInstance()->load());
  const GameData* again = GameData::getInstance();
  EXPECT_FALSE(again->settings().isBGM());
  EXPECT_FALSE(again->settings().isEffect());
  EXPECT_FALSE(again->settings().isHighQuality());
  EXPECT_TRUE(again->settings().isPushService());
}

TEST_F(PauseMenu, BackupRestoreAndRankingAskToSignInOnAPhoneAndDoNothingOnADesktop) {
  const char* buttons[] = {"UI_Pause/btnUserSave", "UI_Pause/btnUserRestore", "UI_Pause/btnRanking"};
  pause().cmd_Pause_Show();
  // The platform changes while the menu stays open, so the buttons have to look it up when clicked
  // and not when the menu is shown.
  Device::setPlatform(RuntimePlatform::LinuxEditor);
  for (const char* button : buttons) {
    click(button);
    EXPECT_FALSE(PopupManager::getInstance()->isShow()) << button;
    EXPECT_FALSE(requestOut()) << button;
    EXPECT_FALSE(shown("UI_Ranking")) << button;
  }
  Device::setPlatform(RuntimePlatform::Android);
  const struct {
    const char* button;
    const char* header;
    const char* question;
  } phone[] = {
      {"UI_Pause/btnUserSave", "데이터백업",
       "데이터백업은 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"},
      {"UI_Pause/btnUserRestore", "데이터복구",
       "데이터복구는 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"},
      {"UI_Pause/btnRanking", "랭킹", "랭킹은 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"},
  };
  for (const auto& c : phone) {
    click(c.button);
    ASSERT_TRUE(popupYESNO()->activeSelf()) << c.button;
    EXPECT_EQ(text(popupYESNO(), "lblTitle"), c.header);
    EXPECT_EQ(text(popupYESNO(), "lblContent"), c.question);
    // Answering no closes the question, which leaves the popup free for the next button.
    PopupManager::getInstance()->cmd_NO();
    EXPECT_EQ(social->connects, 0) << "no does nothing";
  }
}

TEST_F(PauseMenu, YesSignsInUnderTheSignInOverlayAndTellsHowItWent) {
  pause().cmd_Pause_Show();
  click("UI_Pause/btnUserSave");
  // Yes starts the connection and raises the overlay, which stays until the service answers.
  PopupManager::getInstance()->cmd_YES();
  EXPECT_EQ(social->connects, 1);
  EXPECT_TRUE(shown("UI_Loading_GoogleLogin"));
  social->signIn();
  frames(1);
  EXPECT_FALSE(shown("UI_Loading_GoogleLogin"));
  EXPECT_FALSE(shown("UI_Loading"));
  EXPECT_EQ(text(popupOK(), "lblContent"), "로그인을 성공 했습니다.");
  EXPECT_TRUE(GameData::getInstance()->history().isSocialLogin());
  EXPECT_EQ(SocialManager::getInstance()->getUserID(), "player-7");

  // The result popup is dismissed and the player signed out, so that the restore button has to ask
  // for the sign-in once more.
  PopupManager::getInstance()->cmd_OK();
  social->signOut();
  frames(1);
  EXPECT_EQ(SocialManager::getInstance()->getUserID(), "") << "signed out: no user id";
  click("UI_Pause/btnUserRestore");
  PopupManager::getInstance()->cmd_YES();
  // The refusal takes the overlay away just as success does; the message alone differs.
  social->refuse();
  frames(1);
  EXPECT_FALSE(shown("UI_Loading_GoogleLogin"));
  EXPECT_EQ(text(popupOK(), "lblContent"), "로그인을 실패 했습니다.");
}

TEST_F(PauseMenu, WhileTheSignInIsUnderWayBackupAsksToTryLaterAndSendsNothing) {
  // Starts a sign-in on the service itself, without the menu, and leaves it unanswered for the
  // rest of the test.
  social->connect();
  pause().cmd_Pause_Show();
  click("UI_Pause/btnUserSave");
  ASSERT_TRUE(popupOK()->activeSelf());
  EXPECT_EQ(text(popupOK(), "lblTitle"), "데이터백업");
  EXPECT_EQ(text(popupOK(), "lblContent"), "로그인이 진행 중입니다.\n\n잠시후에 다시 시도해 주세요.");
  EXPECT_FALSE(requestOut());
  // Stricter than looking at the loading panel, which could have come and gone: the work item was
  // never given a page.
  EXPECT_TRUE(NetworkManager::getInstance()->mp_WorkItem.mstr_Page.empty()) << "no request was ever made";
}

TEST_F(PauseMenu, TheRankingSubmitsTheSixScoresAndOpensTheTappedBoard) {
  GameData* data = GameData::getInstance();
  data->setPlayTime(119.5f);
  // Too large for 32 bits, so the total has to stay 64 bits wide from the record to the submitted
  // score and the row's text.
  data->setGoldTotal(12345678901LL);
  data->setBlockBreak(2314);
  // Already signed in, so the ranking button opens the list without asking first.
  social->signedInAlready();
  pause().cmd_Pause_Show();
  click("UI_Pause/btnRanking");
  ASSERT_TRUE(shown("UI_Ranking"));
  ASSERT_EQ(social->scores.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    // Scores are submitted in the order of kBoards, and the rows Rank_Item_3 to Rank_Item_5 below
    // use the same indices.
    EXPECT_EQ(social->scores[i].first, Leaderboards::kBoards[i].id);
    EXPECT_EQ(social->scores[i].second, Leaderboards::valueOf(i, *data));
  }
  EXPECT_EQ(social->scores[3].second, 1) << "119.5 s is one whole minute";
  EXPECT_EQ(social->scores[5].second, 12345678901LL);
  SceneObject* grid = ui->getUI("UI_Ranking")->find("Scroll View/Grid");
  EXPECT_EQ(text(grid->find("Rank_Item_3"), "lblDatas"), "1분");
  EXPECT_EQ(text(grid->find("Rank_Item_4"), "lblDatas"), "2,314개");
  EXPECT_EQ(text(grid->find("Rank_Item_5"), "lblDatas"), "12,345,678,901골드");

  click("UI_Ranking/Scroll View/Grid/Rank_Item_4");
  // Passes the title label instead of a row. It must open nothing, so the list keeps the single
  // board from the click above.
  ui->getUI("UI_Ranking")->getComponent<UI_Ranking>()->rankOpen(ui->getUI("UI_Ranking")->find("lblTitle"));
  EXPECT_EQ(social->shownBoards, std::vector<std::string>{"LB_BLOCKTOTAL"}) << "only a row opens a board";
  click("UI_Ranking/btnClose");
  EXPECT_FALSE(shown("UI_Ranking"));
  EXPECT_TRUE(shown("UI_Pause"));
}

TEST_F(PauseMenu, AnIPhoneThatFailedToSignInPointsToTheSettingsInstead) {
  Device::setPlatform(RuntimePlatform::IPhonePlayer);
  SocialManager* manager = SocialManager::getInstance();
  // The first attempt is accepted and then refused. The second returns false and shows the hint
  // without reaching the service, so the connect count stays at 1.
  ASSERT_TRUE(manager->login(nullptr, "", ""));
  social->refuse();
  frames(1);
  EXPECT_FALSE(manager->login(SceneGame::getInstance()->gameObject(), "socialLoginSuccess",
                              "socialLoginFail"));
  EXPECT_EQ(text(popupOK(), "lblTitle"), "게임센터 로그인");
  EXPECT_FALSE(shown("UI_Loading"));
  EXPECT_EQ(social->connects, 1);
}

TEST_F(PauseMenu, APushIdRefusedByThePlatformBecomesNOID) {
  SocialManager* manager = SocialManager::getInstance();
  // No receiver is named, so the outcome is read from the manager's state and id instead of a
  // callback.
  manager->ready_PushNotification(nullptr, "", "");
  EXPECT_EQ(manager->mn_PushState, PUSHSTATE::REQUEST);
  EXPECT_TRUE(manager->isWorking());
  social->refusePushId();
  frames(1);
  EXPECT_EQ(manager->getPushID(), "NOID");
  EXPECT_EQ(manager->mn_PushState, PUSHSTATE::FAIL);
  // FAIL is not final: another call sends a second request, and the id that arrives replaces
  // "NOID" and moves the state to READY.
  manager->ready_PushNotification(nullptr, "", "");
  EXPECT_EQ(social->pushRequests, 2) << "a refused id is asked for again";
  social->givePushId("device-push-id-0001");
  frames(1);
  EXPECT_EQ(manager->getPushID(), "device-push-id-0001");
  EXPECT_EQ(manager->mn_PushState, PUSHSTATE::READY);
}

}  // namespace
