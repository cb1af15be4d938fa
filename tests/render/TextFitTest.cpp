// Every text of the game inside its box, in every language: each scene and each of its
// panels and popups opened as the game opens them, on a fresh game and on one near the
// top (gold near its limit, top levels), drawn at one pixel an interface unit.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "desktop/ScreenTour.h"
#include "render/RenderFixture.h"
#include "render/TextFit.h"

namespace {
class TextFitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(screen.open(*engine, 720, 1280)) << "no GL context: is SDL_VIDEODRIVER=offscreen set?";
  }
  void TearDown() override {
    KesLocal::setLanguage("Korean");
    screen.close();
    EngineTest::TearDown();
  }
  std::vector<DrawnText> drawn() {
    screen.draw();
    return screen.renderer->drawnTexts();
  }
  OffscreenScreen screen;
};

TEST_F(TextFitTest, EveryTextOfEveryScreenFitsItsBoxInEveryLanguage) {
  std::map<std::string, std::set<std::string>> registered;
  std::map<std::string, std::set<std::string>> opened;
  ScreenTour tour;
  for (const std::string& language : KesLocal::languages()) {
    KesLocal::setLanguage(language);
    for (const ScreenTour::Stop& stop : ScreenTour::stops()) {
      if (!tour.visit(*engine, stop)) {
        ADD_FAILURE() << language << ", " << stop.name << " cannot be reached";
        continue;
      }
      const std::vector<DrawnText> texts = drawn();
      EXPECT_FALSE(texts.empty()) << stop.name;
      for (const std::string& overflow : TextFit::overflows(texts)) {
        ADD_FAILURE() << language << ", " << stop.name << ": " << overflow;
      }
      for (const std::string& panel : ScreenTour::registeredPanels()) {
        registered[stop.scene].insert(panel);
      }
      for (const std::string& panel : ScreenTour::shownPanels()) {
        opened[stop.scene].insert(panel);
      }
    }
  }
  ASSERT_EQ(registered.size(), 4u) << "the title, map, stage and play scenes";
  for (const auto& [scene, panels] : registered) {
    for (const std::string& panel : panels) {
      EXPECT_TRUE(opened[scene].contains(panel)) << scene << ": the panel " << panel << " was never opened";
    }
  }
}

// The check itself: a text longer than its box is caught, one that shrinks to fit is not.
TEST_F(TextFitTest, ALongTextIsCaughtAndAShrinkingOneFits) {
  assets.write("scenes/SceneFit.json", R"({"name": "SceneFit", "objects": [
    {"name": "UI Camera", "layer": "UI", "position": [0, 5000, -10],
     "behaviours": [{"type": "Camera", "orthographic": true, "orthographicSize": 640,
                     "cullingMask": ["UI"], "nearClipPlane": 0.1, "farClipPlane": 200}]},
    {"name": "UI Root", "layer": "UI", "position": [0, 5000, 0], "children": [
      {"name": "Long", "layer": "UI", "position": [0, 200, 0], "behaviours": [
        {"type": "Label", "text": "Notifications and everything else a player may switch", "fontSize": 40,
         "size": [160, 50]}]},
      {"name": "Shrinking", "layer": "UI", "position": [0, -200, 0], "behaviours": [
        {"type": "Label", "text": "Notifications", "fontSize": 40, "size": [160, 50], "shrinkToFit": true}]}]}]})");
  ASSERT_TRUE(engine->loadScene("SceneFit"));
  engine->step(1.0f / 60.0f);
  const std::vector<std::string> found = TextFit::overflows(drawn());
  ASSERT_EQ(found.size(), 1u) << fmt::format("{}", fmt::join(found, "\n"));
  EXPECT_NE(found[0].find("UI Root/Long"), std::string::npos) << found[0];
}
}  // namespace
