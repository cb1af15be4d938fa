#include <algorithm>
#include <chrono>
#include <memory>

#include "NetworkSceneFixture.h"
#include "ServerProcess.h"
#include "StandInServer.h"
#include "catalog/WeaponManager.h"
#include "core/ServerEnvelope.h"
#include "play/PlayPause.h"
#include "services/SocialManager.h"
#include "support/PlaySceneFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/UIManager.h"

namespace {

// The pause menu of the shipped play scene against a real stovanel-server, signed in as
// one player.
class PauseServer : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    saved = ServerSettings::current();
    database = "sqlite:" + (assets.dir() / "server.sqlite").string();
    server = std::make_unique<ServerProcess>(database);
    // The address and the signed-in player are in place before play starts, and the pause menu
    // opens last because its buttons need the running scene.
    ServerSettings::current().gameServer = server->url() + "/stovanel/";
    social = &ScriptedSocial::install();
    social->signedInAlready();
    startPlay();
    ui = UIManager::getInstance();
    SceneGame::getInstance()->get<PlayPause>().cmd_Pause_Show();
  }
  void TearDown() override {
    server.reset();
    ServerSettings::current() = saved;
    PlayTest::TearDown();
  }
  // Calls the button directly by its path below "UI Root", without a tap going through the input.
  void click(const std::string& path) { Scene::find("UI Root/" + path)->getComponent<Button>()->click(); }
  bool loading() const { return ui->getUI("UI_Loading")->activeSelf(); }
  // Runs frames (real time passing) until the request in flight has ended.
  void finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loading panel is the only sign of a request in flight. If a click started none, the loop
    // ends at once, which is why some tests check loading() before they call this.
    while (loading() && std::chrono::steady_clock::now() < deadline) {
      frames(1);
    }
    ASSERT_FALSE(loading()) << "the request did not end in time";
  }
  // The OK popup's text, or "" when none is up.
  std::string popup() const {
    SceneObject* ok = PopupManager::getInstance()->mp_PopupOK;
    return ok->activeSelf() ? ok->find("lblContent")->getComponent<Label>()->text : "";
  }
  // The YES/NO popup's text, or "" when none is up.
  std::string question() const {
    SceneObject* asking = PopupManager::getInstance()->mp_PopupYESNO;
    return asking->activeSelf() ? asking->find("lblContent")->getComponent<Label>()->text : "";
  }
  // Backs the game up as it is now, through the pause menu.
  void backUp() {
    click("UI_Pause/btnUserSave");
    finish();
    ASSERT_EQ(popup(), "백업이 완료 되었습니다.");
    closePopup();
  }
  int keptVersions() {
    const auto listed = runAdmin(database, {"backup", "list", social->player});
    // The listing has one header line and then a line for each version, so two line ends mean one
    // kept version.
    return static_cast<int>(std::count(listed.output.begin(), listed.output.end(), '\n')) - 1;
  }

  ServerSettings::Addresses saved;
  std::string database;
  std::unique_ptr<ServerProcess> server;
  ScriptedSocial* social = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(PauseServer, ARestoreBringsBackTheBackedUpGameExactlyAndReturnsToTheTitle) {
  GameData* data = GameData::getInstance();
  // Gold, weapon level, an upgrade and an opened world are set to values that differ from those
  // set after the backup, so a part left out of the restore would show.
  data->setGold(123456);
  WeaponManager::getInstance()->msv_WeaponLevel.set(7);
  upgrades->setLevel(UPGRADE::DOUBLE, 4);
  worlds->getItem(2)->mbln_Open = true;
  // The whole save as text, taken before the backup. Comparing it after the restore also covers
  // what is not checked one by one, such as the play time that is moved on below.
  const std::string backedUp = data->save_string();

  click("UI_Pause/btnUserSave");
  ASSERT_TRUE(loading());
  finish();
  EXPECT_EQ(popup(), "백업이 완료 되었습니다.");
  closePopup();
  EXPECT_EQ(keptVersions(), 1);
  const auto listed = runAdmin(database, {"backup", "list", social->player}).output;
  EXPECT_NE(listed.find("\tgold 123456, "), std::string::npos) << "what an operator reads of it: " << listed;

  // Play goes on and changes everything.
  data->setGold(5);
  WeaponManager::getInstance()->msv_WeaponLevel.set(1);
  upgrades->setLevel(UPGRADE::DOUBLE, 0);
  worlds->getItem(2)->mbln_Open = false;
  data->addPlayTime(30.0f);

  click("UI_Pause/btnUserRestore");
  finish();
  ASSERT_NE(question(), "") << "asked first";
  EXPECT_EQ(data->getGold(), 5) << "nothing replaced before the answer";
  // No frame runs between the answer and the checks, so the restore has to be complete when
  // cmd_YES returns.
  PopupManager::getInstance()->cmd_YES();
  EXPECT_EQ(popup(), "복구가 완료 되었습니다.\n\n확인 버튼을 누르면 초기화면으로 이동합니다.");
  EXPECT_EQ(data->save_string(), backedUp);
  EXPECT_EQ(data->getGold(), 123456);
  EXPECT_EQ(WeaponManager::getInstance()->msv_WeaponLevel.get(), 7);
  EXPECT_EQ(upgrades->getLevel(UPGRADE::DOUBLE), 4);
  EXPECT_TRUE(worlds->getItem(2)->mbln_Open);

  // Kept at once: a fresh record reads the restored game from the store.
  GameData::resetForNewGame();
  // The record is fetched through getInstance() from here on, because `data` was taken before the
  // reset.
  ASSERT_TRUE(GameData::getInstance()->load());
  EXPECT_EQ(GameData::getInstance()->getGold(), 123456);

  // Closing the popup is what leads to the title; the frames let the scene change happen.
  closePopup();
  frames(2);
  EXPECT_EQ(Scene::activeSceneName(), "SceneLobby");
}

