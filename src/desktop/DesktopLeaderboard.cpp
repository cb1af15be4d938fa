#include "desktop/DesktopLeaderboard.h"

#include "core/AmountText.h"
#include "desktop/OverlayParts.h"

using namespace OverlayParts;

namespace DesktopLeaderboard {
void show(const std::string& leaderboard, const std::string& playerId, std::optional<std::int64_t> best) {
  SceneObject* board = root("Leaderboard " + leaderboard, nullptr);
  widget<Widget>(board, kScreen, {1.0f, 1.0f, 1.0f, 1.0f}, 0);
  SceneObject* back = part("Back", board, {0.0f, 0.0f, 0.0f});
  widget<Sprite>(back, kScreen, {0.1f, 0.12f, 0.2f, 0.95f}, 0);
  catchTaps(back, kScreen);

  label(part("lblBoard", board, {0.0f, 420.0f, -0.1f}), {640.0f, 100.0f}, leaderboard, 56, 1);
  const std::string line = best ? "1.  " + playerId + "   " + AmountText::amount(*best) : "-";
  label(part("lblScore", board, {0.0f, 200.0f, -0.1f}), {660.0f, 80.0f}, line, 34, 1);
  closeButton(board, 2)->addOnClick([handle = ObjectHandle(board)] {
    if (SceneObject* shown = handle.get()) {
      Scene::destroy(shown);
    }
  });
}
}  // namespace DesktopLeaderboard
