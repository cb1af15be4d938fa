// The play screen in the moments where its pieces used to fall on one another: the
// gold-up gauge over the object's progress, fever's banner over the time-attack display
// and over the new-object show, a completed world's second caption, the world-complete
// message over its header and button, fever's damage numbers, and the bonus-gold offer,
// which must read as a button. Drawn offscreen; the bounds are what the frame drew.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/GoldBonus.h"
#include "play/PlayGoldUp.h"
#include "play/PlayTimeAttack.h"
#include "play/PlayUpgrades.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "render/DrawnBounds.h"
#include "render/PlayPictureFixture.h"

namespace {
// Prefix for the scene paths of the in-game panel. As it is a plain char pointer, it is wrapped in
// std::string before a child's name can be joined to it with +.
constexpr const char* kIngame = "UI Root/UI_Ingame";

// Each test brings the play screen to one moment, lets frames run, then compares the rectangles
// reported for the frame it drew. The picture that is kept is not itself compared with anything.
class PlayOverlapTest : public PlayPictureTest {
 protected:
  // Draws the frame and keeps it; the texts it drew.
  std::vector<DrawnText> drawn(const std::string& name) {
    // The draw has to come first, because the texts returned below are those of the frame just
    // drawn. They point at live labels, so use them before the scene changes.
    OffscreenScreen::keep(screen.draw(), name);
    return screen.renderer->drawnTexts();
  }
  // Both drawn, and apart.
  static void expectApart(const std::string& a, const std::string& b, const std::vector<DrawnText>& texts) {
    // A missing piece fails here instead of passing as "apart". ASSERT leaves only this helper, so
    // a test that calls it several times still runs its later pairs.
    const auto first = DrawnBounds::of(a, texts);
    const auto second = DrawnBounds::of(b, texts);
    ASSERT_TRUE(first.has_value()) << a << " is not drawn";
    ASSERT_TRUE(second.has_value()) << b << " is not drawn";
    EXPECT_FALSE(DrawnBounds::meet(*first, *second))
        << a << " " << DrawnBounds::text(*first) << " meets " << b << " " << DrawnBounds::text(*second);
  }
  static SceneGame& game() { return *SceneGame::getInstance(); }
  // Marks every object of the world collected but the last `left`.
  void collectAllBut(int world, int left) {
    // Fills the list with indices 0 up to mn_GoodsMax - left - 1. With 20 objects and left = 1
    // that is 0 to 18, leaving 19 to be done; left = 0 completes the world. The list is cleared
    // first so that no index is entered twice. The tests call this before startPlay, so play opens
    // on the changed world.
    WorldItem* item = worlds->getItem(world);
    item->mlst_Completes.clear();
    for (int i = 0; i < item->mn_GoodsMax - left; ++i) {
      item->mlst_Completes.push_back(i);
    }
  }
};

TEST_F(PlayOverlapTest, TheGoldUpGaugeLeavesTheProgressReadableAllMinute) {
  startPlay(0);
  game().get<PlayGoldUp>().goldUpModeSet();
  int at = 0;
  // Samples the mode at its start, middle and near its end, as the gauge changes with time. Each
  // step runs only the frames since the last one: 2, then 1802, then 1682, which makes 3486
  // frames, or 58.1 seconds at 60 a second.
  for (int second : {0, 30, 58}) {
    frames(2 + (second - at) * 60);
    at = second;
    ASSERT_TRUE(game().get<PlayGoldUp>().isOn()) << "at " << second << " s";
    const auto texts = drawn("overlap-gold-up-" + std::to_string(second));
    expectApart(std::string(kIngame) + "/GoldUpMode", std::string(kIngame) + "/ObjectPercentBack", texts);
    expectApart(std::string(kIngame) + "/GoldUpMode", std::string(kIngame) + "/ObjectPercentLabel", texts);
  }
}

TEST_F(PlayOverlapTest, TheMostGoldShowsInFullBesideTheAutoAttackSwitch) {
  startPlay(0);
  // The largest 64-bit amount has 19 digits and six commas, the longest count the label can be
  // asked to show.
  GameData::getInstance()->setGold(std::numeric_limits<std::int64_t>::max());
  gold().refreshGold();
  // After the count's punch.
  frames(30);
  const auto texts = drawn("overlap-most-gold");
  expectApart(std::string(kIngame) + "/Gold/GoldLabel", std::string(kIngame) + "/AutoAttack", texts);
  // textOf gives a pointer into texts, null when the label was not drawn, so texts must outlive it
  // and the null check must precede its use.
  const DrawnText* count = DrawnBounds::textOf(texts, Scene::find(std::string(kIngame) + "/Gold/GoldLabel")->getComponent<Label>());
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->label->displayText(), "9,223,372,036,854,775,807");
  EXPECT_FALSE(count->brokenWord) << "the count on one line";
  EXPECT_TRUE(DrawnBounds::inside(count->drawn, count->box));
}

