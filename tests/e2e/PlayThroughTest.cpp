// The desktop game played through as a player plays it, offscreen: the title, the world
// map, a world's stage, play, the pause menu and back out again, every step a real click
// or key through SDL's event queue. A picture of every scene is kept in
// artefacts/playthrough; the game's log says which panels each picture shows and where.
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "GameProcess.h"

namespace {
// Window points of a 360x640 window: half the interface units (a 720x1280 screen).
constexpr const char* kScript = R"(# title
wait SceneLobby
shot title
click 180 510
# the world map, its welcome hint answered
wait SceneWorld
click 180 390
frames 10
shot map
# a closed world's open dialog, closed again
click 92 399
frames 10
shot open-dialog
click 245 485
frames 10
click 92 189
# the first world's stage, its hint answered (the stage's popups sit low, under the diorama)
wait SceneStage
click 180 585
frames 10
shot stage
click 180 590
# play: the first-game hint answered, knives thrown
wait SceneGame
frames 60
click 180 390
frames 10
click 180 450
frames 20
click 180 450
frames 20
shot play
key escape
frames 20
shot pause
click 180 475
# back on the stage, then the map, where the back key offers to quit
wait SceneStage
shot stage-again
key escape
wait SceneWorld
shot map-again
key escape
frames 20
shot quit
)";

// A picture with this many colours or more shows a scene rather than a blank screen.
constexpr std::size_t kSceneColours = 200;
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// A shot as RGB rows from the top; empty when it cannot be read.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  explicit Shot(const std::filesystem::path& file) {
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 3);
    if (pixels != nullptr) {
      rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
      stbi_image_free(pixels);
    }
  }
  const unsigned char* at(int x, int yFromTop) const {
    return &rgb[(static_cast<std::size_t>(yFromTop) * width + x) * 3];
  }
  std::size_t colours() const {
    std::set<int> found;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 21) {
      found.insert((rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]);
    }
    return found.size();
  }
};

// A panel as the game's log names it for a shot: its window's rectangle from the bottom
// left, in the shot's pixels.
struct ShownPanel {
  bool found = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

ShownPanel panelIn(const std::string& log, const std::string& shot, const std::string& panel) {
  const std::string mark = "script: shot " + shot + " shows " + panel + " at ";
  const std::size_t at = log.find(mark);
  ShownPanel p;
  if (at != std::string::npos) {
    std::istringstream numbers(log.substr(at + mark.size(), 40));
    p.found = static_cast<bool>(numbers >> p.x0 >> p.y0 >> p.x1 >> p.y1);
  }
  return p;
}

// The share of the rectangle's pixels that differ clearly between two shots.
double changedShare(const Shot& a, const Shot& b, const ShownPanel& r) {
  int changed = 0;
  int all = 0;
  for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y) {
    for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x) {
      const unsigned char* p = a.at(x, a.height - 1 - y);
      const unsigned char* q = b.at(x, b.height - 1 - y);
      changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24 ? 1 : 0;
      ++all;
    }
  }
  return all > 0 ? static_cast<double>(changed) / all : 0.0;
}
}  // namespace

TEST(PlayThroughTest, TitleMapStagePlayPauseAndBackByClicksAndKeys) {
  DataFolder data;
  const std::filesystem::path script = data.path / "playthrough.txt";
  std::ofstream(script) << kScript;
  const std::filesystem::path shots = std::filesystem::absolute("artefacts/playthrough");
  std::filesystem::remove_all(shots);
  GameProcess game({"--data", (data.path / "save").string(), "--window", "360x640", "--language", "Korean",
                    "--input-script", script.string(), "--shots", shots.string(), "--seconds", "240"});
  ASSERT_TRUE(game.waitForLog("script: shot quit", std::chrono::seconds(240))) << game.log();
  // The rest of the log: what the last shot showed.
  EXPECT_EQ(game.stopWith(SIGTERM), 0);
  const struct {
    const char* shot;
    const char* scene;
  } expected[] = {{"title", "SceneLobby"}, {"map", "SceneWorld"},         {"open-dialog", "SceneWorld"},
                  {"stage", "SceneStage"},
                  {"play", "SceneGame"},   {"pause", "SceneGame"},        {"stage-again", "SceneStage"},
                  {"map-again", "SceneWorld"}, {"quit", "SceneWorld"}};
  for (const auto& e : expected) {
    EXPECT_NE(game.log().find(std::string("script: shot ") + e.shot + " of " + e.scene), std::string::npos)
        << e.shot << " was not taken in " << e.scene << "\n"
        << game.log();
    EXPECT_GE(Shot(shots / (std::string(e.shot) + ".png")).colours(), kSceneColours) << e.shot << " is blank";
  }

  // The back key opened the pause menu over play and, on the map, the quit popup: each is
  // open, its window lies on screen, and the picture changed where it is.
  const struct {
    const char* shot;
    const char* before;
    const char* panel;
  } opened[] = {{"pause", "play", "UI_Pause"}, {"quit", "map-again", "UI_PopupQUIT"}};
  for (const auto& o : opened) {
    SCOPED_TRACE(o.shot);
    const ShownPanel panel = panelIn(game.log(), o.shot, o.panel);
    ASSERT_TRUE(panel.found) << o.panel << " is not open\n" << game.log();
    EXPECT_GE(panel.x0, 0);
    EXPECT_GE(panel.y0, 0);
    EXPECT_LE(panel.x1, kWidth);
    EXPECT_LE(panel.y1, kHeight);
    EXPECT_GT((panel.x1 - panel.x0) * (panel.y1 - panel.y0), kWidth * kHeight / 8) << "a window, not a speck";
    const Shot shown(shots / (std::string(o.shot) + ".png"));
    const Shot before(shots / (std::string(o.before) + ".png"));
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_EQ(before.width, kWidth);
    EXPECT_GT(changedShare(before, shown, panel), 0.5) << "the picture where " << o.panel << " is";
  }
}
