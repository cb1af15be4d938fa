// The game's look, drawn offscreen on the real scenes: the play screen, the title, the
// world map and the stage, in Korean and in English, on the smallest phone screen the
// game supports and on a large one. Every picture is kept under artefacts/render
// ("art-...") for people to look at; the checks are that the interface's pictures are
// drawn in their own colours and outlines rather than as flat quads.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"
#include "render/ScreenPictures.h"
#include "support/PlaySceneFixture.h"
#include "ui/UIManager.h"

namespace {
struct ScreenSize {
  int width;
  int height;
};
constexpr ScreenSize kSizes[] = {{360, 640}, {1080, 1920}};
constexpr const char* kLanguages[] = {"Korean", "English"};

using ScreenPictures::onScreen;

// The share of pixels in `r` that pass `test`.
template <typename Test>
float share(const Picture& p, glm::ivec4 r, Test test) {
  int hits = 0;
  int all = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.w, p.height); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.z, p.width); ++x) {
      ++all;
      hits += test(OffscreenScreen::pixel(p, x, y)) ? 1 : 0;
    }
  }
  return all > 0 ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
}

bool isInk(glm::ivec4 c) { return c.r + c.g + c.b < 240; }
bool isGold(glm::ivec4 c) { return c.r > 200 && c.g > 140 && c.b < 120; }
bool isPurple(glm::ivec4 c) { return c.b > c.g + 50 && c.r > c.g + 20; }

class ArtPictureTest : public PlayTest {
 protected:
  void TearDown() override {
    screen.close();
    PlayTest::TearDown();
  }
  void openScreen(ScreenSize size) {
    screen.close();
    ASSERT_TRUE(screen.open(*engine, size.width, size.height));
  }
  Picture drawAndKeep(const std::string& what, const std::string& language, ScreenSize size) {
    const Picture p = screen.draw();
    OffscreenScreen::keep(p, fmt::format("art-{}-{}-{}x{}", what, language, size.width, size.height));
    return p;
  }
  static const Widget& widget(const std::string& path) {
    const SceneObject* o = Scene::find(path);
    EXPECT_NE(o, nullptr) << path;
    return *Widget::of(o);
  }
  OffscreenScreen screen;
};
}  // namespace

TEST_F(ArtPictureTest, ThePlayScreensPicturesAreDrawnInTheirOwnColoursAndOutlines) {
  for (const ScreenSize size : kSizes) {
    openScreen(size);
    ASSERT_TRUE(startPlay(0));
    for (const char* language : kLanguages) {
      ASSERT_TRUE(KesLocal::setLanguage(language));
      frames(1);
      const Picture p = drawAndKeep("play", language, size);
      // The coin: gold with its dark outline.
      const glm::ivec4 coin = onScreen(widget("UI Root/UI_Ingame/Gold/GoldIcon"));
      EXPECT_GT(share(p, coin, isGold), 0.3f) << size.width;
      EXPECT_GT(share(p, coin, isInk), 0.03f) << size.width;
      // The level-up button: a purple face inside a dark rim, its corners round.
      const glm::ivec4 level = onScreen(widget("UI Root/UI_Ingame/LevelUp"));
      EXPECT_GT(share(p, level, isPurple), 0.3f) << size.width;
      const int rim = std::max(4, size.width / 90);
      const int middle = (level.y + level.w) / 2;
      EXPECT_GT(share(p, {level.x, middle, level.x + rim, middle + 4}, isInk), 0.2f) << "the rim along its left edge";
      const glm::ivec4 corner = OffscreenScreen::pixel(p, level.x, level.w - 1);
      EXPECT_FALSE(isPurple(corner) || isInk(corner)) << "the rounded corner shows what is behind";
      // The fever gauge's frame is dark inside, unlike the sky around it.
      const glm::ivec4 frame = onScreen(widget("UI Root/UI_Ingame/FeverFrame"));
      EXPECT_GT(share(p, frame, isInk), 0.5f) << size.width;
    }
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
  }
}

