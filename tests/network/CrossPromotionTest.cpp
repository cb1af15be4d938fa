// The recommended games: the list and the reward of an install, asked of a real
// stovanel-server, shown in the panel "UI_Recommend" and on the quit popup's card, with a
// package check the test controls; and answers a server should never give, from a stand-in.
#include <gmock/gmock.h>
#include <httplib.h>

#include <memory>
#include <set>

#include "NetworkSceneFixture.h"
#include "LossyProxy.h"
#include "ServerProcess.h"
#include "StandInServer.h"
#include "catalog/WorldItem.h"
#include "platform/AppLifecycle.h"
#include "platform/Packages.h"
#include "core/KesText.h"
#include "services/GameListManager.h"
#include "services/UI_FernwickGame.h"
#include "services/UI_Recommend.h"
#include "support/ScriptedSocial.h"
#include "ui/UIManager.h"

namespace {

// Counts the world map's redraws.
class WorldMapDouble : public BehaviourOf<WorldMapDouble> {
 public:
  // The scene text in moreObjects names this type, so the two strings must stay equal.
  static constexpr const char* kTypeName = "WorldMapDouble";
  int refreshes = 0;
  void registerMethods() override {
    // The panel reaches the map through its "mp_WorldMap" reference and this method name, so the
    // double must register the name exactly.
    registerMethod("refresh", [this] { ++refreshes; });
  }
};
// Makes the type known to the scene loader, which creates behaviours from their type names.
STOVANEL_REGISTER_BEHAVIOUR(WorldMapDouble)

// The games the test says are installed; the store pages the game opened.
class FakePackages : public PackageCheck {
 public:
  // Looked up afresh on every check, so a test can "install" a game between two steps, such as
  // while the store popup is open.
  std::set<std::string> installed;
  // Kept in order and with repeats, so that a test can also prove that no further page was opened.
  std::vector<std::string> opened;
  bool isInstalled(const std::string& packageName) override { return installed.count(packageName) != 0; }
  void storePageOpened(const std::string& packageName) override { opened.push_back(packageName); }
};

// CrossPromotionServer adds the games in this order, which gives them rows 0, 1 and 2 in its
// tests.
constexpr const char* kKnives = "com.fernwick.knives";
constexpr const char* kBlocks = "com.fernwick.blocks";
constexpr const char* kRopes = "com.fernwick.ropes";

// Holds what both groups of tests share: the scene with the panel and the quit popup, a signed-in
// player and the controlled package check. Derived fixtures choose which server answers by setting
// promoServer after this SetUp.
class CrossPromotionClient : public NetworkSceneTest {
 protected:
  void SetUp() override {
    auto made = std::make_unique<FakePackages>();
    // The raw pointer is taken before ownership passes to Packages, so that tests can still change
    // the fake. It must not be used once TearDown has replaced the check.
    packages = made.get();
    Packages::install(std::move(made));
    NetworkSceneTest::SetUp();
    Resources::setCacheFolder(assets.dir() / "cache");
    social = &ScriptedSocial::install();
    // The same id that rewardedElsewhere sends, so rewards recorded there belong to this player.
    social->player = "g-1";
    social->signIn();
    frames(1);
    games = GameListManager::getInstance();
    ASSERT_NE(games, nullptr);
    panel = Scene::find("UI Root/UI_Recommend")->getComponent<UI_Recommend>();
  }
  void TearDown() override {
    // The package check and the cache folder are global, so both are reset for the next test.
    Packages::install(nullptr);
    Resources::setCacheFolder({});
    NetworkSceneTest::TearDown();
  }
  std::string moreManagers() const override {
    // The text starts with a comma because it continues a list in the base fixture's scene; the
    // other fragments below do the same.
    return R"(, {"name": "Social", "behaviours": [{"type": "SocialManager"}]},
               {"name": "GameList", "behaviours": [{"type": "GameListManager"}]})";
  }
  std::string morePanels() const override { return R"(, "UI Root/UI_Recommend")"; }
  std::string moreInterface() const override {
    // The template is a sibling of the grid and not its child, so the grid's children are exactly
    // the listed rows. The template's "UI/GameIcon.png" is the placeholder that the icon tests
    // expect to remain after a failed download. The card starts inactive, so that it appears only
    // when there is a game to recommend.
    return R"(, {"name": "UI_Recommend", "active": false, "layer": "UI", "behaviours": [{"type": "Widget"},
                {"type": "UI_Recommend", "mPrefab_Item": "UI Root/UI_Recommend/ItemTemplate",
                 "mUI_Grid": "UI Root/UI_Recommend/Grid", "mp_WorldMap": "WorldMap"}], "children": [
        {"name": "Grid", "layer": "UI", "behaviours": [{"type": "Grid"}]},
        {"name": "ItemTemplate", "active": false, "layer": "UI", "behaviours": [{"type": "Widget"}], "children": [
          {"name": "Image", "layer": "UI", "behaviours": [{"type": "Sprite", "picture": "UI/GameIcon.png"}]},
          {"name": "lblName", "layer": "UI", "behaviours": [{"type": "Label"}]},
          {"name": "lblRecommend", "active": false, "layer": "UI", "behaviours": [{"type": "Label"}]},
          {"name": "button", "layer": "UI", "behaviours": [{"type": "Button"}], "children": [
            {"name": "Label", "layer": "UI", "behaviours": [{"type": "Label"}]}]}
        ]}
      ]},
      {"name": "Quit", "active": false, "layer": "UI", "children": [
        {"name": "lblContent_Recomm", "layer": "UI", "behaviours": [{"type": "Label"},
            {"type": "UI_FernwickGame", "mp_Card": "UI Root/Quit/lblContent_Recomm/UI_FernwickGame"}], "children": [
          {"name": "UI_FernwickGame", "active": false, "layer": "UI", "behaviours": [{"type": "Button"}], "children": [
            {"name": "Image", "layer": "UI", "behaviours": [{"type": "Sprite", "picture": "UI/GameIcon.png"}]},
            {"name": "lblName", "layer": "UI", "behaviours": [{"type": "Label"}]}]}
        ]}
      ]})";
  }
  std::string moreObjects() const override {
    // The object's name must match the panel's "mp_WorldMap" value.
    return R"(, {"name": "WorldMap", "behaviours": [{"type": "WorldMapDouble"}]})";
  }

  // Opens the panel, which asks for the list when it has none yet.
  void openPanel() {
    UIManager::getInstance()->showUI("UI_Recommend");
    frames(1);
    finish();
  }
  SceneObject* row(int index) const { return Scene::find("UI Root/UI_Recommend/Grid")->child(index); }
  // Reads the button of every row in list order. "설치됨" (installed) stands on a rewarded game,
  // "확인하기" (check) on one that is installed but not yet rewarded, and "설치하기" (install) on one that
  // is not installed.
  std::vector<std::string> buttonLabels() const {
    std::vector<std::string> labels;
    const SceneObject* grid = Scene::find("UI Root/UI_Recommend/Grid");
    for (int i = 0; i < grid->childCount(); ++i) {
      labels.push_back(grid->child(i)->find("button/Label")->getComponent<Label>()->text);
    }
    return labels;
  }
  // Presses the row's button and waits for the exchange it may start, so the result can be checked
  // straight afterwards.
  void select(int index) {
    row(index)->find("button")->getComponent<Button>()->click();
    finish();
  }
  GAMELISTITEM_STATE state(int index) const { return games->getTocList(index)->m_State; }
  // The quit popup shown (true) or hidden, and its card while shown; none while hidden.
  SceneObject* showQuit(bool shown) {
    Scene::find("UI Root/Quit")->setActive(shown);
    // One frame lets the card choose its game, or hide itself, before it is examined.
    frames(1);
    SceneObject* card = Scene::find("UI Root/Quit/lblContent_Recomm/UI_FernwickGame");
    return card->activeInHierarchy() ? card : nullptr;
  }
  // Needs a game to recommend, since showQuit gives null when the card is hidden. It leaves the
  // popup open.
  std::string cardName() { return showQuit(true)->find("lblName")->getComponent<Label>()->text; }
  // Stands for the return from the store. It waits as well, because the return can send a reward
  // claim.
  void comeBack() {
    AppLifecycle::notify(AppLifecycle::Event::DidComeToForeground);
    finish();
  }

  FakePackages* packages = nullptr;
  ScriptedSocial* social = nullptr;
  GameListManager* games = nullptr;
  UI_Recommend* panel = nullptr;
};

