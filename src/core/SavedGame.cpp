/*
 * Reads a stored save in steps: Base64 to text, text to a JSON object, object to the fields of
 * SavedGame. Either of the first two steps can fail and ends the reading with its reason. After
 * them nothing counts as an error: a number that cannot be read is none, and a damaged section
 * gives what its ProgressText reader could take.
 */
#include "core/SavedGame.h"

#include "core/KesJson.h"
#include "core/KesText.h"

namespace {
std::string section(const Json& document, std::string_view key) {
  return KesJson::getText(document, key).value_or(std::string());
}

SavedGame readDocument(const Json& document) {
  SavedGame game;
  game.gold = KesJson::getNumber<std::int64_t>(document, "GOLD");
  game.goldTotal = KesJson::getNumber<std::int64_t>(document, "GOLDTOTAL");
  game.touchCount = KesJson::getNumber<int>(document, "TOUCHCOUNT");
  game.artefactCount = KesJson::getNumber<int>(document, "ARTEFACTCOUNT");
  game.blockCount = KesJson::getNumber<std::int64_t>(document, "BLOCKCOUNT");
  game.playTime = KesJson::getNumber<float>(document, "PLAYTIME");
  game.goldUpPercent = KesJson::getNumber<float>(document, "GOLDUPPERCENT");
  game.goldUpRemainTime = KesJson::getNumber<float>(document, "GOLDUPREMAINTIME");
  game.successUpPercent = KesJson::getNumber<float>(document, "SUCCESSUPPERCENT");
  game.successUpRemainTime = KesJson::getNumber<float>(document, "SUCCESSUPREMAINTIME");
  game.weaponLevel = ProgressText::readWeapon(section(document, "WEAPON"));
  game.upgradeLevels = ProgressText::readUpgrades(section(document, "UPGRADE"));
  // readWorlds answers none for an unknown version and an empty list for a text without records;
  // here both become an empty list.
  game.worlds = ProgressText::readWorlds(section(document, "WORLD")).value_or(std::vector<ProgressText::WorldRecord>{});
  game.tutorials = ProgressText::readTutorials(section(document, "TUTORIAL"));
  return game;
}
}  // namespace

SavedGameReading SavedGameReading::read(std::string_view stored) {
  const auto text = KesText::Base64Decode(stored);
  if (!text) {
    return {std::nullopt, "not Base64"};
  }
  const auto document = KesJson::parse(*text);
  // Valid JSON such as 12 or [1] is refused too, because the fields are looked up by name.
  if (!document || !document->is_object()) {
    return {std::nullopt, "not a JSON object"};
  }
  return {readDocument(*document), {}};
}
