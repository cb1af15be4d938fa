/*
 * Tests the folder order check in two ways. The table and the LayerRules tests pass sources to
 * checkLayers as strings, while the FakeTree tests write files to a temporary folder, load them
 * with readSources and then judge them or look at what was read. Most share kRules, and the
 * expected breaches give the including file, the line counted from 1 and the include as it was
 * written, not as it was resolved.
 */
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "LayerCheck.h"

namespace {

// Lowest layer first: a file may include its own layer and those to its left. The empty second
// list means no exceptions, so each include of a layer further right is a breach.
const LayerRules kRules{{"platform", "engine", "core", "catalog", "ui", "play", "desktop"}, {}};

// One source and the breaches it must give, in line order. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct Case {
  const char* name;
  const char* file;
  const char* text;
  std::vector<LayerBreach> expected;
};

// Each case's source is the only one in its tree, so no include is found as a file and each is
// judged by the path it names.
class OneFile : public testing::TestWithParam<Case> {};

TEST_P(OneFile, ReportsExactlyTheIncludesOfHigherLayers) {
  const Case& c = GetParam();
  const LayerReport report = checkLayers({{c.file, c.text}}, kRules);
  EXPECT_EQ(report.breaches, c.expected);
  // Holds for the whole table, as each case's file lies in one of the layers.
  EXPECT_TRUE(report.strayFiles.empty());
}

