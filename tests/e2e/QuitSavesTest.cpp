// The real `stovanel`, headless, ended the way a desktop ends a program: what it played
// since its last timed save is in its data folder afterwards.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "core/KesText.h"
#include "platform/PreferenceStore.h"

namespace {
// The play time stored in the folder's save; none without a save.
std::optional<double> savedPlayTime(const std::filesystem::path& folder) {
  if (!Preferences::openDataFolder(folder)) {
    return std::nullopt;
  }
  const auto data = Preferences::store()->getString("DATA");
  Preferences::close();
  const auto text = KesText::Base64Decode(data);
  if (!text) {
    return std::nullopt;
  }
  const auto document = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (!document.is_object() || !document.contains("PLAYTIME") || !document["PLAYTIME"].is_number()) {
    return std::nullopt;
  }
  return document["PLAYTIME"].get<double>();
}
}  // namespace

// SIGTERM and SIGINT (a desktop's log-out, Ctrl+C) end the run cleanly, and a clean end
// saves: the play time counted up to the signal is kept, long before the first timed
// save a minute into play.
TEST(QuitSavesTest, ASignalledQuitKeepsThePlay) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    DataFolder folder;
    ASSERT_FALSE(folder.path.empty());
    GameProcess game({"--data", folder.path.string(), "--scene", "SceneGame", "--window", "270x480", "--seconds", "120"});
    ASSERT_TRUE(game.waitForLog("Stovanel started", std::chrono::seconds(60))) << game.log();
    std::this_thread::sleep_for(std::chrono::seconds(8));
    EXPECT_EQ(game.stopWith(signal), 0) << game.log();
    const auto played = savedPlayTime(folder.path);
    ASSERT_TRUE(played.has_value()) << game.log();
    // Frames run slow on a busy machine, but the save made as the first object is
    // built holds about half a second.
    EXPECT_GT(*played, 1.5) << game.log();
  }
}
