// The whole look on one page for a reviewer: the play, title, map and stage screens in
// Korean and in English beside every interface picture the build draws, written to
// artefacts/gallery/contact-sheet.png. The check is that every picture shows.
#include <filesystem>
#include <iostream>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"
#include "support/PlaySceneFixture.h"

namespace {
namespace fs = std::filesystem;

constexpr int kSceneWidth = 360;
constexpr int kSceneHeight = 640;
constexpr int kColumns = 7;
constexpr float kCell = 100.0f;  // interface units a picture's cell takes on the picture page

// A UI camera over the 720x1280 interface, one unit a pixel, and a grey ground.
const char* kGalleryScene = R"({"name": "SceneGallery", "objects": [
  {"name": "UI Camera", "layer": "UI", "position": [0, 0, -10], "behaviours": [
    {"type": "Camera", "orthographic": true, "orthographicSize": 640, "backgroundColor": [0.45, 0.45, 0.48, 1],
     "cullingMask": ["UI"], "nearClipPlane": 0.1, "farClipPlane": 200}]}]})";

void blit(Picture& sheet, const Picture& part, int left, int top) {
  for (int y = 0; y < part.height && top + y < sheet.height; ++y) {
    const auto* from = &part.rgba[static_cast<std::size_t>(y * part.width) * 4];
    auto* to = &sheet.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(sheet.width) +
                            static_cast<std::size_t>(left)) * 4];
    std::copy(from, from + static_cast<std::ptrdiff_t>(std::min(part.width, sheet.width - left)) * 4, to);
  }
}

// Every picture the build draws, by name, without its high-density twin.
std::vector<std::string> builtPictures() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(STOVANEL_BUILD_ASSET_DIR) / "Resources" / "UI")) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() == ".png" && !stem.ends_with("@2x")) {
      names.insert("UI/" + stem + ".png");
    }
  }
  return {names.begin(), names.end()};
}

class ContactSheetTest : public PlayTest {
 protected:
  void TearDown() override {
    screen.close();
    PlayTest::TearDown();
  }
  Picture sceneFrame(const std::string& scene) {
    if (scene == "SceneGame") {
      EXPECT_TRUE(startPlay(0));
    } else {
      EXPECT_TRUE(engine->loadScene(scene));
      frames(2);
    }
    return screen.draw();
  }
  OffscreenScreen screen;
};
}  // namespace

TEST_F(ContactSheetTest, TheWholeLookOnOnePage) {
  const std::vector<std::string> scenes = {"SceneGame", "SceneLobby", "SceneWorld", "SceneStage"};
  const std::vector<std::string> languages = {"Korean", "English"};
  Picture sheet;
  sheet.width = kSceneWidth * static_cast<int>(scenes.size()) + 720;
  sheet.height = 1280;
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width * sheet.height) * 4, 255);

  ASSERT_TRUE(screen.open(*engine, kSceneWidth, kSceneHeight));
  for (std::size_t l = 0; l < languages.size(); ++l) {
    ASSERT_TRUE(KesLocal::setLanguage(languages[l]));
    for (std::size_t s = 0; s < scenes.size(); ++s) {
      blit(sheet, sceneFrame(scenes[s]), static_cast<int>(s) * kSceneWidth, static_cast<int>(l) * kSceneHeight);
    }
  }
  ASSERT_TRUE(KesLocal::setLanguage("Korean"));

  // The picture page: each picture fitted into its cell, in name order.
  screen.close();
  ASSERT_TRUE(screen.open(*engine, 720, 1280));
  assets.write("scenes/SceneGallery.json", kGalleryScene);
  ASSERT_TRUE(engine->loadScene("SceneGallery"));
  const std::vector<std::string> pictures = builtPictures();
  ASSERT_LE(pictures.size(), static_cast<std::size_t>(kColumns * 12));
  std::vector<glm::vec2> centres;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    const glm::vec2 at(-300.0f + kCell * static_cast<float>(column), 580.0f - kCell * static_cast<float>(row));
    SceneObject* o = Scene::create(pictures[i]);
    o->setLayer(Layers::nameToLayer("UI"));
    o->setLocalPosition({at, 0.0f});
    auto* sprite = o->addComponent<Sprite>();
    sprite->picture = pictures[i];
    const auto bytes = Resources::loadBytes(pictures[i]);
    ASSERT_TRUE(bytes.has_value()) << pictures[i];
    // The PNG header holds the size: fit the picture's shape into the cell.
    const auto be32 = [&](std::size_t at) {
      return static_cast<float>(((*bytes)[at] << 24) | ((*bytes)[at + 1] << 16) | ((*bytes)[at + 2] << 8) | (*bytes)[at + 3]);
    };
    const glm::vec2 size(be32(16), be32(20));
    sprite->size = size * (0.9f * kCell / std::max(size.x, size.y));
    centres.push_back(at + glm::vec2(360.0f, 640.0f));
  }
  frames(1);
  const Picture page = screen.draw();
  const glm::ivec4 ground = OffscreenScreen::pixel(page, 2, 2);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const glm::ivec2 c(centres[i]);
    EXPECT_GT(OffscreenScreen::differing(page, c.x - 40, c.y - 40, c.x + 40, c.y + 40, ground), 300)
        << pictures[i] << " does not show";
  }
  blit(sheet, page, kSceneWidth * static_cast<int>(scenes.size()), 0);

  const fs::path out = fs::path("artefacts") / "gallery" / "contact-sheet.png";
  fs::create_directories(out.parent_path());
  ASSERT_TRUE(PngFile::write(out, sheet));
  std::cout << "contact sheet of the game's look: " << fs::absolute(out).string() << "\n";
}
