/*
 * Runs checkMethodNames over the project's own sources and asset JSON, then over a small made-up
 * tree whose right answers are known. The fixture gathers both file sets and stores one report in
 * static members; each GameMethodNames test walks one of its lists and adds a failure per entry,
 * so a single run names every offender. SetUp stops those tests when the reading came back without
 * known files or without names, as empty lists would otherwise look like success.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "MethodNames.h"

namespace {

std::vector<SourceFile> gameCode() {
  std::vector<SourceFile> code = readSources(STOVANEL_SOURCE_DIR "/src");
  for (SourceFile& tool : readSources(STOVANEL_SOURCE_DIR "/tools")) {
    // Paths come back relative to the folder read, so the prefix tells a tool's file from one
    // under src in the failure messages.
    tool.path = "tools/" + tool.path;
    code.push_back(std::move(tool));
  }
  return code;
}

std::vector<SourceFile> sceneFiles() {
  std::vector<SourceFile> scenes = readFiles(STOVANEL_SOURCE_DIR "/assets/scenes", ".json");
  for (SourceFile& resource : readFiles(STOVANEL_SOURCE_DIR "/assets/Resources", ".json")) {
    resource.path = "Resources/" + resource.path;
    scenes.push_back(std::move(resource));
  }
  return scenes;
}

bool holds(const std::vector<SourceFile>& files, const std::string& path) {
  return std::any_of(files.begin(), files.end(), [&](const SourceFile& file) { return file.path == path; });
}

// The game's own tree: what the scenes name is registered, and what is registered is called.
// The tree is read once for the three checks.
class GameMethodNames : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto code = gameCode();
    const auto scenes = sceneFiles();
    // Only recorded here and asserted in SetUp, so that each test reports the failure itself. One
    // known file stands for each tree: a source under src and a scene.
    found = holds(code, "platform/Scene.h") && holds(scenes, "SceneGame.json");
    report = checkMethodNames(code, scenes);
  }
  void SetUp() override {
    // A wrong path would find nothing and pass.
    ASSERT_TRUE(found);
    ASSERT_FALSE(report.registered.empty());
    ASSERT_FALSE(report.named.empty());
  }
  static inline bool found = false;
  static inline MethodNameReport report;
};

TEST_F(GameMethodNames, EveryMethodASceneFileNamesIsRegistered) {
  for (const SceneMethod& method : report.unregistered) {
    ADD_FAILURE() << method.file << " calls " << method.name << ", which no behaviour registers";
  }
}

TEST_F(GameMethodNames, EveryRegisteredMethodIsCalledByName) {
  for (const RegisteredMethod& method : report.unused) {
    ADD_FAILURE() << method.file << " registers " << method.owner << "::" << method.name
                  << ", which no scene file, popup, timer or code calls by name";
  }
}

TEST_F(GameMethodNames, EveryMethodIsRegisteredUnderItsOwnName) {
  for (const std::string& file : report.handWritten) {
    ADD_FAILURE() << file << " registers a method under a hand-written name: use STOVANEL_METHOD";
  }
}

// The check itself, on a small tree with one of each fault beside names that are fine.
TEST(MethodNameCheck, FindsUnusedRegistrationsUnregisteredSceneNamesAndHandWrittenNames) {
  // Each name takes a different route: openPanel is named by the scene, closeLater through
  // STOVANEL_METHOD_NAME, answered as a quoted string handed to a popup, and cmd_Forgotten only
  // inside a comment.
  const std::vector<SourceFile> code = {
      {"play/Panel.cpp",
       "void Panel::registerMethods() {\n"
       "  STOVANEL_METHOD(Panel, openPanel);\n"
       "  STOVANEL_METHOD(Panel, cmd_Forgotten);\n"
       "  STOVANEL_METHOD(Panel, closeLater);\n"
       "  STOVANEL_METHOD(Panel, answered);\n"
       "}\n"
       "void Panel::close() { invoke(STOVANEL_METHOD_NAME(Panel, closeLater), 1.0f); }\n"
       "// answered and \"cmd_Forgotten\" in a comment call nothing\n"
       "void Panel::ask() { popups->show(YESNO, \"\", \"\", gameObject(), \"answered\", \"\"); }\n"},
      {"play/Old.cpp", "void Old::registerMethods() { registerMethod(\"cmd_Old\", [this] { old(); }); }\n"},
  };
  const std::vector<SourceFile> scenes = {
      {"scenes/Menu.json",
       R"({"objects": [{"behaviours": [{"type": "Button", "clickMethods": ["openPanel", "cmd_Missing"]},
                                       {"type": "Sprite", "fillMethod": "Horizontal"}]}]})"},
  };
  const MethodNameReport report = checkMethodNames(code, scenes);
  // Four, from Panel's macros: cmd_Old is registered by a plain string and is expected in
  // handWritten instead, not here or among the unused.
  EXPECT_EQ(report.registered.size(), 4u);
  EXPECT_EQ(report.unused, (std::vector<RegisteredMethod>{{"Panel", "cmd_Forgotten", "play/Panel.cpp"}}));
  // openPanel is registered, and "Horizontal" must not be listed although its key, fillMethod,
  // ends in Method; that leaves cmd_Missing.
  EXPECT_EQ(report.unregistered, (std::vector<SceneMethod>{{"cmd_Missing", "scenes/Menu.json"}}));
  EXPECT_EQ(report.handWritten, std::vector<std::string>{"play/Old.cpp"});
}

}  // namespace