// Runs the client against a real server process with its own database for each test, so no reward
// carries over from one test to another.
class CrossPromotionServer : public CrossPromotionClient {
 protected:
  void SetUp() override {
    CrossPromotionClient::SetUp();
    database = "sqlite:" + (assets.dir() / "server" / "server.sqlite").string();
    server = std::make_unique<ServerProcess>(database);
    ServerSettings::current().promoServer = server->url() + "/";
    // Only Block Tower is featured. It sits in the middle on purpose of the tests: a card that
    // shows it first has followed the flag and not the list's order.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"game", "add", kKnives, "Knife Hit", knivesIcon()},
             {"game", "add", kBlocks, "Block Tower", blocksIcon(), "--featured"},
             {"game", "add", kRopes, "Rope Cut", ropesIcon()},
         }) {
      // The admin command works on the same database as the server that is already running, and
      // the client has not asked for the list yet.
      ASSERT_EQ(runAdmin(database, arguments).exitCode, 0);
    }
  }
  void TearDown() override {
    // The server keeps its database in the assets folder, so it is stopped before the base fixture
    // is torn down.
    server.reset();
    CrossPromotionClient::TearDown();
  }
  // The server records the player's install of `package` as another device would.
  void rewardedElsewhere(const std::string& package) {
    httplib::Client client("127.0.0.1", server->port());
    const auto answer =
        client.Get("/GetList.php?Type=SetPoint&ID=fernwick&MyPackage=m.fernwick.stovanel&User=g-1&Package=" + package);
    // An ASSERT in a helper leaves only the helper: the test is marked as failed but continues.
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
  }

  std::string knivesIcon() const { return icons.base() + "k.png"; }
  // The port has no listener, so the connection itself fails, whereas ropesIcon gets an answer
  // that is not a picture.
  std::string blocksIcon() const { return "http://127.0.0.1:" + std::to_string(closedPort()) + "/b.png"; }
  std::string ropesIcon() const { return errorPage.base() + "r.png"; }
  std::string picture(int index) const { return row(index)->find("Image")->getComponent<Sprite>()->picture; }

  std::string database;
  std::unique_ptr<ServerProcess> server;
  // Serves a picture; an address where nothing listens; a page that is no picture.
  StandInServer icons;
  StandInServer errorPage;
};

