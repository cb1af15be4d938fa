// A house advert over the play scene, drawn offscreen: the whole screen is the promoted
// world's colour, undimmed by the loading panel beneath it, with the world's name drawn.
#include <gtest/gtest.h>

#include "desktop/HouseAdvertPlayer.h"
#include "desktop/HouseAdvertService.h"
#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"
#include "services/KesAdManager.h"
#include "support/PlaySceneFixture.h"

namespace {
// Shows a rewarded house advert during play, draws the result offscreen and compares pixels with
// the advert's own colour. The advert service goes in once the play fixture and the screen are up,
// and the test then lets the advert load before showing it. The screen was opened on the fixture's
// engine, so it closes before the fixture is torn down.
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
  OffscreenScreen screen;
};

TEST_F(HouseAdvertPictureTest, TheAdvertCoversTheInterfaceAndTheLoadingPanel) {
  ASSERT_NE(startPlay(0), nullptr);
  // The load time plus a margin of 0.2 s, or 12 frames at sixty a second.
  frames(static_cast<int>((HouseAdvertPlayer::kLoadSeconds + 0.2f) * 60));
  KesAdManager* ads = KesAdManager::getInstance();
  ASSERT_TRUE(ads->Ready_Rewarded());
  ads->Show_Rewarded(nullptr, "", "");
  frames(2);
  // The panel has to be active here, or the colour checks would not prove that the advert covers
  // it.
  ASSERT_TRUE(Scene::find("UI Root/UI_Loading")->activeSelf());
  const SceneObject* advert = Scene::find("House Adverts/House Advert");
  ASSERT_NE(advert, nullptr);
  const Picture picture = screen.draw();
  OffscreenScreen::keep(picture, "house-advert");

  // Adding 0.5 rounds to the nearest byte, since the integer conversion truncates: 0.5 becomes
  // 127.5, then 128.
  const glm::ivec4 colour(glm::vec4(advert->find("Back")->getComponent<Sprite>()->color) * 255.0f + 0.5f);
  for (const glm::ivec2 at : {glm::ivec2(40, 40), glm::ivec2(360, 300), glm::ivec2(680, 1000)}) {
    const glm::ivec4 seen = OffscreenScreen::pixel(picture, at.x, at.y);
    EXPECT_NEAR(seen.r, colour.r, 3) << at.x << "," << at.y;
    EXPECT_NEAR(seen.g, colour.g, 3) << at.x << "," << at.y;
    EXPECT_NEAR(seen.b, colour.b, 3) << at.x << "," << at.y;
  }
  const Camera* ui = Scene::find("UI Camera")->getComponent<Camera>();
  // Opposite corners of the label, turned into screen pixels, bound the area searched for
  // lettering that differs from the background.
  const auto corners = advert->find("lblWorld")->getComponent<Label>()->corners();
  const glm::vec3 lo = ui->worldToScreenPoint(corners[0]);
  const glm::vec3 hi = ui->worldToScreenPoint(corners[2]);
  EXPECT_GT(OffscreenScreen::differing(picture, static_cast<int>(lo.x), static_cast<int>(lo.y),
                                       static_cast<int>(hi.x), static_cast<int>(hi.y), colour),
            300)
      << "the world's name is written";
}
}  // namespace