TEST_F(PauseServer, TheRestoreQuestionSaysWhatTheBackupHolds) {
  GameData* data = GameData::getInstance();
  data->setGold(1234567);
  // 7510 seconds, which the question shows as 2 hours 5 minutes; the last 10 seconds are dropped.
  data->setPlayTime(2 * 3600.0f + 5 * 60.0f + 10.0f);
  // Levels count from zero here and from one on screen, so 11 is shown as LV.12.
  WeaponManager::getInstance()->msv_WeaponLevel.set(11);
  for (int i = 0; i < worlds->getCount(); ++i) {
    // Worlds 0, 1 and 2 are open, which gives the 3 in the question. Emptying each list of
    // completed objects leaves no finished world until the next loop fills one.
    worlds->getItem(i)->mbln_Open = i < 3;
    worlds->getItem(i)->mlst_Completes.clear();
  }
  // A world counts as finished when its objects are all in the list, so world 1 gets the numbers 0
  // to mn_GoodsMax - 1 and becomes the one finished world in the question.
  for (int object = 0; object < worlds->getItem(1)->mn_GoodsMax; ++object) {
    worlds->getItem(1)->mlst_Completes.push_back(object);
  }
  backUp();
  // The game in play now differs from the backup in gold and finished worlds, so the expected text
  // can only come from the backup.
  data->setGold(9);
  worlds->getItem(1)->mlst_Completes.clear();

  click("UI_Pause/btnUserRestore");
  finish();
  EXPECT_EQ(question(),
            "백업된 게임으로 복구 하시겠습니까?\n\n플레이 2시간 5분\n골드 1,234,567\n무기 LV.12 · 오픈 월드 3 · 완성 "
            "월드 1\n\n지금의 진행은 사라집니다.");
  EXPECT_EQ(PopupManager::getInstance()->mp_PopupYESNO->find("lblTitle")->getComponent<Label>()->text, "데이터복구");
}

TEST_F(PauseServer, NoToTheRestoreQuestionKeepsTheGameInPlayAndWhatIsStored) {
  GameData* data = GameData::getInstance();
  data->setGold(123456);
  backUp();
  data->setGold(5);
  WeaponManager::getInstance()->msv_WeaponLevel.set(3);
  // Stores the game with 5 gold while the server holds 123456. The load at the end can thus tell
  // whether the declined restore touched the store.
  data->save();

  click("UI_Pause/btnUserRestore");
  finish();
  ASSERT_NE(question(), "");
  PopupManager::getInstance()->cmd_NO();
  frames(2);
  EXPECT_EQ(question(), "");
  EXPECT_EQ(popup(), "");
  EXPECT_EQ(data->getGold(), 5);
  EXPECT_EQ(WeaponManager::getInstance()->msv_WeaponLevel.get(), 3);
  EXPECT_EQ(Scene::activeSceneName(), "SceneGame") << "play goes on";
  GameData::resetForNewGame();
  ASSERT_TRUE(GameData::getInstance()->load());
  EXPECT_EQ(GameData::getInstance()->getGold(), 5) << "the stored game is the one in play";
}

TEST_F(PauseServer, ARestoreWithNothingBackedUpFailsAndKeepsThePlay) {
  // The database is fresh and no backup was made, so the server has nothing for this player. The
  // outcome is the failure popup, not the one that offers to send again.
  GameData::getInstance()->setGold(777);
  click("UI_Pause/btnUserRestore");
  finish();
  EXPECT_EQ(popup(), "복구를 실패 하였습니다.");
  EXPECT_EQ(GameData::getInstance()->getGold(), 777);
}

