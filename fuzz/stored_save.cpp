// Any text as a stored save, as it is and as the Base64 of a document: reading it never
// reads past the end, and a game set beside itself differs nowhere.
#include <cstdint>
#include <string>

#include "core/KesText.h"
#include "core/SavedGame.h"
#include "server/console/SavedGameComparison.h"

namespace {
void check(const std::string& stored) {
  const SavedGameReading reading = SavedGameReading::read(stored);
  if (reading.game.has_value() == !reading.error.empty()) __builtin_trap();
  for (const SavedGameRow& row : SavedGameComparison::compare(reading.game, reading.game)) {
    if (row.differs) __builtin_trap();
  }
  SavedGameComparison::compare(reading.game, std::nullopt);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  check(text);
  check(KesText::Base64Encode(text));
  return 0;
}
