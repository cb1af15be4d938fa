// What the renderer draws: instanced blocks, cameras in depth order with their masks,
// hit flashes, and the interface's fill, fade and clipping.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"
#include "render/RenderScenes.h"

namespace {
// A perspective camera on the Default and BLOCK layers with a grey background, and an
// interface camera drawn after it, one unit a pixel with the origin in the middle.
const char* kScene = R"({"name": "SceneDrawing", "objects": [
  {"name": "Main Camera", "position": [0, 0, -10],
   "behaviours": [{"type": "Camera", "backgroundColor": [0.5, 0.5, 0.5, 1], "cullingMask": ["Default", "BLOCK"]}]},
  {"name": "UI Camera", "layer": "UI", "position": [0, 0, -10],
   "behaviours": [{"type": "Camera", "orthographic": true, "orthographicSize": 320, "depth": 1,
                   "clearColor": false, "cullingMask": ["UI"]}]}]})";

class DrawingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    assets.write("scenes/SceneDrawing.json", kScene);
    for (int kind = 0; kind < 2; ++kind) {
      assets.write(fmt::format("Resources/TestBlocks/Block_{}.json", kind), RenderScenes::blockTemplate(kind));
    }
    ASSERT_TRUE(engine->loadScene("SceneDrawing"));
  }
  SceneObject* sprite(const std::string& name, glm::vec2 at, glm::vec2 size, glm::vec4 colour, SceneObject* parent = nullptr) {
    SceneObject* o = Scene::create(name, parent);
    o->setLayer(Layers::nameToLayer("UI"));
    o->setLocalPosition({at, 0.0f});
    auto* s = o->addComponent<Sprite>();
    s->size = size;
    s->color = colour;
    return o;
  }
  static constexpr glm::ivec4 kGrey{128, 128, 128, 255};
};

TEST_F(DrawingTest, ThousandsOfBlocksAreAFewDrawCalls) {
  SceneObject* holder = Scene::create("holder");
  holder->setPosition({0, 0, 5});
  const std::vector<const SceneObject*> kinds = {Resources::load("TestBlocks/Block_0"), Resources::load("TestBlocks/Block_1")};
  RenderScenes::buildShell(holder, kinds, 2000, 2.0f);
  // A different mesh and a hidden layer add one call and nothing.
  SceneObject* ball = Scene::create("ball");
  ball->addComponent<MeshFilter>()->shape = "sphere";
  ball->addComponent<MeshRenderer>();
  SceneObject* hidden = Scene::create("hidden");
  hidden->setLayer(Layers::nameToLayer("OBJECT"));
  hidden->addComponent<MeshFilter>();
  hidden->addComponent<MeshRenderer>();
  frames(1);
  draw();
  EXPECT_EQ(screen.renderer->stats().drawCalls, 2);
  EXPECT_EQ(screen.renderer->stats().instances, 2001);
  // The same again with the blocks switched off: only the ball is left.
  holder->setActive(false);
  frames(1);
  draw();
  EXPECT_EQ(screen.renderer->stats().drawCalls, 1);
  EXPECT_EQ(screen.renderer->stats().instances, 1);
}