TEST_F(CrossPromotionServer, TheListMarksTheRewardedGamesAndCountsThem) {
  // Recorded before the panel opens, so that the list itself already reports the reward.
  rewardedElsewhere(kKnives);
  openPanel();
  ASSERT_EQ(games->countTocList(), 3);
  EXPECT_EQ(games->getState(), GAMELIST_STATE::WAIT);
  EXPECT_EQ(games->countComplete(), 1);
  // No game is installed on this device, so "설치됨" on the first row comes from the server's record
  // alone.
  EXPECT_EQ(buttonLabels(), (std::vector<std::string>{"설치됨", "설치하기", "설치하기"}));
  EXPECT_EQ(row(1)->find("lblName")->getComponent<Label>()->text, "Block Tower");
  // The recommended mark follows the featured flag and has nothing to do with rewards.
  EXPECT_FALSE(row(0)->find("lblRecommend")->activeSelf());
  EXPECT_TRUE(row(1)->find("lblRecommend")->activeSelf());
  EXPECT_FALSE(popupShown());
  // The world prices read the same count.
  EXPECT_EQ(WorldItem::mp_InstalledGameCount(), 1);
}

TEST_F(CrossPromotionServer, IconsArriveWhileTheFramesRunAndFailuresKeepThePlaceholder) {
  // The eight bytes of the PNG signature followed by plain text. This is accepted and cached, so
  // the check does not depend on a picture that can be decoded.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";
  // Both answers are set before the panel opens, because its rows request their icons as they are
  // built.
  icons.answerWith(png);
  errorPage.answerWith("<html>moved</html>");
  openPanel();
  // The cached file is named after the MD5 of the icon's address, so the same address leads to the
  // same file.
  const std::string cached = "Cache/Icons/" + KesText::getMD5(knivesIcon()) + ".png";
  // The download runs in real time beside the frames, so the wait is limited by the clock and not
  // by a number of frames.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMaxSeconds);
  while (picture(0) != cached && std::chrono::steady_clock::now() < deadline) {
    frames(1);
  }
  // Gives the two failing icons time to do harm: a broken result or an error popup would show by
  // now.
  frames(30);
  EXPECT_EQ(picture(0), cached);
  EXPECT_EQ(Resources::loadBytes(cached), std::vector<unsigned char>(png.begin(), png.end()));
  EXPECT_EQ(picture(1), "UI/GameIcon.png");
  EXPECT_EQ(picture(2), "UI/GameIcon.png");
  EXPECT_FALSE(popupShown());
  // A cached icon is not fetched again.
  panel->refreshData();
  frames(10);
  // The single request is from the first showing; after the refresh the picture comes from the
  // cache.
  EXPECT_EQ(icons.received().size(), 1u);
  EXPECT_EQ(picture(0), cached);
}