TEST_F(PlayOverlapTest, FeversBannerLeavesTheTimeAttackDisplayAndGoldUpGaugeClear) {
  // Seeded before play starts, so the random choices made from here on repeat from run to run.
  Random::seed(1);
  startPlay(1);
  game().get<PlayTimeAttack>().startSeries();
  frames(150);
  ASSERT_TRUE(state().isTimeAttack());
  game().get<PlayGoldUp>().goldUpModeSet();
  // Fever starts last and gets only 10 frames, so its banner, the challenge and the gauge are all
  // on the screen in the same picture.
  fever().feverMode(FEVERMODE::FEVER_0);
  frames(10);
  const auto texts = drawn("overlap-fever-time-attack");
  expectApart("UI Root/UI_Fever", "UI Root/UI_TimeAttack", texts);
  expectApart("UI Root/UI_Fever", std::string(kIngame) + "/GoldUpMode", texts);
  expectApart("UI Root/UI_TimeAttack", std::string(kIngame) + "/GoldUpMode", texts);
  expectApart("UI Root/UI_TimeAttack", std::string(kIngame) + "/ObjectPercentBack", texts);
}

TEST_F(PlayOverlapTest, FeversBannerGivesTheNewObjectShowTheScreenAndComesBackAfter) {
  startPlay(0);
  fever().feverMode(FEVERMODE::FEVER_0);
  frames(2);
  // Proves the banner is drawn before the show, so that its absence during the show means it gave
  // way.
  ASSERT_TRUE(DrawnBounds::of("UI Root/UI_Fever", drawn("overlap-fever")).has_value());
  completion().cmd_Clear();
  ASSERT_EQ(state().gameState(), GAMESTATE::NEWOBJECT);
  const SceneObject* show = Scene::find("UI Root/UI_NewGoods");
  // Waits up to 10 seconds for the show to be active and nearly opaque. Running out of time is not
  // reported here; the check that the show is drawn follows.
  for (int i = 0; i < 600 && !(show->activeInHierarchy() && Widget::of(show)->finalAlpha() > 0.9f); ++i) {
    frames(1);
  }
  const auto during = drawn("overlap-fever-new-object");
  ASSERT_TRUE(DrawnBounds::of(show, during).has_value()) << "the show is on";
  EXPECT_FALSE(DrawnBounds::of("UI Root/UI_Fever", during).has_value()) << "the banner over the show";
  for (int i = 0; i < 60 * 10 && state().gameState() != GAMESTATE::NORMAL; ++i) {
    frames(1);
  }
  // Fever must outlast the show, otherwise there would be no banner left to come back.
  ASSERT_TRUE(fever().isFever()) << "fever waits while the show runs";
  frames(2);
  EXPECT_TRUE(DrawnBounds::of("UI Root/UI_Fever", drawn("overlap-fever-after-show")).has_value());
}