TEST_F(DrawingTest, EmissionFlashesABlockWhite) {
  SceneObject* block = Scene::instantiate(Resources::load("TestBlocks/Block_0"));
  block->setPosition({0, 0, 0});
  block->setLocalScale(glm::vec3(3));
  frames(1);
  const glm::ivec4 plain = pixel(draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(plain.r, plain.g + 60);
  block->find("mesh")->getComponent<MeshRenderer>()->material().setColor("_EmissionColor", glm::vec4(1));
  const glm::ivec4 flashed = pixel(draw(), kWidth / 2, kHeight / 2);
  EXPECT_GT(flashed.g, 240);
  EXPECT_GT(flashed.b, 240);
}

TEST_F(DrawingTest, LaterCamerasDrawOverEarlierOnesOnlyOnTheirLayers) {
  // A red block in the world and, at the same screen point, a green interface square.
  SceneObject* block = Scene::instantiate(Resources::load("TestBlocks/Block_0"));
  block->setLocalScale(glm::vec3(3));
  sprite("square", {0, 0}, {40, 40}, {0, 1, 0, 1});
  frames(1);
  const Picture both = draw();
  EXPECT_EQ(pixel(both, kWidth / 2, kHeight / 2), glm::ivec4(0, 255, 0, 255));
  EXPECT_GT(pixel(both, kWidth / 2 + 40, kHeight / 2).r, 150) << "the block beside the square";
  // Swapped in depth: the world camera clears the screen after the interface.
  Scene::find("UI Camera")->getComponent<Camera>()->depth = -1;
  const Picture swapped = draw();
  EXPECT_GT(pixel(swapped, kWidth / 2, kHeight / 2).r, 150);
  EXPECT_LT(pixel(swapped, kWidth / 2, kHeight / 2).g, 100);
}

TEST_F(DrawingTest, FillFadeAndClipOfTheInterface) {
  struct Case {
    FillMethod method;
    bool invert;
    float amount;
    glm::ivec2 shown;   // offsets from the sprite's centre that must be white
    glm::ivec2 hidden;  // and that must not be
  };
  const Case cases[] = {{FillMethod::Horizontal, false, 0.5f, {-30, 0}, {30, 0}},
                        {FillMethod::Horizontal, true, 0.5f, {30, 0}, {-30, 0}},
                        {FillMethod::Vertical, false, 0.5f, {0, -30}, {0, 30}},
                        {FillMethod::Radial360, false, 0.25f, {20, 20}, {-20, 20}},
                        {FillMethod::Radial360, true, 0.25f, {-20, 20}, {20, 20}},
                        {FillMethod::None, false, 0.0f, {30, 30}, {80, 0}}};
  SceneObject* o = sprite("gauge", {0, 0}, {100, 100}, {1, 1, 1, 1});
  auto* gauge = o->getComponent<Sprite>();
  for (const Case& c : cases) {
    gauge->fillMethod = c.method;
    gauge->fillInvert = c.invert;
    gauge->setFillAmount(c.amount);
    frames(1);
    const Picture p = draw();
    const glm::ivec2 centre(kWidth / 2, kHeight / 2);
    EXPECT_EQ(pixel(p, centre.x + c.shown.x, centre.y + c.shown.y), glm::ivec4(255, 255, 255, 255))
        << static_cast<int>(c.method) << " invert " << c.invert;
    EXPECT_EQ(pixel(p, centre.x + c.hidden.x, centre.y + c.hidden.y), kGrey)
        << static_cast<int>(c.method) << " invert " << c.invert;
  }

  // A panel at half alpha fades what lies under it.
  SceneObject* panel = Scene::create("panel");
  panel->setLayer(Layers::nameToLayer("UI"));
  panel->addComponent<Widget>()->alpha = 0.5f;
  o->setParent(panel);
  gauge->fillMethod = FillMethod::None;
  frames(1);
  const glm::ivec4 faded = pixel(draw(), kWidth / 2, kHeight / 2);
  EXPECT_NEAR(faded.r, 191, 3);

  // Inside a scroll panel only the panel's window is drawn.
  panel->getComponent<Widget>()->alpha = 1.0f;
  auto* scroll = panel->addComponent<ScrollPanel>();
  scroll->clipRect = {0, 0, 40, 40};
  frames(1);
  const Picture clipped = draw();
  EXPECT_EQ(pixel(clipped, kWidth / 2 + 10, kHeight / 2 + 10), glm::ivec4(255, 255, 255, 255));
  EXPECT_EQ(pixel(clipped, kWidth / 2 + 30, kHeight / 2), kGrey);
}
TEST_F(DrawingTest, SpritePicturesAndMissingOnes) {
  // A 2x2 picture: red and green on top, blue and white below.
  Picture p;
  p.width = 2;
  p.height = 2;
  p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  ASSERT_TRUE(PngFile::write(assets.dir() / "Resources/Test/quarters.png", p));
  SceneObject* shown = sprite("shown", {-80, 0}, {100, 100}, {1, 1, 1, 1});
  shown->getComponent<Sprite>()->picture = "Test/quarters.png";
  SceneObject* missing = sprite("missing", {80, 0}, {100, 100}, {1, 1, 0, 1});
  missing->getComponent<Sprite>()->picture = "Test/nothing.png";
  frames(1);
  const Picture drawn = draw();
  const int cx = kWidth / 2 - 80;
  const int cy = kHeight / 2;
  // Right up to its edges the picture keeps its own colours (no grey seeping in).
  EXPECT_GT(pixel(drawn, cx - 45, cy + 45).r, 240);
  EXPECT_GT(pixel(drawn, cx + 45, cy + 45).g, 240);
  EXPECT_GT(pixel(drawn, cx - 45, cy - 45).b, 240);
  EXPECT_LT(pixel(drawn, cx - 45, cy - 45).r, 15);
  // A picture that is not there leaves the sprite a plain quad of its colour.
  EXPECT_EQ(pixel(drawn, kWidth / 2 + 80, cy), glm::ivec4(255, 255, 0, 255));
}
}  // namespace
