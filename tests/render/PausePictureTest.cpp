// The pause menu and the leaderboard panel drawn offscreen as a player opens them with
// taps: the pause button, a switch, the ranking button, then the leaderboards' close.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "render/PlayPictureFixture.h"
#include "support/PlaySceneFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/UIManager.h"

namespace {
class PausePictureTest : public PlayPictureTest {};
}  // namespace

TEST_F(PausePictureTest, ThePauseMenuAndTheLeaderboardsOpenAndCloseByTaps) {
  ScriptedSocial::install().signedInAlready();
  startPlay(0);
  frames(30);
  UIManager* ui = UIManager::getInstance();
  tapOn("UI Root/UI_Ingame/btnPause");
  ASSERT_TRUE(ui->isShow("UI_Pause"));
  tapOn("UI Root/UI_Pause/btnBGM");
  EXPECT_FALSE(GameData::getInstance()->settings().isBGM());
  const Picture menu = screen.draw();
  OffscreenScreen::keep(menu, "pause-menu");
  const glm::ivec4 dim = OffscreenScreen::pixel(menu, 10, 10);
  EXPECT_GT(OffscreenScreen::differing(menu, 160, 300, 560, 560, dim), 1000) << "the four switches";

  tapOn("UI Root/UI_Pause/btnRanking");
  ASSERT_TRUE(ui->isShow("UI_Ranking"));
  const Picture board = screen.draw();
  OffscreenScreen::keep(board, "pause-ranking");
  EXPECT_GT(OffscreenScreen::differing(board, 100, 300, 620, 1000, dim), 1000) << "the six rows";
  tapOn("UI Root/UI_Ranking/btnClose");
  EXPECT_FALSE(ui->isShow("UI_Ranking"));
  tapOn("UI Root/UI_Pause/btnClose");
  EXPECT_FALSE(ui->isShow("UI_Pause"));
  EXPECT_FALSE(state().isPause());
}
