#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Device.h"

// What the desktop game was asked to do on its command line.
struct DesktopOptions {
  std::optional<std::string> language;
  // A phone by default, so a player starts as on a phone: no developer buttons, asked
  // before signing in, the game's own house adverts where a phone shows its advertising
  // service's. The development platform (editor), where every service answers at once,
  // is for developers trying every feature.
  RuntimePlatform platform = RuntimePlatform::Android;
  std::filesystem::path dataFolder;
  std::optional<std::string> gameServer;
  std::optional<std::string> couponServer;
  std::optional<std::string> promoServer;
  glm::ivec2 windowSize{0};  // zero: a portrait window that fits the display
  double seconds = 0.0;      // zero: until the player quits
  std::filesystem::path screenshot;
  // Set: the player's steps read from this file (see InputScript), the run ending after
  // the last; its shots go into `shots`.
  std::filesystem::path inputScript;
  std::filesystem::path shots = "shots";
  // Set: draw the gallery of the game's look into this folder instead of playing.
  std::filesystem::path gallery;
  // Set: draw every world's models onto a contact sheet per world in this folder instead of playing.
  std::filesystem::path modelGallery;
  // Where the run begins: the title, as on a phone; another scene for trying it directly.
  std::string scene = "SceneLobby";
  int world = 0;
};

namespace DesktopOptionsParser {
// The options, or the process exit code when the command line asked for help or was
// wrong (CLI11 has printed why).
struct Result {
  std::optional<DesktopOptions> options;
  int exitCode = 0;
};
Result parse(int argc, const char* const* argv);
// "540x960" → (540, 960); none for anything else or sizes below 90x160.
std::optional<glm::ivec2> parseWindowSize(const std::string& text);
// A service address as given, ending in "/"; none unless http:// or https://.
std::optional<std::string> parseServerAddress(const std::string& text);
}  // namespace DesktopOptionsParser
