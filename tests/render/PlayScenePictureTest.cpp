// The real play scene on the first world, drawn offscreen: the object's blocks are where
// the main camera looks, the object shows where blocks are gone, the progress label's
// text is drawn, an open popup covers the centre.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "support/PlaySceneFixture.h"
#include "render/PlayPictureFixture.h"
#include "desktop/SdlInput.h"
#include "ui/PopupManager.h"

#include <SDL.h>

namespace {
class PlayScenePictureTest : public PlayPictureTest {};

TEST_F(PlayScenePictureTest, ObjectLabelAndPopup) {
  SceneGame* game = startPlay(0);
  ASSERT_NE(game, nullptr);
  // Let the drop-in land.
  frames(90);
  const Camera* main = state().mainCamera()->getComponent<Camera>();
  const Camera* ui = state().uiCamera()->getComponent<Camera>();
  ASSERT_NE(main, nullptr);
  const Picture before = screen.draw();
  OffscreenScreen::keep(before, "play-scene");
  // The world's sky without the play field's camera, to tell the blocks from.
  Camera* field = state().mainCamera()->getComponent<Camera>();
  field->setEnabled(false);
  const Picture sky = screen.draw();
  field->setEnabled(true);

  // Most blocks facing the camera show at their screen points (others may hide behind
  // their neighbours' edges or the object).
  const std::vector<Block*> all = blocks();
  ASSERT_GT(all.size(), 50u);
  int facing = 0;
  int drawn = 0;
  const glm::vec3 eye = state().mainCamera()->position();
  for (Block* b : all) {
    const glm::vec3 at = b->gameObject()->position();
    const glm::vec3 outward = glm::normalize(at - state().objectHolder()->position());
    if (glm::dot(outward, glm::normalize(eye - at)) < 0.5f) {
      continue;
    }
    ++facing;
    const glm::vec3 s = main->worldToScreenPoint(at);
    const glm::ivec4 behind = OffscreenScreen::pixel(sky, static_cast<int>(s.x), static_cast<int>(s.y));
    drawn += OffscreenScreen::differing(before, static_cast<int>(s.x) - 1, static_cast<int>(s.y) - 1,
                                        static_cast<int>(s.x) + 2, static_cast<int>(s.y) + 2, behind) == 9;
  }
  ASSERT_GT(facing, 10);
  EXPECT_GE(drawn, facing * 9 / 10) << drawn << " of " << facing << " facing blocks drawn";

  // The progress label ("0% 완료"): text pixels inside its rectangle.
  Label* percent = Scene::find("UI Root/UI_Ingame/ObjectPercentLabel")->getComponentInChildren<Label>();
  ASSERT_NE(percent, nullptr);
  ASSERT_FALSE(percent->displayText().empty());
  const auto corners = percent->corners();
  const glm::vec3 lo = ui->worldToScreenPoint(corners[0]);
  const glm::vec3 hi = ui->worldToScreenPoint(corners[2]);
  const glm::ivec4 behind = OffscreenScreen::pixel(before, static_cast<int>(lo.x) + 1, static_cast<int>(lo.y) + 1);
  EXPECT_GT(OffscreenScreen::differing(before, static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x),
                                       static_cast<int>(hi.y), behind),
            150);

  // An OK popup covers the centre of the screen with its window, in the cream of the
  // panel picture.
  PopupManager::getInstance()->show(POPUPTYPE::OK, "완료", "테스트", nullptr, "", "");
  frames(30);
  const Picture open = screen.draw();
  OffscreenScreen::keep(open, "play-scene-popup");
  const glm::ivec4 centre = OffscreenScreen::pixel(open, 360, 640 - 80);
  EXPECT_NEAR(centre.r, 248, 8);
  EXPECT_NEAR(centre.g, 234, 12);
  EXPECT_NEAR(centre.b, 212, 16);
}
// A click of the mouse on the play field, as SDL reports it, is a tap: it throws.
TEST_F(PlayScenePictureTest, AClickOnTheFieldThrows) {
  startPlay(0);
  frames(90);
  SdlInput input(true);
  input.setPlace({720, 1280}, {720, 1280}, {0, 0, 720, 1280});
  const int touches = GameData::getInstance()->getTouchCount();
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = static_cast<int>(fieldPoint().x);
  press.button.y = 1280 - static_cast<int>(fieldPoint().y);
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  input.beginFrame();
  input.handle(press);
  input.handle(release);
  frames(1);
  input.beginFrame();
  frames(1);
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), touches + 1);
  EXPECT_FALSE(throwsInFlight().empty());
}

// As blocks go, the object they wrap shows through the gap in the shell. The object is
// drawn once in magenta and once in green: its pixels are those that follow the colour.
TEST_F(PlayScenePictureTest, TheObjectShowsThroughAGapInTheShell) {
  startPlay(0);
  frames(90);
  MeshRenderer* object = shell().meshHolder()->getComponentInChildren<MeshRenderer>();
  ASSERT_NE(object, nullptr);
  const Camera* main = state().mainCamera()->getComponent<Camera>();
  const glm::vec3 eye = state().mainCamera()->position();
  const glm::vec3 centre = state().objectHolder()->position();
  int removed = 0;
  for (Block* b : blocks()) {
    const glm::vec3 at = b->gameObject()->position();
    if (glm::dot(glm::normalize(at - centre), glm::normalize(eye - centre)) > 0.3f) {
      Scene::destroy(b->gameObject());
      ++removed;
    }
  }
  ASSERT_GT(removed, 10);
  frames(1);

  object->material().setColor({1.0f, 0.0f, 1.0f, 1.0f});
  const Picture magenta = screen.draw();
  OffscreenScreen::keep(magenta, "play-scene-object-in-gap");
  object->material().setColor({0.0f, 1.0f, 0.0f, 1.0f});
  const Picture green = screen.draw();

  const glm::vec3 s = main->worldToScreenPoint(centre);
  int following = 0;
  for (int y = static_cast<int>(s.y) - 150; y < static_cast<int>(s.y) + 150; ++y) {
    for (int x = static_cast<int>(s.x) - 150; x < static_cast<int>(s.x) + 150; ++x) {
      const glm::ivec4 m = OffscreenScreen::pixel(magenta, x, y);
      const glm::ivec4 g = OffscreenScreen::pixel(green, x, y);
      following += m.r > m.g + 40 && m.b > m.g + 40 && g.g > g.r + 40 && g.g > g.b + 40;
    }
  }
  EXPECT_GT(following, 400) << "pixels of the object inside the gap";
}
}  // namespace