TEST_F(CrossPromotionServer, AGameInstalledFromItsStorePageIsRewardedOnceAndTheMapRedrawn) {
  openPanel();
  // Block Tower is not installed, so its button opens the store page and then a popup whose OK
  // checks the install.
  select(1);
  EXPECT_EQ(packages->opened, std::vector<std::string>{kBlocks});
  EXPECT_EQ(popupContent(), KesLocal::get("추천 게임을 설치하고 있습니다.\n설치가 끝나면 확인 버튼을 눌러 주세요."));
  // Back from the store before the install has finished.
  pressOK();
  finish();
  // The text says that the game was not installed. The row stays unrewarded and can be tried
  // again.
  EXPECT_EQ(popupContent(), KesLocal::get("설치가 되지 않았습니다."));
  EXPECT_EQ(state(1), GAMELISTITEM_STATE::NONE);
  pressOK();
  // Again, and this time the game is in when OK is pressed.
  select(1);
  // Added after the button is pressed but before OK, which shows that the package is checked on OK
  // and not when the store opens.
  packages->installed.insert(kBlocks);
  pressOK();
  finish();
  EXPECT_EQ(popupContent(), KesLocal::get("설치를 완료 했습니다."));
  EXPECT_EQ(state(1), GAMELISTITEM_STATE::REWARDED);
  EXPECT_EQ(games->countComplete(), 1);
  EXPECT_EQ(buttonLabels(), (std::vector<std::string>{"설치하기", "설치됨", "설치하기"}));
  pressOK();
  // The server remembers it: a rewarded game asks nothing more.
  const std::size_t opened = packages->opened.size();
  select(1);
  EXPECT_FALSE(popupShown());
  // The number of store visits is compared with the one before the click, since the earlier
  // attempts opened pages too.
  EXPECT_EQ(packages->opened.size(), opened);

  panel->cmd_Close();
  frames(1);
  EXPECT_FALSE(Scene::find("UI Root/UI_Recommend")->activeSelf());
  // One redraw for the whole visit, although the reward was won while the panel was still open.
  EXPECT_EQ(Scene::find("WorldMap")->getComponent<WorldMapDouble>()->refreshes, 1);
}

