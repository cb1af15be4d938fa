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

// A 30x30 picture: red corners of 10 pixels, green edges, a blue middle.
Picture framePicture(int scale) {
  Picture p;
  p.width = p.height = 30 * scale;
  p.rgba.resize(static_cast<std::size_t>(p.width * p.height) * 4);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const bool edgeX = x < 10 * scale || x >= 20 * scale;
      const bool edgeY = y < 10 * scale || y >= 20 * scale;
      const std::size_t i = static_cast<std::size_t>(y * p.width + x) * 4;
      p.rgba[i + 0] = edgeX && edgeY ? 255 : 0;
      p.rgba[i + 1] = edgeX != edgeY ? 255 : 0;
      p.rgba[i + 2] = !edgeX && !edgeY ? 255 : 0;
      p.rgba[i + 3] = 255;
    }
  }
  return p;
}

TEST_F(DrawingTest, NineSliceCornersKeepTheirSizeAsThePanelGrows) {
  ASSERT_TRUE(PngFile::write(assets.dir() / "Resources/Test/frame.png", framePicture(1)));
  SceneObject* panel = sprite("panel", {0, 0}, {120, 80}, {1, 1, 1, 1});
  Sprite* s = panel->getComponent<Sprite>();
  s->picture = "Test/frame.png";
  s->border = glm::vec4(10.0f);
  const int cx = kWidth / 2;
  const int cy = kHeight / 2;
  for (const glm::vec2 size : {glm::vec2(120, 80), glm::vec2(300, 200)}) {
    s->size = size;
    frames(1);
    const Picture drawn = draw();
    keep(drawn, fmt::format("nine_slice_{}x{}", size.x, size.y));
    const int x0 = cx - static_cast<int>(size.x) / 2;
    const int y0 = cy - static_cast<int>(size.y) / 2;
    // Corner, then past it along the bottom edge and up the left edge (a stretched
    // picture would still be red there on the big panel).
    const glm::ivec4 corner = pixel(drawn, x0 + 6, y0 + 6);
    EXPECT_GT(corner.r, 230) << size.x;
    EXPECT_LT(corner.g, 25) << size.x;
    EXPECT_GT(pixel(drawn, x0 + 25, y0 + 4).g, 230) << size.x;
    EXPECT_GT(pixel(drawn, x0 + 4, y0 + 25).g, 230) << size.x;
    EXPECT_GT(pixel(drawn, x0 + static_cast<int>(size.x) - 6, y0 + static_cast<int>(size.y) - 6).r, 230) << size.x;
    EXPECT_GT(pixel(drawn, cx, cy).b, 230) << "the middle stretches both ways";
    EXPECT_GT(pixel(drawn, x0 + static_cast<int>(size.x) / 2, y0 + 4).g, 230) << "the edges stretch along";
  }
  // A gauge fill runs across the nine pieces as across one quad.
  s->fillMethod = FillMethod::Horizontal;
  s->setFillAmount(0.5f);
  frames(1);
  const Picture filled = draw();
  EXPECT_GT(pixel(filled, cx - 20, cy).b, 230);
  EXPECT_EQ(pixel(filled, cx + 20, cy), kGrey);
}

TEST_F(DrawingTest, ADenseScreenTakesThePicturesTwinWithTheSameBorders) {
  ASSERT_TRUE(PngFile::write(assets.dir() / "Resources/Test/frame.png", framePicture(1)));
  Picture twin = framePicture(2);
  for (std::size_t i = 0; i < twin.rgba.size(); i += 4) {
    twin.rgba[i + 2] = twin.rgba[i + 1] == 255 ? 255 : twin.rgba[i + 2];  // cyan edges mark the twin
  }
  ASSERT_TRUE(PngFile::write(assets.dir() / "Resources/Test/frame@2x.png", twin));
  // Drawn at two screen pixels a unit: a 100x60 panel covers 200x120 pixels.
  SceneObject* panel = sprite("panel", {0, 0}, {100, 60}, {1, 1, 1, 1});
  panel->setLocalScale(glm::vec3(2.0f));
  Sprite* s = panel->getComponent<Sprite>();
  s->picture = "Test/frame.png";
  s->border = glm::vec4(10.0f);
  frames(1);
  const Picture drawn = draw();
  const int x0 = kWidth / 2 - 100;
  const int y0 = kHeight / 2 - 60;
  EXPECT_GT(pixel(drawn, x0 + 16, y0 + 16).r, 230) << "a 10-unit corner is 20 pixels on this screen";
  const glm::ivec4 edge = pixel(drawn, x0 + 30, y0 + 8);
  EXPECT_GT(edge.g, 230);
  EXPECT_GT(edge.b, 230) << "the twin's edge, not the plain picture's";
  // At one pixel a unit the plain picture is drawn.
  panel->setLocalScale(glm::vec3(1.0f));
  frames(1);
  const glm::ivec4 plainEdge = pixel(draw(), kWidth / 2 - 50 + 20, kHeight / 2 - 30 + 4);
  EXPECT_GT(plainEdge.g, 230);
  EXPECT_LT(plainEdge.b, 25);
}
}  // namespace
