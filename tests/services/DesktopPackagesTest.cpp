/*
 * Tests the list of games that count as installed on a desktop because their store page was
 * opened. Each test works through DesktopPackages objects on a temporary folder, where a new
 * object on the same folder plays the next run of the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "desktop/DesktopPackages.h"
#include "support/EngineFixture.h"

namespace {

// The desktop's stand-in for the phone's package check: a store page opened counts as
// the game installed, and the data folder keeps it for the next run.
TEST(DesktopPackagesTest, AGameWhoseStorePageWasOpenedStaysInstalledForTheNextRun) {
  TempAssets assets;
  {
    DesktopPackages packages(assets.dir());
    EXPECT_FALSE(packages.isInstalled("com.fernwick.knives"));
    packages.storePageOpened("com.fernwick.knives");
    EXPECT_TRUE(packages.isInstalled("com.fernwick.knives"));
    EXPECT_FALSE(packages.isInstalled("com.fernwick.Knives"));
  }
  // The first object is gone by now, so what this one knows can only come from the folder.
  DesktopPackages again(assets.dir());
  EXPECT_TRUE(again.isInstalled("com.fernwick.knives"));
  EXPECT_FALSE(again.isInstalled("com.fernwick.blocks"));
}

TEST(DesktopPackagesTest, ADamagedListCountsNothingInstalledAndIsWrittenAnewWhole) {
  TempAssets assets;
  // Three kinds of damage: text that is not JSON, valid JSON that is not a list, and a list cut
  // off before its closing bracket. The last one names the game and still must not count.
  for (const char* damaged : {"not json", R"({"a":1})", R"(["com.fernwick.knives")"}) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // list is read.
    std::ofstream(assets.dir() / DesktopPackages::kFileName) << damaged;
    DesktopPackages packages(assets.dir());
    EXPECT_FALSE(packages.isInstalled("com.fernwick.knives")) << damaged;
    packages.storePageOpened("com.fernwick.blocks");
    EXPECT_TRUE(DesktopPackages(assets.dir()).isInstalled("com.fernwick.blocks")) << damaged;
  }
}

TEST(DesktopPackagesTest, WithoutAFolderTheGamesAreKeptForTheRunOnly) {
  DesktopPackages packages{std::filesystem::path()};
  packages.storePageOpened("com.fernwick.knives");
  EXPECT_TRUE(packages.isInstalled("com.fernwick.knives"));
}

}  // namespace
