/*
 * Reads a stored save and formats four of its figures as one line; a text that cannot be read
 * gives a fixed phrase instead of an error, so a list of backups still has a row for it.
 */
#include "server/admin/SavedGameSummary.h"

#include <fmt/format.h>

#include "core/SavedGame.h"
#include "server/console/SavedGameText.h"

namespace SavedGameSummary {
std::string describe(const std::string& stored) {
  const SavedGameReading reading = SavedGameReading::read(stored);
  if (!reading.game) {
    return "not a saved game";
  }
  const SavedGame& game = *reading.game;
  return fmt::format("gold {}, {} objects, {} taps, played {}", SavedGameText::number(game.gold),
                     SavedGameText::number(game.artefactCount), SavedGameText::number(game.touchCount),
                     SavedGameText::playTime(game.playTime));
}
}  // namespace SavedGameSummary
