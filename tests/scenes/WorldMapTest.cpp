// The world map as the title or the stage reaches it: the real scene file on a 720x1280
// portrait screen, driven through taps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "desktop/DesktopSocial.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "scenes/MapGridLayout.h"
#include "scenes/SceneWorld.h"
#include "scenes/UI_WorldOpen.h"
#include "scenes/WorldCard.h"
#include "services/GameListManager.h"
#include "services/SocialManager.h"
#include "support/CountingStore.h"
#include "support/PhoneSceneFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UiTaps.h"

namespace {

// Tests change the world items, the gold or the counts first, then open the map and act on its
// cards. The map is read through object paths, and purchases are judged by the world's open flag,
// the gold and the number of saves.
class WorldMapTest : public PhoneSceneTest {
 protected:
  void SetUp() override {
    PhoneSceneTest::SetUp();
    catalogues.seeEveryHint();
    worlds = catalogues.worlds;
    // The store counts its commits in saves through this pointer, so a test can tell how often an
    // action saved by comparing with a reading taken before it.
    Preferences::install(std::make_unique<CountingStore>(&saves));
  }
  // May be called again within a test to come back to the map: each call loads the scene anew, so
  // objects found earlier must be looked up again.
  SceneWorld* openMap() {
    EXPECT_TRUE(engine->loadScene("SceneWorld"));
    frames(2);
    return SceneWorld::getInstance();
  }
  // World `index` closed, sold for `price` of `kind`.
  WorldItem* closeWorld(int index, PRICE kind, std::int64_t price) {
    WorldItem* world = worlds->getItem(index);
    world->mbln_Open = false;
    world->mn_PriceType = kind;
    world->msv_Price.set(price);
    return world;
  }
  // Card names have at least two digits: 3 gives World_03 and 10 gives World_10.
  static std::string cardPath(int index) {
    return "UI Root/WorldScroll/Scroll View/Grid/World_" + std::string(index < 10 ? "0" : "") + std::to_string(index);
  }
  // False for a missing object as well as for a hidden one.
  static bool active(const std::string& path) {
    const SceneObject* object = Scene::find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  static std::string text(const std::string& path) { return Scene::find(path)->getComponent<Label>()->text; }
  static UI_WorldOpen* dialog() { return Scene::find("UI Root/UI_WorldOpen")->getComponent<UI_WorldOpen>(); }
  // Taps world `index`'s card, then the open dialog's confirm button.
  void buy(int index) {
    tapCard(index);
    // The confirm button belongs to the dialog, so without it the tap would be pointless. The
    // ASSERT ends only buy, not the calling test.
    ASSERT_TRUE(active("UI Root/UI_WorldOpen"));
    tap("UI Root/UI_WorldOpen/btnBuy");
  }
  // Clicks the button component directly, without a screen point, so cards outside the visible
  // part of the list work too.
  void tapCard(int index) {
    // The card's own button, wherever the grid has scrolled it.
    Scene::find(cardPath(index))->getComponent<Button>()->click();
    frames(2);
  }
  // Goes through the input feed at the object's place on the screen, so whatever lies on top there
  // takes the tap. The popup tests below depend on this.
  void tap(const std::string& path) {
    InputFeed::tap(screenPointOf(path));
    frames(2);
  }

  WorldManager* worlds = nullptr;
  int saves = 0;
};

TEST(WorldCardTest, ACardShowsProgressTheIncomeOfACompleteWorldOrTheLockAndPrice) {
  // The expected texts are Korean and this test has no fixture to choose the language, so it does
  // so itself.
  ASSERT_TRUE(KesLocal::setLanguage("Korean"));
  WorldItem world;
  world.mn_GoodsMax = 12;
  world.mbln_Open = true;
  WorldCardView card = WorldCard::view(world);
  EXPECT_EQ(card.progressText, "0.0%");
  // The gauge does not start empty: no progress fills 0.079 of it, and full progress, checked
  // below, fills 1.002.
  EXPECT_FLOAT_EQ(card.gaugeFill, 0.079f);

  world.mlst_Completes = {0, 1, 2, 3, 4};
  // 5 of 12 is 41.67 percent, rounded to one decimal.
  EXPECT_EQ(WorldCard::view(world).progressText, "41.7%");

  world.mlst_Completes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  world.mn_ClearReward = 12000;
  card = WorldCard::view(world);
  EXPECT_TRUE(card.complete);
  EXPECT_EQ(card.generateText, "1분당 12,000");
  EXPECT_FLOAT_EQ(WorldCard::gaugeFill(1.0f), 1.002f);

  // From here on the card is a locked one, which shows its bonus and price in place of progress.
  world.mlst_Completes.clear();
  world.mbln_Open = false;
  world.mf_ClearRewardSuccess = 0.5f;
  world.msv_Price.set(800);
  card = WorldCard::view(world);
  EXPECT_EQ(card.bonusText, "+0.5%");
  EXPECT_EQ(card.priceLabel, WorldCardView::PriceLabel::Gold);
  EXPECT_EQ(card.priceText, "800");
  EXPECT_EQ(card.shortPriceText, "800");
  // The price type changes what the number means: 800 was an amount of gold, 15 is a number of
  // adverts and 2 below a number of games. The short text puts the count so far, here 0, in front
  // of it.
  world.mn_PriceType = PRICE::AD;
  world.msv_Price.set(15);
  card = WorldCard::view(world);
  EXPECT_EQ(card.priceLabel, WorldCardView::PriceLabel::Adverts);
  EXPECT_EQ(card.shortPriceText, "골드 증가 0/15회") << "how many of how many, for the smaller cards";
  world.mn_PriceType = PRICE::TOC;
  world.msv_Price.set(2);
  EXPECT_EQ(WorldCard::view(world).shortPriceText, "추천 게임 0/2개");
}

TEST(MapGridLayoutTest, AsManyColumnsAsFitTheWindowCentredUnderTheSameTopEdge) {
  struct Case {
    float scale;
    int cards;
    int columns;
    float firstX;
    float firstY;
  };
  // Cells of 350x420 in a window 720 wide centred at 0, the grid's top edge at 472.
  const Case cases[] = {
      {1.0f, 15, 2, -175.0f, 262.0f},   // full size: two columns
      {0.5f, 15, 4, -262.5f, 367.0f},   // zoomed out: four columns of half the width
      {0.5f, 3, 3, -175.0f, 367.0f},    // fewer cards than columns: centred by the cards
      {0.5f, 0, 1, 0.0f, 367.0f},       // none at all
      {3.0f, 15, 1, 0.0f, -158.0f},     // a cell wider than the window still makes one column
  };
  for (const Case& c : cases) {
    // The origin is the centre of the first cell. At scale 0.5 a cell is 175x210: 720 / 175 allows
    // 4 columns, x is -(4 - 1) * 175 / 2 = -262.5 and y is 472 - 210 / 2 = 367. Three cards use
    // only 3 columns, so x becomes -175. At scale 3 a cell is 1050 wide and none fits, but the
    // count never drops below 1.
    const MapGridPlacement got = MapGridLayout::place({350.0f, 420.0f}, c.scale, c.cards, 0.0f, 720.0f, 472.0f);
    EXPECT_EQ(got.columns, c.columns) << c.scale << " " << c.cards;
    EXPECT_FLOAT_EQ(got.origin.x, c.firstX) << c.scale << " " << c.cards;
    EXPECT_FLOAT_EQ(got.origin.y, c.firstY) << c.scale << " " << c.cards;
  }
}

TEST_F(WorldMapTest, CardsShowEachWorldsStateAndTheGold) {
  // Three neighbouring cards get the three states: just begun, complete and locked. All are set
  // before the map opens, since the cards are filled from the world items then.
  worlds->getItem(0)->mbln_Open = true;
  worlds->getItem(0)->mlst_Completes.clear();
  WorldItem* complete = worlds->getItem(1);
  complete->mbln_Open = true;
  for (int i = 0; i < complete->mn_GoodsMax; ++i) {
    complete->mlst_Completes.push_back(i);
  }
  complete->mn_ClearReward = 16000;
  closeWorld(2, PRICE::GOLD, 5000);
  GameData::getInstance()->setGold(1234567);
  openMap();

  EXPECT_EQ(text(cardPath(0) + "/lblName"), worlds->getItem(0)->getName());
  EXPECT_EQ(text(cardPath(0) + "/Progress/Label"), "0.0%");
  EXPECT_FLOAT_EQ(Scene::find(cardPath(0) + "/Progress/gauge")->getComponent<Sprite>()->fillAmount(), 0.079f);
  EXPECT_TRUE(active(cardPath(0) + "/worldimage"));
  EXPECT_TRUE(active(cardPath(1) + "/Complete"));
  EXPECT_FALSE(active(cardPath(1) + "/Progress"));
  EXPECT_FALSE(active(cardPath(1) + "/lblComplete"));
  EXPECT_EQ(text(cardPath(1) + "/Complete/Generate"), "1분당 16,000") << "the income reads as gold a minute";
  EXPECT_TRUE(active(cardPath(2) + "/Lock"));
  EXPECT_TRUE(active(cardPath(2) + "/Lock/Price/lbl_GoldPrice"));
  // A locked card has a label for each kind of price, and only the one for its own kind may show.
  EXPECT_FALSE(active(cardPath(2) + "/Lock/Price/lbl_InappAD"));
  EXPECT_EQ(text(cardPath(2) + "/Lock/Price/lbl_GoldPrice"), "5,000");
  EXPECT_EQ(text("UI Root/UI_TItle/lblGold"), "1,234,567");
}

TEST_F(WorldMapTest, GoldExactlyThePriceOpensAWorldAndAGoldLessDoesNot) {
  closeWorld(3, PRICE::GOLD, 800);
  GameData* data = GameData::getInstance();
  // One gold short of the price; the second half has exactly the price, so together they fix the
  // comparison as "at least".
  data->setGold(799);
  openMap();
  buy(3);
  EXPECT_FALSE(worlds->getItem(3)->mbln_Open);
  EXPECT_EQ(text("UI Root/UI_PopupOK/lblContent"), "골드가 부족합니다.");
  EXPECT_EQ(data->getGold(), 799);
  // The refusal popup is closed so that it does not take the next tap on the confirm button.
  PopupManager::getInstance()->cmd_OK();
  frames(1);

  // Gold is changed while the map is open, so the purchase must look at the current amount and not
  // at the one from when the scene loaded.
  data->setGold(800);
  const int before = saves;
  buy(3);
  EXPECT_TRUE(worlds->getItem(3)->mbln_Open);
  EXPECT_EQ(data->getGold(), 0);
  EXPECT_EQ(saves, before + 1);
  EXPECT_FALSE(active(cardPath(3) + "/Lock"));
  EXPECT_EQ(text("UI Root/UI_TItle/lblGold"), "0");
  // Card 4 was not bought and serves as the measure of an ordinary card; the one extra child on
  // card 3 is the effect.
  EXPECT_EQ(Scene::find(cardPath(3))->childCount(), Scene::find(cardPath(4))->childCount() + 1)
      << "the open effect plays over the card";
}

TEST_F(WorldMapTest, AnOpeningIsSavedBeforeItsEffectPlays) {
  // A store that notes, at each save, how many children the world's card has.
  struct Watching : CountingStore {
    // Passes the counter on to the base store, so saves keeps counting as in the other tests.
    explicit Watching(int* commits) : CountingStore(commits) {}
    bool commit(const std::vector<PreferenceEntry>& entries) override {
      const SceneObject* card = Scene::find(cardPath(3));
      // Commits may also come while no map card exists; -1 marks those without stopping the save.
      cardChildren.push_back(card != nullptr ? card->childCount() : -1);
      return CountingStore::commit(entries);
    }
    std::vector<int> cardChildren;
  };
  auto store = std::make_unique<Watching>(&saves);
  // The raw pointer is taken before the store is moved away, and stays good as long as the store
  // remains installed.
  Watching* watching = store.get();
  Preferences::install(std::move(store));
  closeWorld(3, PRICE::GOLD, 800);
  GameData::getInstance()->setGold(800);
  openMap();
  const int before = Scene::find(cardPath(3))->childCount();
  // Drops what was noted while the map opened, so that only the purchase's own save is left to
  // check.
  watching->cardChildren.clear();
  buy(3);
  // Exactly one save, so the single entry read below must belong to the opening. An ASSERT,
  // because front() on an empty vector is undefined.
  ASSERT_EQ(watching->cardChildren.size(), 1u);
  EXPECT_EQ(watching->cardChildren.front(), before) << "saved before the effect joined the card";
  EXPECT_EQ(Scene::find(cardPath(3))->childCount(), before + 1);
}

TEST_F(WorldMapTest, CompletedWorldsPayTheirIncomeOnceTheMapHasBeenVisited) {
  WorldItem* world = worlds->getItem(1);
  world->mbln_Open = true;
  for (int i = 0; i < world->mn_GoodsMax; ++i) {
    world->mlst_Completes.push_back(i);
  }
  world->mn_ClearReward = 600;
  GameData* data = GameData::getInstance();
  const std::int64_t gold = data->getGold();
  openMap();
  // 61 seconds at 60 frames each, one second over the minute so that the last payment is sure to
  // have come.
  frames(61 * 60);
  EXPECT_GE(data->getGold(), gold + 600) << "a minute of the world's income";
  // 600 a minute is 10 a second, so 61 seconds come to about 610. The upper bound leaves some room
  // for the timing but would catch income paid twice.
  EXPECT_LT(data->getGold(), gold + 600 + 30);
  EXPECT_EQ(text("UI Root/UI_TItle/lblGold"), KesFormat::n0(data->getGold())) << "the gold label follows";
}

TEST_F(WorldMapTest, AdvertCountsOpenWorldsWithoutBeingUsedUp) {
  closeWorld(5, PRICE::AD, 10);
  closeWorld(6, PRICE::AD, 10);
  GameData* data = GameData::getInstance();
  // Nine adverts against a price of ten, one short, so the first attempt has to be refused.
  for (int i = 0; i < 9; ++i) {
    data->addADCount();
  }
  openMap();
  buy(5);
  EXPECT_FALSE(worlds->getItem(5)->mbln_Open);
  EXPECT_EQ(text("UI Root/UI_PopupOK/lblTitle"), "월드 오픈");
  PopupManager::getInstance()->cmd_OK();
  frames(1);
  data->addADCount();
  buy(5);
  // Bought straight after world 5 with the same ten adverts: had the first purchase taken them
  // off, this one would be refused.
  buy(6);
  EXPECT_TRUE(worlds->getItem(5)->mbln_Open);
  EXPECT_TRUE(worlds->getItem(6)->mbln_Open);
  EXPECT_EQ(data->getADCount(), 10);
}

TEST_F(WorldMapTest, InstallPricedWorldsAskForSignInThenShowTheRecommendedGamesUntilTheCountIsReached) {
  closeWorld(7, PRICE::TOC, 2);
  // The scripted service answers only when the test tells it to, which lets the steps before and
  // after the sign-in be checked apart.
  ScriptedSocial& social = ScriptedSocial::install();
  SceneObject* services = Scene::create("Services");
  services->addComponent<SocialManager>();
  GameListManager* games = services->addComponent<GameListManager>();
  // The list is in already: the panel shows it without asking the service.
  auto knives = std::make_shared<GameListItem>();
  knives->mstr_Name = "Knife Hit";
  knives->mstr_PackageName = "com.fernwick.knives";
  // A game already rewarded counts as one install, which is why the card below starts at one of
  // the two it needs.
  knives->m_State = GAMELISTITEM_STATE::REWARDED;
  games->addTocList(knives);
  openMap();
  const std::string price = cardPath(7) + "/Lock/Price/lbl_InappTOC";
  EXPECT_EQ(text(price), "추천 게임 2개 설치시 오픈\n(1회 설치 완료)");

  buy(7);
  EXPECT_TRUE(active("UI Root/UI_PopupYESNO"));
  EXPECT_FALSE(active("UI Root/UI_Recommend"));
  // Declining leaves the world closed. The sign-in is then given from outside the popup, so the
  // next attempt finds the player signed in.
  PopupManager::getInstance()->cmd_NO();
  social.signIn();
  frames(2);

  buy(7);
  EXPECT_FALSE(worlds->getItem(7)->mbln_Open);
  EXPECT_TRUE(active("UI Root/UI_Recommend"));
  // The panel fills its rows when it starts, in the frame after it was shown.
  frames(1);
  // Read through the row's own label to show that the game put in by the test reached the panel.
  EXPECT_EQ(Scene::find("UI Root/UI_Recommend/Scroll View/Grid")->child(0)->find("lblName")->getComponent<Label>()->text,
            "Knife Hit");
  EXPECT_EQ(text("UI Root/UI_PopupOK/lblContent"), "추천 게임을 설치해 주세요.\n\n횟수가 채워지면 오픈 할 수 있습니다.");
  // The popup over the panel takes the tap, then the panel its own.
  tap("UI Root/UI_PopupOK/btnOK");
  EXPECT_FALSE(active("UI Root/UI_PopupOK"));
  EXPECT_TRUE(active("UI Root/UI_Recommend"));
  // A second game, with another package name, brings the count from 1 to 2 while the panel is
  // still open.
  games->addComplete("com.fernwick.blocks");
  tap("UI Root/UI_Recommend/btnClose");
  EXPECT_FALSE(active("UI Root/UI_Recommend"));
  // The card's text has to follow the new count after the panel closes, without the map being
  // loaded again.
  EXPECT_EQ(text(price), "추천 게임 2개 설치시 오픈\n(2회 설치 완료)");

  buy(7);
  EXPECT_TRUE(worlds->getItem(7)->mbln_Open);
  EXPECT_EQ(games->countComplete(), 2) << "installs are not used up";
}

TEST_F(WorldMapTest, EnteringAnOpenWorldKeepsTheScrollForTheNextVisit) {
  worlds->getItem(0)->mbln_Open = true;
  openMap();
  SceneObject* view = Scene::find("UI Root/WorldScroll/Scroll View");
  view->getComponent<ScrollPanel>()->scroll({0.0f, 300.0f});
  // The position is read back after scrolling, not worked out from the 300, because the panel
  // decides how far it really moves.
  const glm::vec3 scrolled = view->localPosition();
  const int before = saves;
  tapCard(0);
  frames(1);
  EXPECT_EQ(GameData::getInstance()->worldMap().getWorkWorldItem(), worlds->getItem(0));
  // Entering a world saves once.
  EXPECT_EQ(saves, before + 1);
  EXPECT_EQ(Scene::activeSceneName(), "SceneStage");

  // Loads the map scene afresh, so the place can only come from what was kept on leaving, not from
  // the old view object.
  openMap();
  EXPECT_EQ(Scene::find("UI Root/WorldScroll/Scroll View")->localPosition(), scrolled);
}

TEST_F(WorldMapTest, ZoomingTwiceComesBackToFullSizeAndSavesEachTime) {
  openMap();
  const int before = saves;
  tap("UI Root/UI_TItle/button_zoom");
  EXPECT_FLOAT_EQ(Scene::find("UI Root/WorldScroll/Scroll View/Grid")->localScale().x, 0.5f);
  tap("UI Root/UI_TItle/button_zoom");
  EXPECT_FLOAT_EQ(Scene::find("UI Root/WorldScroll/Scroll View/Grid")->localScale().x, 1.0f);
  // Each of the two taps saves once, the one that returns to full size included.
  EXPECT_EQ(saves, before + 2);
}

TEST_F(WorldMapTest, TheOpenDialogShowsTheWorldsPriceRewardAndPicture) {
  WorldItem* gold = closeWorld(7, PRICE::GOLD, 1000);
  gold->mf_ClearRewardSuccess = 1.5f;
  WorldItem* adverts = closeWorld(8, PRICE::AD, 10);
  // A reward of zero must hide its line altogether and not read "+0%"; the check for it comes
  // after world 8's card is tapped.
  adverts->mf_ClearRewardSuccess = 0.0f;
  openMap();
  // Two worlds are shown one after the other in the same dialog, so anything left over from the
  // first would show up in the second.
  tapCard(7);
  EXPECT_TRUE(active("UI Root/UI_WorldOpen/lblGold"));
  EXPECT_FALSE(active("UI Root/UI_WorldOpen/lblExplain"));
  EXPECT_EQ(text("UI Root/UI_WorldOpen/lblGold"), "1,000");
  EXPECT_EQ(text("UI Root/UI_WorldOpen/WorldImage_1_0/lblSuccess"), "완료시 강화 확률 증가 +1.5%");
  EXPECT_EQ(text("UI Root/UI_WorldOpen/WorldImage_1_0/lblPart"), "물품 개수 : " + std::to_string(gold->mn_GoodsMax));
  tap("UI Root/UI_WorldOpen/btnClose");
  EXPECT_FALSE(active("UI Root/UI_WorldOpen"));

  tapCard(8);
  EXPECT_FALSE(active("UI Root/UI_WorldOpen/lblGold"));
  EXPECT_TRUE(active("UI Root/UI_WorldOpen/lblExplain"));
  EXPECT_EQ(text("UI Root/UI_WorldOpen/lblExplain"), adverts->getPriceString());
  EXPECT_FALSE(active("UI Root/UI_WorldOpen/WorldImage_1_0/lblSuccess"));
  int pictures = 0;
  const SceneObject* slot = Scene::find("UI Root/UI_WorldOpen/WorldImage_1_0");
  for (int i = 0; i < slot->childCount(); ++i) {
    // Destroyed objects can still be among the children for a while, so only living ones are
    // counted.
    pictures += slot->child(i)->name() == "WorldImage" && !slot->child(i)->isDestroyed() ? 1 : 0;
  }
  EXPECT_EQ(pictures, 1) << "only the second world's picture stays";

  // After a reset the dialog has no world to sell, and confirming must then do nothing: no save
  // and no popup.
  dialog()->reset();
  const int before = saves;
  dialog()->cmd_Buy();
  frames(1);
  EXPECT_EQ(saves, before);
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
}

TEST_F(WorldMapTest, SigningInFromTheTrophyButtonThenOpensTheLeaderboards) {
  ScriptedSocial& social = ScriptedSocial::install();
  openMap();
  tap("UI Root/UI_TItle/button_ranking");
  ASSERT_EQ(text("UI Root/UI_PopupYESNO/lblTitle"), "랭킹");
  PopupManager::getInstance()->cmd_YES();
  frames(1);
  // Yes only starts the sign-in. The panel has to wait for its result, which the script holds back
  // until the next line.
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_Ranking")) << "not before the sign-in has succeeded";
  social.signIn();
  frames(2);
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_Ranking"));
  EXPECT_EQ(social.scores.size(), 6u) << "the panel opened as the button opens it, scores first";
  UIManager::getInstance()->hideUI("UI_Ranking");
  // Clears away the popup left after the sign-in, so the second part starts from a bare map.
  PopupManager::getInstance()->cmd_OK();
  frames(1);

  // A sign-in asked for by another feature, or one that failed, opens no leaderboards.
  social.signOut();
  frames(1);
  tap("UI Root/UI_TItle/button_ranking");
  PopupManager::getInstance()->cmd_YES();
  frames(1);
  // The sign-in asked for by the ranking button fails here. Its wish to open the leaderboards has
  // to end with it and must not wait for a later success.
  social.refuse();
  frames(2);
  PopupManager::getInstance()->cmd_OK();
  frames(1);
  tap("UI Root/UI_TItle/button_coupon");
  PopupManager::getInstance()->cmd_YES();
  frames(1);
  // This success belongs to the coupon button's request. If the refused request were still
  // remembered, the ranking panel would open now.
  social.signIn();
  frames(2);
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_Ranking"));
}

TEST_F(WorldMapTest, TheBackKeyClosesTheLeaderboardScreenThenTheRankingPanelThenAsksToQuit) {
  // With a delay of zero the desktop service answers within the few frames the test runs. It is
  // installed before the map opens and the login is made.
  Social::install(std::make_unique<DesktopSocial>(std::filesystem::path(), std::chrono::milliseconds(0)));
  SocialManager* social = nullptr;
  openMap();
  // Fetched only now, once the map scene has been loaded.
  social = SocialManager::getInstance();
  social->login(nullptr, "", "");
  frames(2);
  ASSERT_TRUE(social->isLogin());
  tap("UI Root/UI_TItle/button_ranking");
  ASSERT_TRUE(UIManager::getInstance()->isShow("UI_Ranking"));
  // Opens a single leaderboard on top of the ranking panel, so two layers are open for the back
  // key to close in turn.
  Scene::find("UI Root/UI_Ranking/Scroll View/Grid/Rank_Item_5")->getComponent<Button>()->click();
  frames(1);
  ASSERT_NE(Scene::find("Leaderboard LB_GOLDTOTAL"), nullptr);
  // One press per call, with frames after it so that its effect can be seen before the next. Each
  // press may close one layer only, and the quit question comes when none is left.
  const auto backKey = [this] {
    InputFeed::backKey();
    frames(2);
  };
  backKey();
  EXPECT_EQ(Scene::find("Leaderboard LB_GOLDTOTAL"), nullptr) << "the board on top closes first";
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_Ranking"));
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_PopupQUIT"));
  backKey();
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_Ranking"));
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_PopupQUIT"));
  backKey();
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_PopupQUIT"));
  // The service was installed through a static call and is not held by the fixture, so the test
  // takes it out itself.
  Social::install(nullptr);
}

TEST_F(WorldMapTest, LeaderboardsAndCouponsWaitForTheSignIn) {
  ScriptedSocial& social = ScriptedSocial::install();
  openMap();
  tap("UI Root/UI_TItle/button_ranking");
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_Ranking"));
  EXPECT_EQ(text("UI Root/UI_PopupYESNO/lblTitle"), "랭킹") << "a phone asks to sign in first";
  PopupManager::getInstance()->cmd_NO();
  frames(1);
  tap("UI Root/UI_TItle/button_coupon");
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_Coupon"));
  EXPECT_EQ(text("UI Root/UI_PopupYESNO/lblTitle"), "쿠폰");
  // Each question is declined before the next button is tapped, as an open popup would take that
  // tap.
  PopupManager::getInstance()->cmd_NO();
  frames(1);

  // The player becomes signed in with no request pending, so both buttons now open their panels at
  // once, without a question.
  social.signedInAlready();
  tap("UI Root/UI_TItle/button_ranking");
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_Ranking"));
  UIManager::getInstance()->hideUI("UI_Ranking");
  frames(1);
  tap("UI Root/UI_TItle/button_coupon");
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_Coupon"));

  // The coupon service's refusal comes up over the open dialog and takes the tap.
  PopupManager::getInstance()->show(POPUPTYPE::OK, "쿠폰", "이미 사용한 쿠폰 입니다.", nullptr, {}, {});
  frames(1);
  // Tapped by screen position, not by command, to prove that the popup lies above the coupon
  // dialog and that the tap does not reach through to it.
  tap("UI Root/UI_PopupOK/btnOK");
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_Coupon")) << "the dialog stays for another try";
}

}  // namespace
