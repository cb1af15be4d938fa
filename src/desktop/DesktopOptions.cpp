/*
 * Turns the command line into a DesktopOptions in two passes. CLI11 first fills plain local
 * strings and numbers and rejects what it can check itself; then the platform, window size and
 * server addresses are converted by helpers that answer none for bad text. The first failure ends
 * the parse with an exit code and no options, so a caller never gets a half-filled set. The scene
 * name is passed on unchecked.
 */
#include "desktop/DesktopOptions.h"

#include <charconv>

#include <CLI/CLI.hpp>

#include "desktop/DesktopPlatform.h"
#include "platform/PreferenceStore.h"

namespace DesktopOptionsParser {
// Both numbers must use up their whole side of the first x: "540x960" stops exactly at the x and
// at the end, while "540x960px" leaves "px" over and "x960" has no width, so both give none. Signs
// such as "+540" and spaces fail too, as from_chars takes neither.
std::optional<glm::ivec2> parseWindowSize(const std::string& text) {
  const auto x = text.find_first_of("xX");
  if (x == std::string::npos) {
    return std::nullopt;
  }
  int w = 0;
  int h = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
  const auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
  // Besides the lower limits, each side may be at most 16384; a number too large for an int is
  // already caught by the error code.
  if (wError != std::errc{} || hError != std::errc{} || wEnd != begin + x || hEnd != end || w < 90 || h < 160 ||
      w > 16384 || h > 16384) {
    return std::nullopt;
  }
  return glm::ivec2(w, h);
}

// The scheme is matched in lower case only, and white space anywhere refuses the address.
std::optional<std::string> parseServerAddress(const std::string& text) {
  if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
    return std::nullopt;
  }
  if (text.find_first_of(" \t\r\n") != std::string::npos) {
    return std::nullopt;
  }
  // The scheme check above has ruled out empty text, so back() has a character to read.
  return text.back() == '/' ? text : text + "/";
}

Result parse(int argc, const char* const* argv) {
  DesktopOptions options;
  options.dataFolder = Preferences::defaultDataFolder();
  CLI::App app{"Stovanel: throw knives at blocks and collect the worlds' treasures"};
  std::string language;
  std::string platform = "android";
  std::string window;
  std::string gameServer;
  std::string couponServer;
  std::string promoServer;
  // The default must be in the string before the option is added, because capture_default_str
  // copies the value of that moment into the help text.
  std::string data = options.dataFolder.string();
  std::string screenshot;
  std::string gallery;
  std::string modelGallery;
  app.add_option("--language", language, "language of the texts: Korean, English or a locale code (ko, en)");
  app.add_option("--platform", platform, "platform the game reports: android (a phone: sign-in asked, house adverts), ios (the same on an "
                 "iPhone) or editor (the development platform: developer buttons, every service answering at once)")
      ->capture_default_str();
  app.add_option("--data", data, "folder of the player's saved game")->capture_default_str();
  app.add_option("--game-server", gameServer, "base address of the game server (…/stovanel/)");
  app.add_option("--coupon-server", couponServer, "base address of the coupon service (…/coupon/v2/)");
  app.add_option("--promo-server", promoServer, "root of the cross-promotion service");
  app.add_option("--window", window, "window size WIDTHxHEIGHT (default: portrait, fitting the display)");
  app.add_option("--seconds", options.seconds, "quit after this many seconds (0: when the player quits)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--screenshot", screenshot, "write the last frame as a PNG file on quitting");
  app.add_option("--input-script", options.inputScript,
                 "play the steps of this file through the window's input (wait SCENE, frames N, click X Y, "
                 "key escape, shot NAME), then quit");
  app.add_option("--shots", options.shots, "folder of the input script's shots")->capture_default_str();
  app.add_option("--gallery", gallery,
                 "draw every scene's first frame in each language and every interface picture into this folder, "
                 "with a contact sheet, then quit (a throwaway saved game)");
  app.add_option("--model-gallery", modelGallery,
                 "draw every world's diorama and each of its objects into one contact sheet per world in this folder, "
                 "then quit (a throwaway saved game)");
  app.add_option("--scene", options.scene, "scene to start in: SceneLobby (the title), SceneWorld (the world map), SceneStage or SceneGame (play)")
      ->capture_default_str();
  app.add_option("--world", options.world, "world to play or show when starting in SceneGame or SceneStage (0 is the first)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a request for help as a ParseError too; exit() prints the help or the error
    // and gives the matching code, 0 for help.
    return Result{std::nullopt, app.exit(e)};
  }
  // For values CLI11 accepted but the conversions below refuse; these end with exit code 2.
  const auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "%s\nRun with --help for the options.\n", what.c_str());
    return Result{std::nullopt, 2};
  };
  const auto chosen = DesktopPlatform::parse(platform);
  if (!chosen) {
    return fail("--platform: android, ios or editor, not \"" + platform + "\"");
  }
  options.platform = *chosen;
  // An empty string stands for an option not given, so `--language ""` leaves the language unset,
  // and the window and servers below work alike.
  if (!language.empty()) {
    options.language = language;
  }
  if (!window.empty()) {
    const auto size = parseWindowSize(window);
    if (!size) {
      return fail("--window: WIDTHxHEIGHT such as 540x960, not \"" + window + "\"");
    }
    options.windowSize = *size;
  }
  // Each pair ties the text given to the option it fills, so the three addresses share one check
  // and one message.
  const std::pair<const std::string*, std::optional<std::string>*> servers[] = {
      {&gameServer, &options.gameServer}, {&couponServer, &options.couponServer}, {&promoServer, &options.promoServer}};
  for (const auto& [given, into] : servers) {
    if (given->empty()) {
      continue;
    }
    *into = parseServerAddress(*given);
    if (!*into) {
      return fail("a server address starts with http:// or https://, not \"" + *given + "\"");
    }
  }
  // `data` still holds the default folder when --data was not given, so this assignment needs no
  // test.
  options.dataFolder = data;
  options.screenshot = screenshot;
  options.gallery = gallery;
  options.modelGallery = modelGallery;
  return Result{options, 0};
}
}  // namespace DesktopOptionsParser