TEST_F(PauseServer, ABackupWhileTheServerIsDownRetriesOnTheBackKeyAndCompletesOnceItIsBack) {
  server->stop();
  click("UI_Pause/btnUserSave");
  finish();
  ASSERT_EQ(popup(), "통신을 실패 했습니다.");
  EXPECT_FALSE(PopupManager::getInstance()->mp_PopupOK->find("btnClose")->activeSelf()) << "no way to give up";
  InputFeed::backKey();
  frames(2);
  // No button was clicked since the failure, so the panel can only be on because the back key
  // repeated the request.
  EXPECT_TRUE(loading()) << "the back key sent the same request again";
  finish();
  ASSERT_EQ(popup(), "통신을 실패 했습니다.");

  server->start();
  // Closing the popup sends the pending backup once more, this time to a running server.
  closePopup();
  finish();
  EXPECT_EQ(popup(), "백업이 완료 되었습니다.");
  EXPECT_TRUE(PopupManager::getInstance()->mp_PopupOK->find("btnClose")->activeSelf())
      << "the next popup has its close mark again";
  closePopup();
  frames(30);
  EXPECT_EQ(popup(), "");
  // The backup was started by the click, the back key and the closed popup, yet only the last
  // attempt reached the server, so one version is kept.
  EXPECT_EQ(keptVersions(), 1);
}

TEST_F(PauseServer, PushIsRegisteredWithTheServerOnlyWithARealPushId) {
  GameData* data = GameData::getInstance();
  // The button flips the setting, so it has to be off for the click to mean a registration.
  data->settings().setPushService(false);
  SocialManager::getInstance()->mstr_PushID = "device-push-id-0001";
  click("UI_Pause/btnPushService");
  ASSERT_TRUE(loading());
  EXPECT_FALSE(data->settings().isPushService()) << "on only once the server has it";
  finish();
  EXPECT_TRUE(data->settings().isPushService());
  const auto counted = runAdmin(database, {"push", "count"});
  EXPECT_NE(counted.output.find("ALL\t-\t1"), std::string::npos) << counted.output;

  Device::setOperatingSystem("Android OS 8.0.0 / API-26");
  // The first click left push on, so it is switched off again. On this system the click must end
  // in a popup, with no request and the setting still off.
  data->settings().setPushService(false);
  click("UI_Pause/btnPushService");
  EXPECT_EQ(popup(), "죄송합니다.알람못켜요(오레오)");
  EXPECT_FALSE(loading());
  EXPECT_FALSE(data->settings().isPushService());
  Device::setOperatingSystem("");
}

TEST_F(PauseServer, PushTurnedOffStaysOffWhenTheServerRefusesTheUnregistration) {
  StandInServer refusing;
  // The refusal is in the sealed RESULT; the HTTP status stays at its default of 200, so this is
  // not a failed connection.
  refusing.answerWith(ServerEnvelope::seal(R"({"RESULT":1,"MESSAGE":"no such device"})"));
  ServerSettings::current().gameServer = refusing.base();
  GameData* data = GameData::getInstance();
  data->settings().setPushService(true);
  SocialManager::getInstance()->mstr_PushID = "device-push-id-0001";
  click("UI_Pause/btnPushService");
  EXPECT_FALSE(loading()) << "nothing waits for the unregistration";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (refusing.received().empty() && std::chrono::steady_clock::now() < deadline) {
    frames(1);
  }
  // Gives the refusal time to be handled; a repeated request would raise the count above one.
  frames(30);
  EXPECT_EQ(refusing.received().size(), 1u);
  EXPECT_FALSE(data->settings().isPushService());
  EXPECT_EQ(popup(), "") << "push failures are silent";
  SceneObject* pushSwitch = ui->getUI("UI_Pause")->find("btnPushService");
  EXPECT_TRUE(pushSwitch->find("img_OFF")->activeSelf());
  // Reads the setting back from the store, to show that off was saved and not just set in memory.
  GameData::resetForNewGame();
  ASSERT_TRUE(GameData::getInstance()->load());
  EXPECT_FALSE(GameData::getInstance()->settings().isPushService());
}

TEST_F(PauseServer, ARestoredTextThatIsNoGameLeavesThePlayAsItWas) {
  StandInServer damaged;
  ServerSettings::current().gameServer = damaged.base();
  GameData::getInstance()->setGold(4242);
  for (const char* stored : {"not Base64 at all", "bm90IGpzb24=", ""}) {
    // The answer itself reports success with RESULT 0, so only the check of the saved text can
    // turn it down.
    damaged.answerWith(ServerEnvelope::seal(std::string(R"({"RESULT":0,"MESSAGE":"","SAVEDATA":")") + stored +
                                            R"("})"));
    click("UI_Pause/btnUserRestore");
    finish();
    EXPECT_EQ(popup(), "복구를 실패 하였습니다.") << stored;
    EXPECT_EQ(GameData::getInstance()->getGold(), 4242) << stored;
    // Clears the popup so that the next round's text cannot be left over from this one.
    closePopup();
  }
}

}  // namespace