// Climbing paths are judged after they are joined to the includer's folder. From
// core/GameData.cpp, "../play/PauseReasons.h" becomes play/PauseReasons.h, a higher layer, and
// "../Loose.h" becomes Loose.h, which is in no layer but was reached by climbing, so both are
// breaches. A plain "Local.h" in no layer passes, as it may come from the include path. The
// directive must open its line, which keeps comments and string literals out, and a trailing
// carriage return does no harm.
INSTANTIATE_TEST_SUITE_P(
    Includes, OneFile,
    testing::Values(
        Case{"OwnAndLowerLayers", "core/GameData.cpp",
             "#include \"core/GameData.h\"\n#include \"engine/Engine.h\"\n#include \"platform/Scene.h\"\n", {}},
        Case{"HigherLayer", "core/GameData.cpp",
             "#include \"core/GameData.h\"\n\n#include \"play/SceneGame.h\"\n",
             {{"core/GameData.cpp", 3, "play/SceneGame.h"}}},
        Case{"EveryBreachWithItsLine", "catalog/Tutorial.h",
             "#pragma once\n#include \"ui/PopupManager.h\"\n#include \"core/KesLocal.h\"\n#include <play/Weapon.h>\n",
             {{"catalog/Tutorial.h", 2, "ui/PopupManager.h"}, {"catalog/Tutorial.h", 4, "play/Weapon.h"}}},
        Case{"SpacedDirective", "engine/Clock.cpp", "  #  include   \"core/GameData.h\"\r\n",
             {{"engine/Clock.cpp", 1, "core/GameData.h"}}},
        Case{"SubfolderBelongsToItsLayer", "engine/physics/PhysicsWorld.cpp", "#include \"catalog/WorldItem.h\"\n",
             {{"engine/physics/PhysicsWorld.cpp", 1, "catalog/WorldItem.h"}}},
        Case{"TopLayerIncludesAnything", "desktop/StartUp.cpp", "#include \"play/SceneGame.h\"\n#include \"ui/UIManager.h\"\n", {}},
        Case{"FoldersThatAreNoLayer", "platform/ServerSettings.h",
             "#include <stovanel/BuildSettings.h>\n#include <glm/vec3.hpp>\n#include \"Local.h\"\n", {}},
        Case{"ClimbingIntoAHigherLayer", "core/GameData.cpp", "#include \"../play/PauseReasons.h\"\n",
             {{"core/GameData.cpp", 1, "../play/PauseReasons.h"}}},
        Case{"ClimbingFromASubfolder", "engine/physics/PhysicsWorld.cpp",
             "#include \"../../catalog/WorldItem.h\"\n#include \"../Engine.h\"\n#include \"./Shapes.h\"\n",
             {{"engine/physics/PhysicsWorld.cpp", 1, "../../catalog/WorldItem.h"}}},
        Case{"ClimbingIntoALowerLayer", "play/SceneGame.cpp",
             "#include \"../core/GameData.h\"\n#include \"./SceneGame.h\"\n#include \"../play/Part.h\"\n", {}},
        Case{"ClimbingOutOfTheTree", "core/GameData.cpp",
             "#include \"../../server/storage/Database.h\"\n#include \"../Loose.h\"\n",
             {{"core/GameData.cpp", 1, "../../server/storage/Database.h"}, {"core/GameData.cpp", 2, "../Loose.h"}}},
        Case{"CommentedOrInText", "core/Note.cpp",
             "// #include \"play/SceneGame.h\"\nconst char* k = \"#include \\\"ui/X.h\\\"\";\n", {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LayerRules, AnAllowanceCoversOnlyItsFileAndFolder) {
  // The allowance pairs one file with one layer, so the same include in ui/UIManager.cpp, a file
  // of the same layer, is still a breach.
  const LayerRules rules{kRules.layers, {{"ui/PopupManager.cpp", "play"}}};
  const LayerReport report = checkLayers({{"ui/PopupManager.cpp", "#include \"play/SceneGame.h\"\n"},
                                          {"ui/UIManager.cpp", "#include \"play/SceneGame.h\"\n"},
                                          {"ui/SoundManager.cpp", "#include \"desktop/GameWindow.h\"\n"}},
                                         rules);
  // Breaches follow the order in which the sources were passed, then their lines.
  EXPECT_EQ(report.breaches, (std::vector<LayerBreach>{{"ui/UIManager.cpp", 1, "play/SceneGame.h"},
                                                       {"ui/SoundManager.cpp", 1, "desktop/GameWindow.h"}}));
  EXPECT_TRUE(report.unusedAllowances.empty());
}

TEST(LayerRules, AnAllowanceNoIncludeNeedsIsReported) {
  // The first allowance is used by the include of play. The second has no include to cover, since
  // core/GameData.cpp holds only an empty line, and that alone makes the report not clean.
  const LayerRules rules{kRules.layers, {{"ui/PopupManager.cpp", "play"}, {"core/GameData.cpp", "catalog"}}};
  const LayerReport report =
      checkLayers({{"ui/PopupManager.cpp", "#include \"play/SceneGame.h\"\n"}, {"core/GameData.cpp", "\n"}}, rules);
  EXPECT_TRUE(report.breaches.empty());
  EXPECT_EQ(report.unusedAllowances, (std::vector<LayerRules::Allowance>{{"core/GameData.cpp", "catalog"}}));
  EXPECT_FALSE(report.clean());
}

TEST(LayerRules, SourcesOutsideEveryLayerAreReported) {
  // A file in no layer is listed and then skipped before its includes are read, so the include of
  // play in scenes2/Menu.cpp gives no breach. Loose.h lies directly in the root and so has no
  // layer either.
  const LayerReport report =
      checkLayers({{"scenes2/Menu.cpp", "#include \"play/SceneGame.h\"\n"}, {"Loose.h", ""}}, kRules);
  EXPECT_EQ(report.strayFiles, (std::vector<std::string>{"scenes2/Menu.cpp", "Loose.h"}));
  EXPECT_TRUE(report.breaches.empty());
  EXPECT_FALSE(report.clean());
}

// A small tree on disk, as the game's src/ is laid out.
class FakeTree : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp creates the folder and replaces the six X's in place, so it needs a writable string,
    // and root is taken from it only afterwards. Each test thus gets a folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "layers-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  void write(const std::string& path, const std::string& text) {
    // Opening a file for writing does not create its folders, so they are made first. The stream
    // is a temporary that closes at the end of its statement, so the text is on disk when
    // readSources runs.
    std::filesystem::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
  }

  std::filesystem::path root;
};

TEST_F(FakeTree, ReadsEverySourceUnderItsPathAndNothingElse) {
  write("core/GameData.cpp", "a");
  write("engine/physics/Shapes.h", "b");
  write("CMakeLists.txt", "c");
  write("core/notes.txt", "d");
  const auto sources = readSources(root);
  // Both text files are left out by their extension. The indexes below rely on readSources sorting
  // by path, as a directory walk has no fixed order.
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_EQ(sources[0].path, "core/GameData.cpp");
  EXPECT_EQ(sources[0].text, "a");
  EXPECT_EQ(sources[1].path, "engine/physics/Shapes.h");
  EXPECT_EQ(sources[1].text, "b");
}

TEST_F(FakeTree, ACoreFileIncludingPlayIsReportedAtItsLine) {
  write("core/GameData.h", "#pragma once\n#include \"engine/Engine.h\"\n");
  write("core/GameDataSave.cpp", "#include \"core/GameData.h\"\n#include \"engine/Engine.h\"\n#include \"play/SceneGame.h\"\n");
  write("engine/Engine.h", "#pragma once\n#include \"platform/Scene.h\"\n");
  write("play/SceneGame.h", "#pragma once\n#include \"core/GameData.h\"\n");
  const LayerReport report = checkLayers(readSources(root), kRules);
  // Only core including play goes upwards; core to engine, engine to platform and play to core all
  // go down.
  EXPECT_EQ(report.breaches, (std::vector<LayerBreach>{{"core/GameDataSave.cpp", 3, "play/SceneGame.h"}}));
  EXPECT_TRUE(report.strayFiles.empty());
}

TEST_F(FakeTree, AnIncludeClimbingIntoAHigherLayerIsReported) {
  write("core/GameData.h", "#pragma once\n");
  // Unlike in the table, these includes name files that exist, so they are found beside the
  // includer: "GameData.h" is core/GameData.h, in its own layer.
  write("core/GameData.cpp", "#include \"GameData.h\"\n#include \"../engine/Engine.h\"\n#include \"../play/PauseReasons.h\"\n");
  write("engine/Engine.h", "#pragma once\n");
  write("play/PauseReasons.h", "#pragma once\n#include \"../core/GameData.h\"\n");
  const LayerReport report = checkLayers(readSources(root), kRules);
  EXPECT_EQ(report.breaches, (std::vector<LayerBreach>{{"core/GameData.cpp", 3, "../play/PauseReasons.h"}}));
}

// The compiler takes a quoted include from beside its file first: a subfolder named like a
// higher layer is the including layer's own.
TEST_F(FakeTree, AnIncludeIsTheFileBesideItsIncluderFirst) {
  // Both candidates exist. Beside the includer it is core/play/Rules.h, of layer core; taken from
  // the root it would be play/Rules.h and a breach.
  write("core/play/Rules.h", "#pragma once\n");
  write("core/GameData.cpp", "#include \"play/Rules.h\"\n");
  write("play/Rules.h", "#pragma once\n");
  const LayerReport report = checkLayers(readSources(root), kRules);
  EXPECT_TRUE(report.breaches.empty());
}

TEST_F(FakeTree, ReadsOnlyTheFolderAskedForWithPathsFromTheRoot) {
  write("server/http/Front.cpp", "a");
  write("src/core/GameData.cpp", "b");
  const auto sources = readSources(root, "server");
  ASSERT_EQ(sources.size(), 1u);
  // The path keeps its "server/" although only that folder was walked, so layer names still match
  // it.
  EXPECT_EQ(sources[0].path, "server/http/Front.cpp");
}

// Folders of folders as layers, as the server's are: the longest folder holding a file is its layer.
TEST(LayerRules, NestedFoldersAreLayersOfTheirOwn) {
  // "server" is the highest layer here, and it holds only files that no longer folder claims. So
  // server/main.cpp may include server/http, while "../Settings.h" from server/storage resolves to
  // server/Settings.h and climbs from the lowest layer to the highest.
  const LayerRules rules{{"server/storage", "server/services", "server/http", "server"}, {}};
  const LayerReport report = checkLayers(
      {{"server/services/GameService.cpp", "#include \"server/storage/Database.h\"\n#include \"../http/Front.h\"\n"},
       {"server/storage/Database.cpp", "#include \"server/services/GameService.h\"\n#include \"../Settings.h\"\n"},
       {"server/main.cpp", "#include \"server/http/Front.h\"\n#include \"core/KesText.h\"\n"}},
      rules);
  EXPECT_EQ(report.breaches, (std::vector<LayerBreach>{{"server/services/GameService.cpp", 2, "../http/Front.h"},
                                                       {"server/storage/Database.cpp", 1, "server/services/GameService.h"},
                                                       {"server/storage/Database.cpp", 2, "../Settings.h"}}));
  EXPECT_TRUE(report.strayFiles.empty());
}

}  // namespace