TEST_F(PlayOverlapTest, ACompletedWorldSaysCompleteOnceWithItsSealBesideTheProgress) {
  collectAllBut(1, 0);
  startPlay(1);
  ASSERT_EQ(shell().workObjectIndex(), -1) << "the gold object";
  frames(60);
  const auto texts = drawn("overlap-world-complete");
  int saying = 0;
  for (const DrawnText& t : texts) {
    // Counts labels, not occurrences: one label holding the word twice still adds 1. The word goes
    // through KesLocal, so it matches the language in use.
    saying += t.label->displayText().find(KesLocal::get("완료")) != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(saying, 1) << "texts saying the world is complete";
  expectApart(std::string(kIngame) + "/Complete", std::string(kIngame) + "/ObjectPercentLabel", texts);
}

// Runs the same check once per language, since the message's length and line breaks differ between
// them.
class WorldCompleteMessageTest : public PlayOverlapTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    // The language is set through a static call and outlives the test, so it is put back for the
    // tests that run after this one.
    KesLocal::setLanguage("Korean");
    PlayOverlapTest::TearDown();
  }
};

TEST_P(WorldCompleteMessageTest, StaysBetweenItsHeaderAndItsButton) {
  KesLocal::setLanguage(GetParam());
  // One object is left, so the single cmd_Clear below finishes the world and leads to the popup.
  collectAllBut(1, 1);
  startPlay(1);
  completion().cmd_Clear();
  for (int i = 0; i < 900 && !PopupManager::getInstance()->mbln_Show; ++i) {
    frames(1);
  }
  ASSERT_TRUE(PopupManager::getInstance()->mbln_Show) << "the world-complete popup";
  frames(30);
  const auto texts = drawn(std::string("overlap-world-complete-popup-") + GetParam());
  const DrawnText* message = DrawnBounds::textOf(texts, Scene::find("UI Root/UI_PopupOK/lblContent")->getComponent<Label>());
  const DrawnText* header = DrawnBounds::textOf(texts, Scene::find("UI Root/UI_PopupOK/lblTitle")->getComponent<Label>());
  const auto ok = DrawnBounds::of("UI Root/UI_PopupOK/btnOK", texts);
  ASSERT_NE(message, nullptr);
  ASSERT_NE(header, nullptr);
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(DrawnBounds::inside(message->drawn, message->box)) << "the message leaves its box";
  // The message is held against the header's whole box, not just its drawn letters, which is the
  // stricter test.
  EXPECT_FALSE(DrawnBounds::meet(message->drawn, header->box)) << "the message runs into the header";
  EXPECT_FALSE(DrawnBounds::meet(message->drawn, *ok)) << "the message runs under the OK button";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WorldCompleteMessageTest, ::testing::Values("Korean", "English"));

TEST_F(PlayOverlapTest, FeversDamageNumbersStayApart) {
  startPlay(0);
  fever().feverMode(FEVERMODE::FEVER_3);
  int most = 0;
  // Takes 30 samples, six frames apart. The frames run before the draw, so the sample reported as
  // frame 0 shows the screen after six frames.
  for (int frame = 0; frame < 180; frame += 6) {
    frames(6);
    screen.draw();
    // A copy that lives through the whole pass, since numbers holds pointers into it.
    const auto all = screen.renderer->drawnTexts();
    std::vector<const DrawnText*> numbers;
    for (const DrawnText& t : all) {
      const SceneObject* parent = t.label->gameObject()->parent();
      if (parent != nullptr && (parent->name() == "Damage" || parent->name() == "CriticalDamage")) {
        numbers.push_back(&t);
      }
    }
    most = std::max(most, static_cast<int>(numbers.size()));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // Starting at i + 1 compares each pair once and no number with itself: four numbers give six
      // comparisons.
      for (std::size_t j = i + 1; j < numbers.size(); ++j) {
        EXPECT_FALSE(DrawnBounds::meet(numbers[i]->drawn, numbers[j]->drawn))
            << "two damage numbers meet at frame " << frame << ": " << numbers[i]->label->text << " and "
            << numbers[j]->label->text;
      }
    }
  }
  OffscreenScreen::keep(screen.draw(), "overlap-fever-damage");
  // Without this the test would pass when no damage number was ever drawn, as there would be no
  // pairs to compare.
  EXPECT_GE(most, 1) << "fever's throws show damage";
}

