// A player's first start of the desktop game, with no options but a save folder: a
// phone's title, without the developer buttons the development platform shows.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "GameProcess.h"

namespace {
constexpr const char* kScript = R"(wait SceneLobby
frames 30
shot title
)";

// Pixels of the developer buttons' red in the title's top left corner, where they stand
// in a 360x640 window.
int developerButtonPixels(const std::filesystem::path& file) {
  int w = 0;
  int h = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
  if (pixels == nullptr) {
    return -1;
  }
  int red = 0;
  for (int y = 10; y < 110 && y < h; ++y) {
    for (int x = 10; x < 100 && x < w; ++x) {
      const unsigned char* p = pixels + (y * w + x) * 3;
      red += (p[0] > 150 && p[1] < 100 && p[2] < 100) ? 1 : 0;
    }
  }
  stbi_image_free(pixels);
  return red;
}

struct TitleRun {
  std::string log;
  int buttonPixels = -1;
};

TitleRun startAtTheTitle(const std::vector<std::string>& options) {
  DataFolder data;
  const std::filesystem::path script = data.path / "title.txt";
  std::ofstream(script) << kScript;
  std::vector<std::string> arguments{"--data",  (data.path / "save").string(), "--window", "360x640",
                                     "--input-script", script.string(), "--shots", (data.path / "shots").string(),
                                     "--seconds", "120"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  GameProcess game(arguments);
  TitleRun run;
  if (game.waitForLog("script: shot title", std::chrono::seconds(120))) {
    run.buttonPixels = developerButtonPixels(data.path / "shots" / "title.png");
  }
  game.stopWith(SIGTERM);
  run.log = game.log();
  return run;
}
}  // namespace

TEST(FirstStartTest, TheDefaultIsAPhoneWhoseTitleHasNoDeveloperButtons) {
  const TitleRun player = startAtTheTitle({});
  EXPECT_NE(player.log.find("platform: android"), std::string::npos) << player.log;
  ASSERT_GE(player.buttonPixels, 0) << player.log;
  EXPECT_LT(player.buttonPixels, 50) << "no developer buttons on a player's title";

  const TitleRun developer = startAtTheTitle({"--platform", "editor"});
  EXPECT_NE(developer.log.find("platform: editor"), std::string::npos) << developer.log;
  EXPECT_GT(developer.buttonPixels, 1000) << "the development platform shows them where they stand";
}
