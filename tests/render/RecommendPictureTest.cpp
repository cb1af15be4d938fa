// The recommended-games panel over the world map, drawn offscreen: each row shows its
// game's icon from the cache when it is there and the placeholder otherwise.
#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "core/KesText.h"
#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"
#include "services/GameListManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// Plants one icon in a cache folder inside the test's own assets, fills the game list, then loads
// the world, opens the panel and judges the picture by counting pixels. The cached file and the
// list are ready before the panel opens, and frames run before the draw, because drawing takes the
// scene as it stands. Rows are found through the scene tree, their icons by the colours inside
// each widget's rectangle on the screen.
class RecommendPictureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The button texts compared in the test are Korean, so the language is chosen before the scene
    // loads.
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    Resources::setCacheFolder(assets.dir() / "cache");
  }
  void TearDown() override {
    // The folder was set through a static call and lies in this test's assets, so it is cleared
    // before they are torn down.
    Resources::setCacheFolder({});
    RenderTest::TearDown();
  }
  // The on-screen rectangle (x0, y0, x1, y1) of a widget, a little inside its edges.
  glm::ivec4 rectOf(SceneObject* object) const {
    const Camera* camera = Scene::find("UI Camera")->getComponent<Camera>();
    const auto corners = Widget::of(object)->corners();
    const glm::vec3 lo = camera->worldToScreenPoint(corners[0]);
    const glm::vec3 hi = camera->worldToScreenPoint(corners[2]);
    return {static_cast<int>(lo.x) + 3, static_cast<int>(lo.y) + 3, static_cast<int>(hi.x) - 3,
            static_cast<int>(hi.y) - 3};
  }
  // The share of the rectangle's pixels near `colour`.
  static float shareOf(const Picture& p, glm::ivec4 r, glm::ivec4 colour) {
    const int all = (r.z - r.x) * (r.w - r.y);
    // With 2000 pixels of which 500 differ, the share is 0.75. The rectangle should lie inside the
    // picture: differing() skips what is outside, so those pixels would count as near the colour.
    // An empty one gives 0 instead of dividing by zero.
    return all > 0 ? 1.0f - static_cast<float>(differing(p, r.x, r.y, r.z, r.w, colour)) / all : 0.0f;
  }
  // The share of the rectangle's pixels that are plainly red.
  static float redShare(const Picture& p, glm::ivec4 r) {
    int red = 0;
    for (int y = r.y; y < r.w; ++y) {
      for (int x = r.x; x < r.z; ++x) {
        const glm::ivec4 c = pixel(p, x, y);
        red += c.r > 150 && c.g < 80 && c.b < 80 ? 1 : 0;
      }
    }
    const int all = (r.z - r.x) * (r.w - r.y);
    return all > 0 ? static_cast<float>(red) / all : 0.0f;
  }
};

TEST_F(RecommendPictureTest, RowsShowTheCachedIconOrThePlaceholder) {
  const std::string cachedAddress = "http://127.0.0.1/red.png";
  Picture red{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 0)};
  for (std::size_t i = 0; i < red.rgba.size(); i += 4) {
    // The buffer starts zeroed, so setting red and alpha is enough for an opaque red well past the
    // limits in redShare().
    red.rgba[i] = 230;
    red.rgba[i + 3] = 255;
  }
  std::filesystem::create_directories(assets.dir() / "cache" / "Icons");
  // The MD5 of the address names the file, which ties this picture to the first game; the other
  // two have none in the cache.
  ASSERT_TRUE(PngFile::write(assets.dir() / "cache" / "Icons" / (KesText::getMD5(cachedAddress) + ".png"), red));

  GameListManager* games = Scene::create("GameList")->addComponent<GameListManager>();
  const struct {
    const char* name;
    const char* package;
    std::string icon;
    GAMELISTITEM_STATE state;
    bool featured;
  } listed[] = {{"Knife Hit", "com.fernwick.knives", cachedAddress, GAMELISTITEM_STATE::REWARDED, false},
                {"Block Tower", "com.fernwick.blocks", "http://127.0.0.1:1/none.png", GAMELISTITEM_STATE::NONE, true},
                {"Rope Cut", "com.fernwick.ropes", "", GAMELISTITEM_STATE::INSTALLED, false}};
  for (const auto& game : listed) {
    auto item = std::make_shared<GameListItem>();
    item->mstr_Name = game.name;
    item->mstr_PackageName = game.package;
    item->mstr_ThumbPath = game.icon;
    item->m_State = game.state;
    item->mbln_Featured = game.featured;
    item->mn_Index = games->countTocList();
    games->addTocList(item);
  }
  ASSERT_TRUE(engine->loadScene("SceneWorld"));
  frames(2);
  // The first visit's welcome goes first.
  PopupManager::getInstance()->cmd_OK();
  UIManager::getInstance()->showUI("UI_Recommend");
  frames(2);
  const Picture p = draw();
  keep(p, "world-recommend");

  SceneObject* grid = Scene::find("UI Root/UI_Recommend/Scroll View/Grid");
  ASSERT_EQ(grid->childCount(), 3);
  const char* buttons[] = {"설치됨", "설치하기", "확인하기"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(grid->child(i)->find("button/Label")->getComponent<Label>()->text, buttons[i]);
  }
  EXPECT_GT(redShare(p, rectOf(grid->child(0)->find("Image"))), 0.9f) << "the cached icon";
  for (int i : {1, 2}) {
    const glm::ivec4 icon = rectOf(grid->child(i)->find("Image"));
    EXPECT_LT(redShare(p, icon), 0.05f) << i;
    // The placeholder: a picture of its own, not the row behind it.
    const glm::ivec4 rowColour = pixel(p, rectOf(grid->child(i)).z - 4, rectOf(grid->child(i)).y + 4);
    EXPECT_LT(shareOf(p, icon, rowColour), 0.5f) << i;
  }
}

}  // namespace