TEST_F(CrossPromotionServer, AnInstalledGameNotYetRewardedGoesStraightToTheReward) {
  packages->installed.insert(kRopes);
  openPanel();
  // Installed on the device but without a reward on the server, Rope Cut gets the third label.
  EXPECT_EQ(buttonLabels(), (std::vector<std::string>{"설치하기", "설치하기", "확인하기"}));
  select(2);
  // The claim is sent directly, with no store page and no popup asking for OK.
  EXPECT_TRUE(packages->opened.empty());
  EXPECT_EQ(popupContent(), KesLocal::get("설치를 완료 했습니다."));
  EXPECT_EQ(games->countComplete(), 1);
}

TEST_F(CrossPromotionServer, AnInstallWhoseRewardAnswerIsLostIsCountedOnceWhenAskedAgain) {
  packages->installed.insert(kRopes);
  openPanel();
  LossyProxy proxy(server->port());
  // The proxy is put in only after the list has been loaded, so its count covers nothing but
  // reward claims.
  ServerSettings::current().promoServer = proxy.url() + "/";
  // The claim still reaches the server, which records the reward; only the answer is lost on the
  // way back. That is the case in which a plain repeat would be told the reward was already given.
  proxy.dropNextAnswer();
  select(2);
  EXPECT_EQ(proxy.forwarded(), 1);
  EXPECT_EQ(popupContent(), KesLocal::get("통신을 실패 했습니다."));
  // The client counts a reward only when it hears of it, so the total stays at 0 although the
  // server has recorded one.
  EXPECT_EQ(games->countComplete(), 0);
  // OK sends the same claim again; the server answers it as it did the first time.
  pressOK();
  finish();
  EXPECT_EQ(proxy.forwarded(), 2);
  EXPECT_EQ(popupContent(), KesLocal::get("설치를 완료 했습니다."));
  // Two claims were forwarded but one reward is counted, because the repeat carries the same
  // request id.
  EXPECT_EQ(games->countComplete(), 1);
  EXPECT_EQ(state(2), GAMELISTITEM_STATE::REWARDED);
  pressOK();

  // That answer given again for another game's claim rewards nothing.
  packages->installed.insert(kKnives);
  // The proxy now returns the earlier answer by itself, which is why the forwarded count stays at
  // 2 below. The client must notice that the answer does not belong to this claim.
  proxy.replayNextAnswer();
  select(0);
  EXPECT_EQ(proxy.forwarded(), 2);
  EXPECT_EQ(games->countComplete(), 1);
  EXPECT_NE(state(0), GAMELISTITEM_STATE::REWARDED);
}

TEST_F(CrossPromotionServer, ARewardTheServerAlreadyGaveMarksTheGameWithoutCountingIt) {
  packages->installed.insert(kKnives);
  openPanel();
  // Recorded after the list was loaded, so the client still believes the game is unrewarded and
  // sends a claim.
  rewardedElsewhere(kKnives);
  select(0);
  EXPECT_EQ(popupContent(), KesLocal::get("이미 설치 되었습니다."));
  EXPECT_EQ(popupText("lblTitle"), KesLocal::get("추천게임"));
  EXPECT_EQ(state(0), GAMELISTITEM_STATE::REWARDED);
  // The game is marked so that it is not offered again, but the count grows only with a reward
  // given to this claim.
  EXPECT_EQ(games->countComplete(), 0);
}

