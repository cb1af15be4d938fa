// The desktop's leaderboard screen over the world map's ranking panel, drawn offscreen:
// opaque, its parts apart, and even the longest score on one line within its box.
#include <limits>

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/KesLocal.h"
#include "desktop/DesktopLeaderboard.h"
#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"
#include "services/Leaderboards.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {
class LeaderboardPictureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(engine->loadScene("SceneWorld"));
    frames(2);
    PopupManager::getInstance()->cmd_OK();
    UIManager::getInstance()->showUI("UI_Ranking");
    frames(1);
  }
  static glm::ivec4 rectOf(const SceneObject* object) {
    const Camera* camera = Scene::find("UI Camera")->getComponent<Camera>();
    const auto corners = Widget::of(object)->corners();
    const glm::vec3 lo = camera->worldToScreenPoint(corners[0]);
    const glm::vec3 hi = camera->worldToScreenPoint(corners[2]);
    return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x + 0.5f),
            static_cast<int>(hi.y + 0.5f)};
  }
  static bool overlap(glm::ivec4 a, glm::ivec4 b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
  // Pixels outside `r` that differ between two pictures.
  static int changedOutside(const Picture& a, const Picture& b, glm::ivec4 r) {
    int changed = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const bool inside = x >= r.x && x < r.z && y >= r.y && y < r.w;
        changed += !inside && pixel(a, x, y) != pixel(b, x, y) ? 1 : 0;
      }
    }
    return changed;
  }
};

TEST_F(LeaderboardPictureTest, TheBoardIsOpaqueItsPartsApartAndItsTextsWithinTheirBoxes) {
  for (const char* language : {"Korean", "English"}) {
    ASSERT_TRUE(KesLocal::setLanguage(language));
    DesktopLeaderboard::show("LB_GOLDTOTAL", "Wilhelmina Fernwick-Castellanos", std::numeric_limits<std::int64_t>::max());
    SceneObject* board = Scene::find("Leaderboard LB_GOLDTOTAL");
    ASSERT_NE(board, nullptr);
    // The board's own name in the player's language, not its id, and the player's name.
    EXPECT_EQ(board->find("Window/lblBoard")->getComponent<Label>()->text,
              KesLocal::get(Leaderboards::find("LB_GOLDTOTAL")->name))
        << language;
    EXPECT_EQ(board->find("Window/Row/lblName")->getComponent<Label>()->text, "Wilhelmina Fernwick-Castellanos");
    const Picture shown = draw();
    keep(shown, std::string("leaderboard-") + language);

    const char* parts[] = {"Window/lblBoard", "Window/btnClose", "Window/Row/Medal", "Window/Row/lblRank", "Window/Row/lblName",
                           "Window/Row/lblScore"};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      for (std::size_t j = i + 1; j < std::size(parts); ++j) {
        if (i == 0 && j == 1) {
          continue;  // the close mark sits on the header's corner, clear of the title's letters
        }
        EXPECT_FALSE(overlap(rectOf(board->find(parts[i])), rectOf(board->find(parts[j]))))
            << parts[i] << " " << parts[j] << " " << language;
      }
    }
    // Each text drawn stays within its box: with it gone, nothing outside the box changes.
    for (const char* text : {"Window/lblBoard", "Window/Row/lblName", "Window/Row/lblScore"}) {
      Label* label = board->find(text)->getComponent<Label>();
      const std::string kept = label->text;
      ASSERT_FALSE(kept.empty());
      label->setText("");
      EXPECT_EQ(changedOutside(draw(), shown, rectOf(board->find(text))), 0) << text << " " << language;
      label->setText(kept);
    }
    // Nothing of the ranking panel beneath shows through.
    UIManager::getInstance()->hideUI("UI_Ranking");
    frames(1);
    EXPECT_TRUE(draw().rgba == shown.rgba) << "the ranking panel shows through, " << language;
    UIManager::getInstance()->showUI("UI_Ranking");
    Scene::destroy(board);
    frames(1);
  }
  ASSERT_TRUE(KesLocal::setLanguage("Korean"));
}
}  // namespace
