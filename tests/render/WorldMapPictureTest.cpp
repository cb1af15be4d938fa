// The world map drawn offscreen as a player sees it on a 360x640 phone: the zoomed-out
// grid across the whole width, cards in view whatever the scroll when the view changes,
// and a completed world's card with its picture. The pictures are kept under
// artefacts/render ("map-...").
#include <gtest/gtest.h>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "render/DrawnBounds.h"
#include "render/RenderFixture.h"
#include "render/ScreenPictures.h"
#include "scenes/SceneWorld.h"
#include "support/PhoneSceneFixture.h"

namespace {
using ScreenPictures::commonestColourShare;
using ScreenPictures::onScreen;

constexpr int kWidth = 360;
constexpr int kHeight = 640;
constexpr const char* kScrollView = "UI Root/WorldScroll/Scroll View";

class WorldMapPictureTest : public PhoneSceneTest {
 protected:
  void SetUp() override {
    PhoneSceneTest::SetUp();
    ASSERT_TRUE(screen.open(*engine, kWidth, kHeight));
    catalogues.seeEveryHint();
  }
  void TearDown() override {
    screen.close();
    PhoneSceneTest::TearDown();
  }
  SceneWorld* openMap() {
    EXPECT_TRUE(engine->loadScene("SceneWorld"));
    frames(2);
    return SceneWorld::getInstance();
  }
  ScrollPanel& scrollView() { return *Scene::find(kScrollView)->getComponent<ScrollPanel>(); }
  // The grid's window on screen.
  glm::ivec4 window() {
    const Camera* ui = Scene::find("UI Camera")->getComponent<Camera>();
    const glm::vec4 r = scrollView().worldClipRect();
    const glm::vec3 lo = ui->worldToScreenPoint({r.x, r.y, 0.0f});
    const glm::vec3 hi = ui->worldToScreenPoint({r.z, r.w, 0.0f});
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y)};
  }
  // The on-screen rectangles of the cards wholly inside the grid's window.
  std::vector<glm::ivec4> cardsInView(const SceneWorld& map) {
    const glm::ivec4 w = window();
    std::vector<glm::ivec4> inView;
    for (int i = 0; map.card(i) != nullptr; ++i) {
      const glm::ivec4 r = onScreen(*Widget::of(map.card(i)));
      if (r.x >= w.x - 1 && r.z <= w.z + 1 && r.y >= w.y - 1 && r.w <= w.w + 1) {
        inView.push_back(r);
      }
    }
    return inView;
  }
  void toggleView() {
    SceneWorld::getInstance()->cmd_Zoom();
    frames(2);
  }

  OffscreenScreen screen;
};

TEST_F(WorldMapPictureTest, TheZoomedOutGridFillsTheWidthCentred) {
  SceneWorld* map = openMap();
  ASSERT_NE(map, nullptr);
  ASSERT_FALSE(GameData::getInstance()->worldMap().isZoom());
  for (const bool zoomedOut : {true, false}) {
    toggleView();
    ASSERT_EQ(GameData::getInstance()->worldMap().isZoom(), zoomedOut);
    const Picture p = screen.draw();
    OffscreenScreen::keep(p, zoomedOut ? "map-zoomed-out" : "map-zoomed-in");
    const std::vector<glm::ivec4> cards = cardsInView(*map);
    ASSERT_FALSE(cards.empty()) << zoomedOut;
    int left = kWidth;
    int right = 0;
    for (const glm::ivec4& r : cards) {
      left = std::min(left, r.x);
      right = std::max(right, r.z);
    }
    EXPECT_LT(left, kWidth / 12) << zoomedOut << ": cards reach the left edge";
    EXPECT_GT(right, kWidth - kWidth / 12) << zoomedOut << ": and the right edge";
    EXPECT_NEAR(left, kWidth - right, kWidth / 60) << zoomedOut << ": centred";
    if (zoomedOut) {
      EXPECT_GE(cards.size(), 8u) << "more cards in view than at full size";
      // The right half of the top row is drawn cards, not the map's sky.
      const glm::ivec4 top = cards.front();
      const glm::ivec4 rightHalf{kWidth / 2, top.y, kWidth, top.w};
      EXPECT_LT(commonestColourShare(p, rightHalf), 0.5f);
    }
  }
}