TEST_F(CrossPromotionServer, TheQuitPopupRecommendsAGameNotYetRewardedAndHidesTheCardWithoutOne) {
  EXPECT_EQ(showQuit(true), nullptr) << "no list yet: no empty card";
  // The popup is hidden between checks because the card chooses its game when it is shown.
  showQuit(false);
  rewardedElsewhere(kKnives);
  openPanel();
  UIManager::getInstance()->hideUI("UI_Recommend");
  EXPECT_EQ(cardName(), "Block Tower") << "the featured game first";
  EXPECT_EQ(Scene::find("UI Root/Quit/lblContent_Recomm/UI_FernwickGame/Image")->getComponent<Sprite>()->picture,
            "UI/GameIcon.png")
      << "its icon cannot be fetched: the placeholder stays";
  showQuit(false);
  // The state is set directly, without a claim, since only the card's choice is tested: unrewarded
  // games, featured ones first.
  games->getTocList(1)->m_State = GAMELISTITEM_STATE::REWARDED;
  EXPECT_EQ(cardName(), "Rope Cut") << "then the others in the list's order";
  showQuit(false);
  games->getTocList(2)->m_State = GAMELISTITEM_STATE::REWARDED;
  EXPECT_EQ(showQuit(true), nullptr) << "every game rewarded: none to recommend";
}

TEST_F(CrossPromotionServer, TheCardOpensTheStorePageAndTheReturnToTheGameRewardsTheInstall) {
  openPanel();
  UIManager::getInstance()->hideUI("UI_Recommend");
  // The card starts the same install as the panel's button does, though the panel is closed.
  showQuit(true)->getComponent<Button>()->click();
  finish();
  EXPECT_EQ(packages->opened, std::vector<std::string>{kBlocks});
  EXPECT_EQ(popupContent(), KesLocal::get("추천 게임을 설치하고 있습니다.\n설치가 끝나면 확인 버튼을 눌러 주세요."));

  // Back before the install has finished: told so, and nothing is counted.
  comeBack();
  // Returning to the game does the same check as pressing OK, so the same "not installed" text
  // appears.
  EXPECT_EQ(popupContent(), KesLocal::get("설치가 되지 않았습니다."));
  EXPECT_EQ(state(1), GAMELISTITEM_STATE::NONE);
  pressOK();
  comeBack();
  // The first return used up the pending visit, so coming back again without a new one checks
  // nothing.
  EXPECT_FALSE(popupShown()) << "a store visit is checked once";

  // The store again, and back with the game in: rewarded without pressing OK.
  Scene::find("UI Root/Quit/lblContent_Recomm/UI_FernwickGame")->getComponent<Button>()->click();
  finish();
  // Installed before the return is announced, because the check runs during comeBack.
  packages->installed.insert(kBlocks);
  comeBack();
  EXPECT_EQ(popupContent(), KesLocal::get("설치를 완료 했습니다."));
  EXPECT_EQ(state(1), GAMELISTITEM_STATE::REWARDED);
  EXPECT_EQ(games->countComplete(), 1);
  // Once Block Tower is rewarded, the first unrewarded game in list order is next.
  EXPECT_EQ(cardName(), "Knife Hit") << "the card moves on to a game not yet rewarded";
  pressOK();
  comeBack();
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(games->countComplete(), 1);
}

// Answers the real server never gives, from a stand-in on the cross-promotion address.
class CrossPromotionAnswers : public CrossPromotionClient {
 protected:
  void SetUp() override {
    CrossPromotionClient::SetUp();
    // Replaces the address after the base SetUp. No list is loaded here, so each test decides
    // every answer.
    ServerSettings::current().promoServer = stand.base();
  }
  // Asks for the reward of a game being installed, as the panel does.
  void askReward(const std::string& package) {
    auto item = std::make_shared<GameListItem>();
    item->mstr_PackageName = package;
    item->m_State = GAMELISTITEM_STATE::INSTALLED;
    // The answer is applied to the item in mp_WorkItem, so it must be set before the claim is
    // sent. A fresh item each time also keeps one case's state out of the next.
    games->mp_WorkItem = item;
    network->send_TocReceive(package, receiver->gameObject(), "success", "fail");
    finish();
  }
  StandInServer stand;
};

