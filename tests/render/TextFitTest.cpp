// Every text of the game inside its box, in every language: each scene and each of its
// panels and popups opened as the game opens them, on a fresh game and on one near the
// top (gold near its limit, top levels), drawn at one pixel an interface unit.
#include <algorithm>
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
// Draws screens at a fixed size and compares the rectangle of each text's letters with its label's
// box, through the helpers in TextFit and DrawnBounds. Two of the tests walk the stops of
// ScreenTour; the first also tallies which panels the stops opened, so that a panel without a stop
// fails too. The third draws a tiny scene of its own to prove the check can fail. In each of them
// a screen must be loaded before drawn() is called, because the texts come from the frame just
// drawn.
class TextFitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(screen.open(*engine, 720, 1280)) << "no GL context: is SDL_VIDEODRIVER=offscreen set?";
  }
  void TearDown() override {
    // The language is set through a static call and would otherwise carry over into whichever test
    // runs next.
    KesLocal::setLanguage("Korean");
    screen.close();
    EngineTest::TearDown();
  }
  // The list describes only the frame drawn here, and its entries point at live labels, so use it
  // before visiting another stop.
  std::vector<DrawnText> drawn() {
    screen.draw();
    return screen.renderer->drawnTexts();
  }
  OffscreenScreen screen;
};

TEST_F(TextFitTest, EveryTextOfEveryScreenFitsItsBoxInEveryLanguage) {
  // Both maps are keyed by scene, not by stop: a panel counts as opened if any stop of its scene
  // shows it, in any language.
  std::map<std::string, std::set<std::string>> registered;
  std::map<std::string, std::set<std::string>> opened;
  ScreenTour tour;
  for (const std::string& language : KesLocal::languages()) {
    KesLocal::setLanguage(language);
    for (const ScreenTour::Stop& stop : ScreenTour::stops()) {
      if (!tour.visit(*engine, stop)) {
        // A non-fatal failure, so one unreachable stop doesn't hide the results of the others.
        ADD_FAILURE() << language << ", " << stop.name << " cannot be reached";
        continue;
      }
      const std::vector<DrawnText> texts = drawn();
      // With no texts the two loops below would pass without checking anything.
      EXPECT_FALSE(texts.empty()) << stop.name;
      for (const std::string& overflow : TextFit::overflows(texts)) {
        ADD_FAILURE() << language << ", " << stop.name << ": " << overflow;
      }
      for (const std::string& crowded : TextFit::crowdedPopups(texts)) {
        ADD_FAILURE() << language << ", " << stop.name << ": " << crowded;
      }
      for (const std::string& panel : ScreenTour::registeredPanels()) {
        registered[stop.scene].insert(panel);
      }
      for (const std::string& panel : ScreenTour::shownPanels()) {
        opened[stop.scene].insert(panel);
      }
    }
  }
  // A scene gets its key only when a panel is inserted, so one that registered none would be
  // skipped silently by the loop below; the count catches that.
  ASSERT_EQ(registered.size(), 4u) << "the title, map, stage and play scenes";
  for (const auto& [scene, panels] : registered) {
    for (const std::string& panel : panels) {
      EXPECT_TRUE(opened[scene].contains(panel)) << scene << ": the panel " << panel << " was never opened";
    }
  }
}

// The buttons' captions in English each on one line, as their Korean is (a second line
// crams letters half as tall into the button), and clear of the icon beside them.
TEST_F(TextFitTest, EnglishCaptionsOfThePlayScreenKeepToOneLine) {
  KesLocal::setLanguage("English");
  struct Caption {
    const char* stop;
    const char* label;
    // Null where there is no icon to keep clear of, which skips the last check.
    const char* icon = nullptr;
  };
  const Caption captions[] = {
      {"play", "UI Root/UI_Ingame/AutoAttack/lblAutoAttack"},
      {"play", "UI Root/UI_Ingame/btnPowerUp/Label"},
      {"play-far-along", "UI Root/UI_Ingame/LevelUp/WeaponInfo"},
      {"play-far-along", "UI Root/UI_Ingame/LevelUp/WeaponPercent"},
      {"play-far-along", "UI Root/UI_Ingame/LevelUp/WeaponPrice"},
      {"play-pause", "UI Root/UI_Pause/btnEffect/Label", "UI Root/UI_Pause/btnEffect/img_ON/Icon"},
      {"play-pause", "UI Root/UI_Pause/btnQuality/Label", "UI Root/UI_Pause/btnQuality/img_ON/Icon"},
      {"play-pause", "UI Root/UI_Pause/btnPushService/Label", "UI Root/UI_Pause/btnPushService/img_ON/Icon"},
      {"play-upgrades", "UI Root/UI_Upgrade/Rows/Row_00/button/lblPercent"},
      {"play-upgrades", "UI Root/UI_Upgrade/Rows/Row_00/button/lblPrice"},
  };
  ScreenTour tour;
  const std::vector<ScreenTour::Stop> stops = ScreenTour::stops();
  for (const Caption& caption : captions) {
    const auto stop = std::find_if(stops.begin(), stops.end(), [&](const auto& s) { return s.name == caption.stop; });
    ASSERT_NE(stop, stops.end()) << caption.stop;
    ASSERT_TRUE(tour.visit(*engine, *stop)) << caption.stop;
    const Label* label = Scene::find(caption.label)->getComponent<Label>();
    const std::vector<DrawnText> texts = drawn();
    const DrawnText* text = DrawnBounds::textOf(texts, label);
    ASSERT_NE(text, nullptr) << caption.label;
    // The limit follows the label's font size: at 40 it is 60 units, room for one line, while two
    // lines at full size would need about 80.
    EXPECT_LT(text->drawn.w - text->drawn.y, 1.5f * static_cast<float>(label->fontSize))
        << caption.label << " \"" << label->displayText() << "\" on more than one line";
    if (caption.icon != nullptr) {
      const auto icon = DrawnBounds::of(caption.icon, texts);
      ASSERT_TRUE(icon.has_value()) << caption.icon;
      EXPECT_FALSE(DrawnBounds::meet(text->drawn, *icon)) << caption.label << " under its icon";
    }
  }
}

// The check itself: a text longer than its box is caught, one that shrinks to fit is not.
TEST_F(TextFitTest, ALongTextIsCaughtAndAShrinkingOneFits) {
  // An orthographicSize of 640 is half the view's height, so 1280 units fill the 1280 pixels, one
  // pixel a unit. Both labels have the same font and a 160 x 50 box; only the second may shrink.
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
  // Exactly one: none would mean the long text was missed, two that the shrunk one was wrongly
  // reported.
  ASSERT_EQ(found.size(), 1u) << fmt::format("{}", fmt::join(found, "\n"));
  // The count alone would also hold if the wrong label had been reported.
  EXPECT_NE(found[0].find("UI Root/Long"), std::string::npos) << found[0];
}
}  // namespace
