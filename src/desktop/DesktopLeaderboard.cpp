/*
 * Builds the leaderboard as a tree of scene objects: an opaque back over the whole screen, a
 * window on it, and in the window a header, one row and a close button. There is a single row
 * because only this player's name and score are passed in. Names, titles and scores go through a
 * helper that chooses a font size for the room they have. The tree outlives the call and stays up
 * until the close button destroys its root.
 */
#include "desktop/DesktopLeaderboard.h"

#include "core/AmountText.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "desktop/OverlayParts.h"
#include "desktop/TextFit.h"
#include "services/Leaderboards.h"

using namespace OverlayParts;

namespace {
constexpr glm::vec2 kWindow{640.0f, 300.0f};
constexpr float kWindowY = 40.0f;
constexpr glm::vec2 kRow{580.0f, 150.0f};
constexpr glm::vec2 kLine{420.0f, 56.0f};
// Room for the outline the renderer may draw around the letters.
constexpr float kMargin = 8.0f;
// Light words and a gold score on the dark row, as the recommended games' rows have.
constexpr glm::vec4 kRowText{0.96f, 0.93f, 0.86f, 1.0f};
constexpr glm::vec4 kScoreColour{1.0f, 0.84f, 0.3f, 1.0f};

Label* fitted(SceneObject* object, glm::vec2 size, const std::string& text, int largest, int depthAbove,
              glm::vec4 colour, TextAlignment alignment) {
  return label(object, size, text, TextFit::fontSize(text, size.x - kMargin, largest), depthAbove, colour, alignment);
}

// No score gives "-", while a score of 0 is shown as an amount. A board the game does not know has
// no format, so its amount stands alone.
std::string scoreText(const Leaderboards::Board* board, std::optional<std::int64_t> best) {
  if (!best) {
    return "-";
  }
  const std::string amount = AmountText::amount(*best);
  return board != nullptr ? KesFormat::format(KesLocal::get(board->format), amount) : amount;
}
}  // namespace

namespace DesktopLeaderboard {
void show(const std::string& leaderboard, const std::string& playerName, std::optional<std::int64_t> best) {
  const Leaderboards::Board* known = Leaderboards::find(leaderboard);
  SceneObject* board = root("Leaderboard " + leaderboard, nullptr);
  widget<Widget>(board, kScreen, kWhite, 0);
  // Opaque, as a phone's own screen is: nothing of the scene beneath shows or takes taps.
  SceneObject* back = part("Back", board, {0.0f, 0.0f, 0.0f});
  picture(back, kScreen, "UI/Background_Map.png", 0);
  catchTaps(back, kScreen);

  SceneObject* window = part("Window", board, {0.0f, kWindowY, -0.1f});
  picture(window, kWindow, "UI/Panel.png", 1, glm::vec4(26.0f));
  const float top = kWindow.y / 2.0f;
  picture(part("Header", window, {0.0f, top - 50.0f, -0.1f}), {kWindow.x, 100.0f}, "UI/Header.png", 2,
          glm::vec4(20.0f));
  // `known` is null for a board missing from the game's list; the raw id then serves as the title.
  const std::string title = known != nullptr ? KesLocal::get(known->name) : leaderboard;
  fitted(part("lblBoard", window, {0.0f, top - 50.0f, -0.2f}), {560.0f, 80.0f}, title, 44, 3, kWhite,
         TextAlignment::Center);

  SceneObject* row = part("Row", window, {0.0f, top - 200.0f, -0.1f});
  picture(row, kRow, "UI/Row.png", 2, glm::vec4(20.0f));
  const float rankX = -kRow.x / 2.0f + 60.0f;
  picture(part("Medal", row, {rankX, 14.0f, -0.1f}), {76.0f, 76.0f}, "UI/Ranking.png", 3);
  // The place is not looked up: with one player on the board, having a score means being first.
  label(part("lblRank", row, {rankX, -44.0f, -0.2f}), {76.0f, 30.0f}, best ? "1" : "-", 26, 4, kRowText);
  // rankX is -290 + 60 = -230, so the text is centred at -230 + 60 + 210 = 40 and runs from -170
  // to 250, clear of the medal, which ends at -192.
  const float textX = rankX + 60.0f + kLine.x / 2.0f;
  fitted(part("lblName", row, {textX, 30.0f, -0.2f}), kLine, playerName, 34, 4, kRowText, TextAlignment::Left);
  fitted(part("lblScore", row, {textX, -32.0f, -0.2f}), kLine, scoreText(known, best), 36, 4, kScoreColour,
         TextAlignment::Right);

  // The button holds a handle, not the pointer, and asks it again at the tap, so nothing is
  // destroyed when the board is already gone.
  closeButton(window, {kWindow.x / 2.0f - 30.0f, top - 20.0f, -0.5f}, 5)->addOnClick([handle = ObjectHandle(board)] {
    if (SceneObject* shown = handle.get()) {
      Scene::destroy(shown);
    }
  });
}
}  // namespace DesktopLeaderboard
