// The desktop game's command line.
#include <gtest/gtest.h>

#include "desktop/DesktopOptions.h"

namespace {
// Builds the argument list main would get: the program name first, then the case's own arguments.
// The list is taken by value, so the name put in front never reaches the caller's copy.
DesktopOptionsParser::Result parse(std::vector<const char*> args) {
  args.insert(args.begin(), "stovanel");
  return DesktopOptionsParser::parse(static_cast<int>(args.size()), args.data());
}

TEST(DesktopOptionsTest, DefaultsGiveAPhoneAndAFittedWindow) {
  const auto r = parse({});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->platform, RuntimePlatform::Android) << "a player starts as on a phone";
  const auto editor = parse({"--platform", "editor"});
  ASSERT_TRUE(editor.options);
  EXPECT_EQ(editor.options->platform, RuntimePlatform::LinuxEditor) << "the development platform when asked";
  // With no --window the size stays at zero.
  EXPECT_EQ(r.options->windowSize, glm::ivec2(0));
  EXPECT_FALSE(r.options->language);
  EXPECT_FALSE(r.options->gameServer);
  EXPECT_FALSE(r.options->dataFolder.empty());
  EXPECT_EQ(r.options->scene, "SceneLobby") << "the game starts at its title";
  EXPECT_EQ(r.options->world, 0);
}

TEST(DesktopOptionsTest, EveryOptionIsRead) {
  const auto r = parse({"--language", "English", "--platform", "ios", "--data", "/tmp/save", "--game-server",
                        "http://127.0.0.1:9000/stovanel", "--coupon-server", "https://example.org/coupon/v2/",
                        "--promo-server", "http://127.0.0.1:9000/", "--window", "360x640", "--seconds", "2.5",
                        "--screenshot", "/tmp/last.png", "--scene", "SceneWorld", "--world", "3"});
  ASSERT_TRUE(r.options);
  const DesktopOptions& o = *r.options;
  EXPECT_EQ(o.language, "English");
  EXPECT_EQ(o.platform, RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(o.dataFolder, "/tmp/save");
  // The address was given without a closing slash and comes back with one; the coupon and promo
  // addresses below already end in one and come back unchanged.
  EXPECT_EQ(o.gameServer, "http://127.0.0.1:9000/stovanel/");
  EXPECT_EQ(o.couponServer, "https://example.org/coupon/v2/");
  EXPECT_EQ(o.promoServer, "http://127.0.0.1:9000/");
  EXPECT_EQ(o.windowSize, glm::ivec2(360, 640));
  // 2.5 has an exact binary form, so the parsed number can be compared without a tolerance.
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.screenshot, "/tmp/last.png");
  EXPECT_EQ(o.scene, "SceneWorld");
  EXPECT_EQ(o.world, 3);
}

TEST(DesktopOptionsTest, WrongValuesStopTheStart) {
  // Each row breaks one rule: an unknown platform, a window without a height, one too small, one
  // with letters after its numbers, a scheme other than http or https, a space in the host, a
  // negative time, a negative world and an unknown option.
  const std::vector<std::vector<const char*>> wrong = {{"--platform", "symbian"},
                                                       {"--window", "360"},
                                                       {"--window", "10x10"},
                                                       {"--window", "360x640px"},
                                                       {"--game-server", "ftp://host/"},
                                                       {"--promo-server", "http://a b/"},
                                                       {"--seconds", "-1"},
                                                       {"--world", "-2"},
                                                       {"--no-such-option"}};
  for (const auto& args : wrong) {
    const auto r = parse(args);
    // The last row holds a single argument, so the message looks for a second one before reading
    // it.
    EXPECT_FALSE(r.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_NE(r.exitCode, 0);
  }
  // Help yields no options either, so a caller has to read the exit code to tell it from a
  // mistake: zero here, non-zero for the rows above.
  const auto help = parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
}
}  // namespace
