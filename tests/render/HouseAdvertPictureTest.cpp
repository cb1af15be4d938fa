// A house advert over the play scene, drawn offscreen: opaque over the interface and the
// loading panel beneath it, with the promoted world's card picture, name, call to play,
// countdown and close button each in a place of its own.
#include <gtest/gtest.h>

#include "catalog/WorldManager.h"
#include "core/KesLocal.h"
#include "desktop/HouseAdvertPlayer.h"
#include "desktop/HouseAdvertService.h"
#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "render/DrawnBounds.h"
#include "render/RenderFixture.h"
#include "services/KesAdManager.h"
#include "support/PlaySceneFixture.h"

namespace {
class HouseAdvertPictureTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ASSERT_TRUE(screen.open(*engine, 720, 1280));
    Adverts::install(std::make_unique<HouseAdvertService>());
  }
  void TearDown() override {
    screen.close();
    PlayTest::TearDown();
  }
  // The on-screen rectangle (x0, y0, x1, y1) of a widget.
  static glm::vec4 rectOf(const SceneObject* object) {
    const Camera* ui = Scene::find("UI Camera")->getComponent<Camera>();
    const auto corners = Widget::of(object)->corners();
    const glm::vec3 lo = ui->worldToScreenPoint(corners[0]);
    const glm::vec3 hi = ui->worldToScreenPoint(corners[2]);
    return {lo.x, lo.y, hi.x, hi.y};
  }
  static bool overlap(glm::vec4 a, glm::vec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
  OffscreenScreen screen;
};

TEST_F(HouseAdvertPictureTest, TheAdvertShowsAWorldInTheGamesArtAndHidesTheSceneBeneath) {
  ASSERT_NE(startPlay(0), nullptr);
  frames(static_cast<int>((HouseAdvertPlayer::kLoadSeconds + 0.2f) * 60));
  KesAdManager* ads = KesAdManager::getInstance();
  ASSERT_TRUE(ads->Ready_Rewarded());
  ads->Show_Rewarded(nullptr, "", "");
  frames(2);
  ASSERT_TRUE(Scene::find("UI Root/UI_Loading")->activeSelf());
  const SceneObject* advert = Scene::find("House Adverts/House Advert");
  ASSERT_NE(advert, nullptr);
  const Picture picture = screen.draw();
  OffscreenScreen::keep(picture, "house-advert");

  const Sprite* world = advert->find("Window/WorldPicture")->getComponent<Sprite>();
  EXPECT_EQ(world->picture.rfind("UI/Worlds/World_", 0), 0u) << world->picture << ": the map's card picture";
  // The name of the world pictured, and the call to play it, each drawn inside its box.
  WorldManager* worlds = WorldManager::getInstance();
  std::string pictured;
  for (int i = 0; i < worlds->getCount(); ++i) {
    if ("UI/Worlds/" + worlds->getItem(i)->mstr_WorldImage + ".png" == world->picture) {
      pictured = worlds->getItem(i)->getName();
    }
  }
  EXPECT_FALSE(pictured.empty()) << world->picture;
  EXPECT_EQ(advert->find("Window/lblWorld")->getComponent<Label>()->text, pictured);
  EXPECT_EQ(advert->find("Window/Call/Label")->getComponent<Label>()->text, KesLocal::get("지금 바로 플레이!"));
  const std::vector<DrawnText> texts = screen.renderer->drawnTexts();
  for (const char* text : {"Window/lblWorld", "Window/Call/Label", "Window/Mark/Label"}) {
    const DrawnText* drawn = DrawnBounds::textOf(texts, advert->find(text)->getComponent<Label>());
    ASSERT_NE(drawn, nullptr) << text << " is not drawn";
    EXPECT_TRUE(DrawnBounds::inside(drawn->drawn, drawn->box)) << text << " leaves its box";
  }

  const char* parts[] = {"Window/WorldPicture", "Window/lblWorld", "Window/Call", "Countdown", "btnClose"};
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    for (std::size_t j = i + 1; j < std::size(parts); ++j) {
      EXPECT_FALSE(overlap(rectOf(advert->find(parts[i])), rectOf(advert->find(parts[j])))) << parts[i] << " " << parts[j];
    }
  }
  // The card picture is drawn: far from the panel's plain colour over most of its area.
  const glm::vec4 art = rectOf(advert->find("Window/WorldPicture"));
  const glm::ivec4 panel = OffscreenScreen::pixel(picture, static_cast<int>(art.x) - 30, static_cast<int>(art.y) - 30);
  const int area = static_cast<int>((art.z - art.x) * (art.w - art.y));
  EXPECT_GT(OffscreenScreen::differing(picture, static_cast<int>(art.x), static_cast<int>(art.y),
                                       static_cast<int>(art.z), static_cast<int>(art.w), panel),
            area / 2);

  // Nothing of the play scene's interface or its loading panel shows through.
  Scene::find("UI Root")->setActive(false);
  const Picture alone = screen.draw();
  EXPECT_TRUE(alone.rgba == picture.rgba) << "the play scene shows through";
}
}  // namespace