TEST_F(PlayOverlapTest, TheBonusGoldOfferIsAButtonWithTheAdvertsMark) {
  startPlay(0);
  SceneObject* offer = Scene::find("UI Root/UI_GoldBonus");
  // The offer is filled in and slid in directly, so no series has to be played and lost first.
  offer->getComponent<GoldBonus>()->setOffer(12345, 10);
  offer->getComponent<GoldBonus>()->slideIn();
  frames(40);
  const auto texts = drawn("overlap-bonus-gold-offer");
  const SceneObject* box = Scene::find("UI Root/UI_GoldBonus/Container");
  const Sprite* face = box->getComponent<Sprite>();
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->shownPicture().empty()) << "a button's picture, not a plain rectangle";
  EXPECT_TRUE(face->isSliced()) << "its frame keeps its corners";
  EXPECT_NE(box->getComponent<Button>(), nullptr);
  const SceneObject* mark = box->find("Advert");
  ASSERT_NE(mark, nullptr) << "the advert's mark";
  const auto markBounds = DrawnBounds::of(mark, texts);
  ASSERT_TRUE(markBounds.has_value());
  EXPECT_TRUE(DrawnBounds::inside(*markBounds, DrawnBounds::rectOf(*face)))
      << DrawnBounds::text(*markBounds) << " outside " << DrawnBounds::text(DrawnBounds::rectOf(*face));
  // Each text must keep clear of the advert's mark and also stay within the button's face; passing
  // one check does not imply the other.
  for (const char* text : {"lblTitle", "lblGold", "lblSec"}) {
    const DrawnText* t = DrawnBounds::textOf(texts, box->find(text)->getComponent<Label>());
    ASSERT_NE(t, nullptr) << text;
    EXPECT_FALSE(DrawnBounds::meet(t->drawn, *markBounds)) << text << " over the mark";
    EXPECT_TRUE(DrawnBounds::inside(t->drawn, DrawnBounds::rectOf(*face))) << text;
  }
}
}  // namespace

// The upgrade result opens over the upgrade panel: its close button lies exactly on the
// panel's, so the dimmed one below never peeks out beside it.
TEST_F(PlayOverlapTest, TheUpgradeResultsCloseCoversThePanelsClose) {
  startPlay(0);
  // Enough gold is given beforehand for the upgrade bought below to go through.
  GameData::getInstance()->addGold(1'000'000'000);
  game().get<PlayUpgrades>().cmd_Upgrade_Show();
  frames(2);
  game().get<PlayUpgrades>().upgradeButton(0);
  const SceneObject* close = nullptr;
  for (int frame = 0; frame < 600 && (close == nullptr || !close->activeInHierarchy()); ++frame) {
    frames(1);
    // Looked up again after each frame, because the result's button may not be found until the
    // result opens; the loop therefore allows for null.
    close = Scene::find("UI Root/UI_LevelUpUpgrade/btnClose");
  }
  ASSERT_TRUE(close != nullptr && close->activeInHierarchy()) << "no upgrade result";
  const auto texts = drawn("overlap-upgrade-result");
  const auto result = DrawnBounds::of(close, texts);
  const auto panel = DrawnBounds::of("UI Root/UI_Upgrade/btnClose", texts);
  ASSERT_TRUE(result.has_value() && panel.has_value());
  // Two close buttons that are wholly apart are accepted. Once they touch, the panel's must lie
  // entirely within the result's, so the order of the arguments matters.
  if (DrawnBounds::meet(*result, *panel)) {
    EXPECT_TRUE(DrawnBounds::inside(*panel, *result))
        << "the panel's close " << DrawnBounds::text(*panel) << " peeks out beside the result's "
        << DrawnBounds::text(*result);
  }
}
