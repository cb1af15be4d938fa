#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/Device.h"

// What the desktop game was asked to do on its command line.
struct DesktopOptions {
  std::optional<std::string> language;
  // The development platform by default: there every service of the game answers on a
  // desktop (sign-in, rewarded adverts and install checks complete at once), so the
  // whole game can be played; Android and iOS are for trying their branches, and show
  // the game's own house adverts where a phone shows its advertising service's.
  RuntimePlatform platform = RuntimePlatform::LinuxEditor;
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
