// The desktop game played through as a player plays it, offscreen: the title, the world
// map, a world's stage, play, the pause menu and back out again, every step a real click
// or key through SDL's event queue. A picture of every scene is kept in
// artefacts/playthrough.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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

std::size_t coloursOf(const std::filesystem::path& file) {
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  if (pixels == nullptr) {
    return 0;
  }
  std::set<int> colours;
  for (int i = 0; i < w * h; i += 7) {
    colours.insert((pixels[i * 3] << 16) | (pixels[i * 3 + 1] << 8) | pixels[i * 3 + 2]);
  }
  stbi_image_free(pixels);
  return colours.size();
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
    EXPECT_GE(coloursOf(shots / (std::string(e.shot) + ".png")), kSceneColours) << e.shot << " is blank";
  }
  EXPECT_EQ(game.stopWith(SIGTERM), 0);
}
