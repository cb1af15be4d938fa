// The quit popup on the title, drawn offscreen in both languages: with a game of the
// maker's listed it recommends it on a card; without one it asks only the question, in a
// window closed in around it, with no empty slot. The pictures are kept under
// artefacts/render ("quit-...").
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "render/DrawnBounds.h"
#include "render/RenderFixture.h"
#include "services/GameListManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopupQuit.h"

namespace {
constexpr const char* kQuit = "UI Root/UI_PopupQUIT";

// The language goes to KesLocal::setLanguage as it stands, and also into the picture's file name
// and the test's name, so keep it to plain letters.
struct QuitCase {
  const char* language;
  bool listed;
};

class QuitPopupPicture : public RenderTest, public testing::WithParamInterface<QuitCase> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(KesLocal::setLanguage(GetParam().language));
    ASSERT_TRUE(engine->loadScene("SceneLobby"));
    frames(2);
  }
  // The tallest stretch of the window, between its header and its buttons, with nothing drawn.
  static float emptiestBand(const glm::vec4& window, std::vector<glm::vec4> pieces) {
    // Highest top edge first (y grows upwards, w is the top), so the walk goes down the window.
    // The vector is taken by value, so the caller's order stays.
    std::sort(pieces.begin(), pieces.end(), [](const glm::vec4& a, const glm::vec4& b) { return a.w > b.w; });
    float widest = 0.0f;
    float floor = window.w;
    for (const glm::vec4& p : pieces) {
      widest = std::max(widest, floor - p.w);
      // The lowest bottom so far, so a short piece beside a taller one can't raise it. From a
      // window top of 400, pieces spanning 350-400, 200-300 and 220-250 give gaps of 0, 50 and
      // -50, so 50 is returned. The space under the last piece is not counted.
      floor = std::min(floor, p.y);
    }
    return widest;
  }
};

TEST_P(QuitPopupPicture, RecommendsAListedGameOrAsksOnlyTheQuestion) {
  const QuitCase& c = GetParam();
  if (c.listed) {
    auto game = std::make_shared<GameListItem>();
    game->mstr_Name = "Block Tower";
    game->mstr_PackageName = "com.fernwick.blocks";
    GameListManager::getInstance()->addTocList(game);
  }
  UIManager::getInstance()->getUI("UI_PopupQUIT")->getComponent<UI_PopupQuit>()->set(QUITMODE::RECOMMENDGAME);
  UIManager::getInstance()->showUI("UI_PopupQUIT");
  frames(2);
  keep(draw(), std::string("quit-") + (c.listed ? "listed-" : "unlisted-") + c.language);
  // Read after draw(), since the bounds below are measured from the texts of the frame just
  // rendered.
  const std::vector<DrawnText> texts = screen.renderer->drawnTexts();

  const glm::vec4 window = DrawnBounds::rectOf(*Widget::of(Scene::find(std::string(kQuit) + "/Window")));
  const auto card = DrawnBounds::of(std::string(kQuit) + "/lblContent_Recomm/UI_FernwickGame", texts);
  const auto words = DrawnBounds::of(std::string(kQuit) + "/lblContent_Recomm", texts);
  std::vector<glm::vec4> pieces;
  // Pieces with nothing drawn are skipped, so one list serves both the listed and the unlisted
  // case.
  for (const char* piece : {"Window/Header", "lblTitle", "lblContent_Recomm", "lblContent_Nothing", "btnExit", "btnCancel"}) {
    if (const auto drawn = DrawnBounds::of(std::string(kQuit) + "/" + piece, texts)) {
      EXPECT_TRUE(DrawnBounds::inside(*drawn, window)) << piece << " leaves the window";
      pieces.push_back(*drawn);
    }
  }
  if (c.listed) {
    // Fatal, because the next line dereferences the card.
    ASSERT_TRUE(card.has_value()) << "the listed game's card";
    EXPECT_TRUE(DrawnBounds::inside(*card, window));
  } else {
    EXPECT_FALSE(card.has_value()) << "an empty card";
    EXPECT_FALSE(words.has_value()) << "a recommendation with no game";
    EXPECT_TRUE(DrawnBounds::of(std::string(kQuit) + "/lblContent_Nothing", texts).has_value()) << "the question";
  }
  // The limit scales with the window: one 400 high must have no gap of 120 or more.
  EXPECT_LT(emptiestBand(window, pieces), 0.3f * (window.w - window.y)) << "an empty stretch of the window";
}

INSTANTIATE_TEST_SUITE_P(ListedOrNot, QuitPopupPicture,
                         testing::Values(QuitCase{"Korean", true}, QuitCase{"Korean", false},
                                         QuitCase{"English", true}, QuitCase{"English", false}),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                           // Gives names such as "KoreanListed"; GoogleTest needs them unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.language) + (info.param.listed ? "Listed" : "Unlisted");
                         });

}  // namespace