TEST_F(CrossPromotionAnswers, EachRewardRefusalHasItsMessageAndAnUnknownResultIsIgnored) {
  // Result may be a number or a number in quotes, as "-2" shows, but the key is case-sensitive:
  // "result" counts as damaged data. 0 means already rewarded, so it marks the game and yet
  // reports failure. 2 succeeds without a popup, and the unknown 3 changes nothing and calls
  // neither method.
  const struct {
    const char* answer;
    const char* popup;  // none: no popup
    const char* heard;  // none: neither method
    GAMELISTITEM_STATE state;
  } cases[] = {
      {R"({"Result":-3})", "잘못된 패키지명 입니다.", "fail", GAMELISTITEM_STATE::INSTALLED},
      {R"({"Result":"-2"})", "유저 아이디가 잘못 되었습니다.", "fail", GAMELISTITEM_STATE::INSTALLED},
      {R"({"Result":-1})", "관리 아이디가 잘못 되었습니다.", "fail", GAMELISTITEM_STATE::INSTALLED},
      {R"({"Result":0})", "이미 설치 되었습니다.", "fail", GAMELISTITEM_STATE::REWARDED},
      {R"({"Result":2})", nullptr, "success", GAMELISTITEM_STATE::REWARDED},
      {R"({"Result":3})", nullptr, nullptr, GAMELISTITEM_STATE::INSTALLED},
      {R"(<html>busy</html>)", "데이터에 오류가 있습니다.", "fail", GAMELISTITEM_STATE::INSTALLED},
      {R"({"result":1})", "데이터에 오류가 있습니다.", "fail", GAMELISTITEM_STATE::INSTALLED},
  };
  for (const auto& c : cases) {
    stand.answerWith(c.answer);
    askReward(kKnives);
    // With no popup open the content is an empty optional, which is how the silent cases are told
    // apart from an empty message.
    EXPECT_EQ(popupContent(), c.popup ? std::optional(KesLocal::get(c.popup)) : std::nullopt) << c.answer;
    EXPECT_EQ(receiver->answers, c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{})
        << c.answer;
    EXPECT_EQ(games->mp_WorkItem->m_State, c.state) << c.answer;
    // A popup left open would be read as the next case's result.
    if (popupShown()) {
      pressOK();
    }
    // The receiver collects its calls, so they are cleared before the next case.
    receiver->answers.clear();
  }
}

TEST_F(CrossPromotionAnswers, TheQueryCarriesThePlayerAndPackageEscaped) {
  // The space and the ampersand would break the query or end the value early if they were sent as
  // they are.
  social->player = "g 1&x";
  stand.answerWith(R"({"Result":1})");
  // Unescaped, this package name would add a second Type parameter to the request.
  askReward("com.a&Type=GetList_V2");
  ASSERT_EQ(stand.received().size(), 1u);
  const std::string query = stand.received()[0];
  const std::string before =
      "/stovanel/GetList.php?Type=SetPoint&ID=fernwick&MyPackage=m.fernwick.stovanel&User=g%201%26x"
      "&Package=com.a%26Type%3DGetList_V2&Request=";
  ASSERT_TRUE(query.starts_with(before)) << query;
  // The claim's id: 128 random bits, the same if the claim is sent again.
  EXPECT_THAT(query.substr(before.size()), ::testing::MatchesRegex("[0-9a-f]{32}"));
}