TEST_F(WorldMapPictureTest, TheViewToggledWhileScrolledDownStillShowsCards) {
  for (const bool startZoomedOut : {false, true}) {
    GameData::getInstance()->worldMap().setZoom(startZoomedOut);
    SceneWorld* map = openMap();
    ASSERT_NE(map, nullptr);
    // As far down as the list goes.
    scrollView().scroll({0.0f, 100000.0f});
    frames(1);
    ASSERT_FALSE(cardsInView(*map).empty()) << startZoomedOut;
    toggleView();
    const Picture p = screen.draw();
    OffscreenScreen::keep(p, startZoomedOut ? "map-toggled-in-scrolled" : "map-toggled-out-scrolled");
    const std::vector<glm::ivec4> cards = cardsInView(*map);
    EXPECT_GE(cards.size(), 4u) << startZoomedOut << ": the window shows cards, not empty sky";
    // Most of the window's middle row is drawn cards: it changes when the grid is hidden.
    SceneObject* grid = Scene::find(kScrollView)->find("Grid");
    grid->setActive(false);
    const Picture sky = screen.draw();
    grid->setActive(true);
    const glm::ivec4 w = window();
    const int middle = (w.y + w.w) / 2;
    int drawn = 0;
    for (int y = middle - 20; y < middle + 20; ++y) {
      for (int x = w.x; x < w.z; ++x) {
        drawn += ScreenPictures::differs(p, sky, x, y) ? 1 : 0;
      }
    }
    EXPECT_GT(drawn, (w.z - w.x) * 40 / 2) << startZoomedOut;
  }
}

TEST_F(WorldMapPictureTest, ACompletedWorldsCardKeepsItsPicture) {
  WorldItem* complete = catalogues.worlds->getItem(1);
  complete->mbln_Open = true;
  complete->mlst_Completes.clear();
  for (int i = 0; i < complete->mn_GoodsMax; ++i) {
    complete->mlst_Completes.push_back(i);
  }
  SceneWorld* map = openMap();
  ASSERT_NE(map, nullptr);
  const Picture p = screen.draw();
  OffscreenScreen::keep(p, "map-completed-card");
  // The picture's place on a card: its middle, above the gold-per-minute bar.
  const glm::ivec4 card = onScreen(*Widget::of(map->card(1)));
  const int cx = (card.x + card.z) / 2;
  const int cy = (card.y + card.w) / 2;
  const int halfWidth = (card.z - card.x) * 2 / 5;
  const int halfHeight = (card.w - card.y) / 5;
  const glm::ivec4 picture{cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight};
  EXPECT_LT(commonestColourShare(p, picture), 0.6f) << "the completed world's picture, not the bare card";
  EXPECT_TRUE(Scene::find(kScrollView)->find("Grid/World_01/worldimage") != nullptr);
}
// On the zoomed-out grid every card's words stay readable at phone size: a world being
// played, closed worlds with each kind of price, and every world complete, in both
// languages; letters of these sizes drawn at half scale are half as tall.
TEST_F(WorldMapPictureTest, TheZoomedOutCardsTextsStayReadable) {
  struct Case {
    const char* language;
    bool everyWorldComplete;
  };
  const Case cases[] = {{"Korean", false}, {"Korean", true}, {"English", false}, {"English", true}};
  // In interface units, a twelfth of the map's width in letters 0.65 of the font tall.
  constexpr float kLowestLetters = 13.0f;
  for (const Case& c : cases) {
    const std::string label = std::string(c.language) + (c.everyWorldComplete ? ", complete" : ", fresh");
    ASSERT_TRUE(KesLocal::setLanguage(c.language));
    for (int w = 0; w < catalogues.worlds->getCount(); ++w) {
      WorldItem* world = catalogues.worlds->getItem(w);
      world->mlst_Completes.clear();
      world->mbln_Open = c.everyWorldComplete || w < 2;
      for (int i = 0; c.everyWorldComplete && i < world->mn_GoodsMax; ++i) {
        world->mlst_Completes.push_back(i);
      }
    }
    GameData::getInstance()->worldMap().setZoom(true);
    SceneWorld* map = openMap();
    ASSERT_NE(map, nullptr);
    OffscreenScreen::keep(screen.draw(), std::string("map-zoomed-out-texts-") + c.language +
                                             (c.everyWorldComplete ? "-complete" : "-fresh"));
    const std::vector<DrawnText> texts = screen.renderer->drawnTexts();
    int seen = 0;
    for (int i = 0; map->card(i) != nullptr; ++i) {
      std::vector<Label*> labels;
      map->card(i)->getComponentsInChildren<Label>(labels);
      for (const Label* l : labels) {
        const DrawnText* t = l->isVisible() ? DrawnBounds::textOf(texts, l) : nullptr;
        if (t == nullptr || l->displayText().empty()) {
          continue;
        }
        ++seen;
        EXPECT_GE(t->drawn.w - t->drawn.y, kLowestLetters)
            << label << ": " << l->gameObject()->name() << " \"" << l->displayText() << "\" of card " << i;
      }
    }
    EXPECT_GE(seen, 2 * catalogues.worlds->getCount()) << label;
  }
}
}  // namespace