TEST_F(ArtPictureTest, FeverLightsTheSkyAndShowsItsBanner) {
  const ScreenSize size = kSizes[0];
  openScreen(size);
  ASSERT_TRUE(startPlay(0));
  const Picture calm = screen.draw();
  fever().feverMode(FEVERMODE::FEVER_0);
  frames(40);
  const Picture p = drawAndKeep("fever", "Korean", size);
  // The sky behind the object turns to fever's warm rays.
  const glm::ivec4 before = OffscreenScreen::pixel(calm, 20, size.height / 2 + 60);
  const glm::ivec4 during = OffscreenScreen::pixel(p, 20, size.height / 2 + 60);
  EXPECT_GT(during.r, during.b + 60) << "warm";
  EXPECT_GT(before.b, before.r) << "the world's own sky before";
  const glm::ivec4 banner = onScreen(widget("UI Root/UI_Fever/Banner"));
  EXPECT_GT(share(p, banner, isInk), 0.03f) << "the banner's outline";
}

TEST_F(ArtPictureTest, TheUpgradePanelShowsEachKindsIcon) {
  const ScreenSize size = kSizes[0];
  openScreen(size);
  ASSERT_TRUE(startPlay(0));
  invokeMethod(Scene::find("GameController"), "cmd_Upgrade_Show");
  frames(30);
  ASSERT_TRUE(UIManager::getInstance()->isShow("UI_Upgrade"));
  const Picture p = drawAndKeep("upgrades", "Korean", size);
  for (int kind = 0; kind < 4; ++kind) {
    const glm::ivec4 icon = onScreen(widget(fmt::format("UI Root/UI_Upgrade/Rows/Row_{:02d}/Sprite", kind)));
    EXPECT_GT(share(p, icon, isInk), 0.05f) << "kind " << kind << " has its outlined badge";
    EXPECT_GT(share(p, icon, [](glm::ivec4 c) { return c.r + c.g + c.b > 500; }), 0.05f)
        << "kind " << kind << " has its bright mark";
  }
}

TEST_F(ArtPictureTest, TheTitleShowsTheLogoInThePlayersLanguage) {
  const ScreenSize size = kSizes[1];
  openScreen(size);
  std::vector<Picture> logos;
  for (const char* language : kLanguages) {
    ASSERT_TRUE(KesLocal::setLanguage(language));
    ASSERT_TRUE(engine->loadScene("SceneLobby"));
    // The title has popped in by then.
    frames(40);
    logos.push_back(drawAndKeep("title", language, size));
  }
  // Both titles sit in the same place; the last loaded shows the English one.
  const glm::ivec4 logo = onScreen(widget("UI Root/Title_Eng"));
  for (const Picture& p : logos) {
    EXPECT_GT(share(p, logo, isInk), 0.05f);
  }
  int different = 0;
  for (int y = logo.y; y < logo.w; ++y) {
    for (int x = logo.x; x < logo.z; ++x) {
      const glm::ivec4 a = OffscreenScreen::pixel(logos[0], x, y);
      const glm::ivec4 b = OffscreenScreen::pixel(logos[1], x, y);
      different += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60 ? 1 : 0;
    }
  }
  EXPECT_GT(different, (logo.z - logo.x) * (logo.w - logo.y) / 20) << "the English logo is not the Korean one";
}

TEST_F(ArtPictureTest, TheMapAndStageAreDrawnOverTheirBackgrounds) {
  for (const ScreenSize size : kSizes) {
    openScreen(size);
    for (const char* scene : {"SceneWorld", "SceneStage"}) {
      ASSERT_TRUE(engine->loadScene(scene));
      frames(2);
      const Picture p = drawAndKeep(scene, "Korean", size);
      // Sky above, ground below: a picture, not the clear colour. On the map the sky
      // shows between the two columns of cards, below the top bar.
      const int skyAt = scene == std::string("SceneWorld") ? size.height * 3 / 4 : size.height - 4;
      const glm::ivec4 top = OffscreenScreen::pixel(p, size.width / 2, skyAt);
      const glm::ivec4 bottom = OffscreenScreen::pixel(p, size.width / 2, 4);
      EXPECT_GT(std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b), 60) << scene;
      EXPECT_GT(top.r + top.g + top.b, 200) << scene;
    }
  }
}