TEST_F(CrossPromotionAnswers, ADamagedListKeepsTheGamesAlreadyListedAndSaysTheListFailed) {
  // In a list, Result 0 marks a game as rewarded and 1 as not yet, which is why the count below is
  // 1.
  stand.answerWith(R"({"list":[{"AppName":"Knife Hit","Package":"com.fernwick.knives","Result":0}]})");
  games->tocListRequest(receiver->gameObject(), "success", "fail");
  finish();
  ASSERT_EQ(games->countTocList(), 1);
  receiver->answers.clear();
  // Four kinds of damage: no JSON at all, "list" of the wrong type, "list" absent, and an array
  // where an object is expected.
  for (const char* damaged : {"not json", R"({"list":"none"})", "{}", R"([1,2])"}) {
    stand.answerWith(damaged);
    games->tocListRequest(receiver->gameObject(), "success", "fail");
    finish();
    EXPECT_EQ(receiver->answers, std::vector<std::string>{"fail"}) << damaged;
    // The state falls back to NONE, so the list counts as not loaded, while the games and their
    // count from the good answer are kept.
    EXPECT_EQ(games->getState(), GAMELIST_STATE::NONE) << damaged;
    EXPECT_EQ(games->countTocList(), 1) << damaged;
    EXPECT_EQ(games->countComplete(), 1) << damaged;
    receiver->answers.clear();
  }
}

TEST_F(CrossPromotionAnswers, AGameRewardedEarlierInTheRunStaysRewardedWhenListedAgainAsNot) {
  // Listed first as rewarded, then as not rewarded. The order matters: the second answer must not
  // undo what the first established.
  for (const char* result : {"0", "1"}) {
    stand.answerWith(std::string(R"({"list":[{"AppName":"Knife Hit","Package":"com.fernwick.knives","Result":)") +
                     result + "}]}");
    games->tocListRequest(receiver->gameObject(), "success", "fail");
    finish();
    ASSERT_EQ(games->countTocList(), 1);
    EXPECT_EQ(state(0), GAMELISTITEM_STATE::REWARDED) << result;
    EXPECT_EQ(games->countComplete(), 1) << result;
  }
}

TEST_F(CrossPromotionAnswers, GamesWithoutAPackageAreLeftOutOfTheList) {
  // Three entries have to be skipped: one without a package, a bare number and one with an empty
  // package. They do not spoil the whole answer, which is still reported as a success.
  stand.answerWith(R"({"list":[{"AppName":"Nameless","Result":0}, 7, {"AppName":"Empty","Package":"","Result":0},
    {"AppName":"Rope Cut","Package":"com.fernwick.ropes","Result":1}]})");
  games->tocListRequest(receiver->gameObject(), "success", "fail");
  finish();
  EXPECT_EQ(receiver->answers, std::vector<std::string>{"success"});
  ASSERT_EQ(games->countTocList(), 1);
  EXPECT_EQ(games->getTocList(0)->mstr_Name, "Rope Cut");
  // Indexes are given to the games that are kept, so the fourth entry sent becomes 0 and matches
  // its row.
  EXPECT_EQ(games->getTocList(0)->mn_Index, 0);
  EXPECT_EQ(games->countComplete(), 0);
}

TEST_F(CrossPromotionAnswers, APanelWhoseListFailsSaysSoAndAFailedExchangeRetries) {
  stand.answerWith("{}");
  openPanel();
  // An answer that arrives but is damaged gets a plain message saying that the list could not be
  // loaded.
  EXPECT_EQ(popupContent(), KesLocal::get("리스트를 불러오지 못했습니다."));
  EXPECT_EQ(Scene::find("UI Root/UI_Recommend/Grid")->childCount(), 0);
  pressOK();
  // An HTTP error counts as a failed exchange and not as a damaged list, so the popup offers a
  // retry.
  stand.answerWith("", 500);
  panel->request();
  finish();
  EXPECT_EQ(popupContent(), retryText());
  // Set before OK is pressed, because OK repeats the request at once. It also checks that a quoted
  // "2" counts as featured and that an empty icon address raises no popup.
  stand.answerWith(R"({"list":[{"AppName":"Rope Cut","Package":"com.fernwick.ropes","Icon":"","Featured":"2","Result":1}]})");
  pressOK();
  finish();
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(buttonLabels(), std::vector<std::string>{"설치하기"});
  EXPECT_TRUE(row(0)->find("lblRecommend")->activeSelf());
}

}  // namespace
