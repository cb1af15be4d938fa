// Draws a play-like scene offscreen and checks the picture where things must be.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"
#include "render/RenderScenes.h"

namespace {
class ScenePictureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    for (int kind = 0; kind < 5; ++kind) {
      assets.write(fmt::format("Resources/TestBlocks/Block_{}.json", kind), RenderScenes::blockTemplate(kind));
    }
    assets.write("scenes/ScenePicture.json", RenderScenes::scene("ScenePicture"));
    ASSERT_TRUE(engine->loadScene("ScenePicture"));
    std::vector<const SceneObject*> kinds;
    for (int kind = 0; kind < 5; ++kind) {
      kinds.push_back(Resources::load(fmt::format("TestBlocks/Block_{}", kind)));
      ASSERT_NE(kinds.back(), nullptr);
    }
    RenderScenes::buildShell(Scene::find("ObjectPosition"), kinds, 300, 2.0f);
    frames(2);
  }
  Camera* mainCamera() { return Scene::find("Main Camera")->getComponent<Camera>(); }
  Camera* uiCamera() { return Scene::find("UI Camera")->getComponent<Camera>(); }
  glm::ivec4 sky() { return {140, 199, 242, 255}; }
};

TEST_F(ScenePictureTest, BlocksLabelAndPopupAreWhereTheyBelong) {
  const Picture closed = draw();
  keep(closed, "scene-closed");
  ASSERT_EQ(closed.width, kWidth);
  ASSERT_EQ(closed.height, kHeight);

  // Far corners show the camera's sky; the object sits where the camera looks.
  EXPECT_EQ(differing(closed, 0, 100, 10, 110, sky()), 0);
  const glm::vec3 centre = mainCamera()->worldToScreenPoint(glm::vec3(0.0f));
  EXPECT_NEAR(centre.x, kWidth / 2.0f, 1.0f);
  EXPECT_NEAR(centre.y, kHeight / 2.0f, 1.0f);
  const int cx = static_cast<int>(centre.x);
  const int cy = static_cast<int>(centre.y);
  EXPECT_GT(differing(closed, cx - 40, cy - 40, cx + 40, cy + 40, sky()), 80 * 80 * 9 / 10);

  // A block on the shell facing the camera is drawn in its kind's colour at its point.
  SceneObject* front = nullptr;
  for (int i = 0; i < Scene::find("ObjectPosition")->childCount(); ++i) {
    SceneObject* b = Scene::find("ObjectPosition")->child(i);
    if (b->name() == "block" && (front == nullptr || b->position().z < front->position().z)) {
      front = b;
    }
  }
  ASSERT_NE(front, nullptr);
  const glm::vec3 at = mainCamera()->worldToScreenPoint(front->position() - glm::vec3(0, 0, 0.1f));
  const glm::ivec4 blockPixel = pixel(closed, static_cast<int>(at.x), static_cast<int>(at.y));
  const glm::vec4 colour = front->find("mesh")->getComponent<MeshRenderer>()->material().color();
  // Lit, so not the exact colour, but its strongest channel stays the strongest.
  const int strongest = colour.r >= colour.g && colour.r >= colour.b ? 0 : colour.g >= colour.b ? 1 : 2;
  EXPECT_GE(blockPixel[strongest], blockPixel[(strongest + 1) % 3]) << "at " << at.x << "," << at.y;
  EXPECT_GE(blockPixel[strongest], blockPixel[(strongest + 2) % 3]);

  // The gold label's text: pixels inside its rectangle that are neither the bar nor sky.
  Label* gold = Scene::find("UI Root/GoldBar/lblGold")->getComponent<Label>();
  const auto corners = gold->corners();
  const glm::vec3 lo = uiCamera()->worldToScreenPoint(corners[0]);
  const glm::vec3 hi = uiCamera()->worldToScreenPoint(corners[2]);
  const glm::ivec4 bar = pixel(closed, static_cast<int>(lo.x) + 2, static_cast<int>(lo.y) + 2);
  EXPECT_GT(differing(closed, static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x),
                      static_cast<int>(hi.y), bar),
            200);

  // Open the popup: its window covers the centre in the window's colour, over the blocks.
  Scene::find("UI Root/Popup")->setActive(true);
  frames(1);
  const Picture open = draw();
  keep(open, "scene-popup");
  const glm::ivec4 middle = pixel(open, kWidth / 2, kHeight / 2 - 40);
  EXPECT_NEAR(middle.r, 247, 3);
  EXPECT_NEAR(middle.g, 242, 3);
  EXPECT_NEAR(middle.b, 230, 3);
  // The dimmed screen beside the window is darker than the sky it covers.
  const glm::ivec4 dimmed = pixel(open, 5, 105);
  EXPECT_LT(dimmed.b, sky().b * 6 / 10);
  // The header's Hangul is drawn inside the window.
  const glm::vec3 header = uiCamera()->worldToScreenPoint(Scene::find("UI Root/Popup/Window/Header")->position());
  EXPECT_GT(differing(open, static_cast<int>(header.x) - 60, static_cast<int>(header.y) - 20,
                      static_cast<int>(header.x) + 60, static_cast<int>(header.y) + 20, {247, 242, 230, 255}),
            50);
}
}  // namespace
