/*
 * Lines up two saved games field by field for display. Each game is first turned into a map from a
 * field's place to its name and text; the places of both maps are then merged, and each gives one
 * row with the text of either side. Comparison is done on these texts, not on the stored values.
 * Because the maps are sorted by place, the order of the rows follows from the keys alone.
 */
#include "server/console/SavedGameComparison.h"

#include <map>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "server/console/SavedGameText.h"

namespace {
// Where a field stands among the rows: its group, then its number inside the group.
struct FieldPlace {
  int group = 0;
  int number = 0;
  // Compares the group first and the number only within one group. Numbers are compared as
  // integers, so upgrade 2 comes before upgrade 10, which sorting by name would reverse.
  bool operator<(const FieldPlace& other) const {
    return std::tie(group, number) < std::tie(other.group, other.number);
  }
};

struct Field {
  std::string name;
  std::string text;
};

using Fields = std::map<FieldPlace, Field>;

// The order of these values is the order of the rows, so a new field goes where its row should
// appear.
enum Group { kGold, kWeapon, kUpgrade, kWorld, kTaps, kObjects, kBlocks, kTotalGold, kPlayTime,
             kGoldUpPercent, kGoldUpSeconds, kSuccessUpPercent, kSuccessUpSeconds, kTutorials };

// An open world with objects 1 and 2 completed and its photo posted reads "open; objects
// completed: 1, 2; photo posted". A save that does not say whether the photo was posted reads the
// same as one that says it was not.
std::string worldText(const ProgressText::WorldRecord& world) {
  std::string text = world.open ? "open" : "closed";
  text += world.completes.empty() ? "; no objects completed"
                                  : fmt::format("; objects completed: {}", fmt::join(world.completes, ", "));
  if (world.photoPosted.value_or(false)) {
    text += "; photo posted";
  }
  return text;
}

// Lists the positions, counted from 0, of the tutorials seen: true, false, true gives "seen 0, 2
// (of 3)", and three times false gives "none seen (of 3)". An empty list counts as a field the
// save does not hold.
std::string tutorialsText(const std::vector<bool>& seen) {
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    if (seen[i]) {
      indexes.push_back(i);
    }
  }
  if (seen.empty()) {
    return SavedGameText::kMissing;
  }
  return indexes.empty() ? fmt::format("none seen (of {})", seen.size())
                         : fmt::format("seen {} (of {})", fmt::join(indexes, ", "), seen.size());
}

// The single fields are always entered, with the missing mark as text where the save lacks them,
// so their rows appear in each comparison. Upgrades and worlds are entered only as far as the save
// holds them.
Fields fieldsOf(const SavedGame& game) {
  using SavedGameText::number;
  Fields fields{
      {{kGold}, {"gold", number(game.gold)}},
      {{kWeapon}, {"weapon", number(game.weaponLevel)}},
      {{kTaps}, {"taps", number(game.touchCount)}},
      {{kObjects}, {"objects", number(game.artefactCount)}},
      {{kBlocks}, {"blocks", number(game.blockCount)}},
      {{kTotalGold}, {"total_gold", number(game.goldTotal)}},
      {{kPlayTime}, {"play_time", SavedGameText::playTime(game.playTime)}},
      {{kGoldUpPercent}, {"gold_up_percent", number(game.goldUpPercent)}},
      {{kGoldUpSeconds}, {"gold_up_seconds", number(game.goldUpRemainTime)}},
      {{kSuccessUpPercent}, {"success_up_percent", number(game.successUpPercent)}},
      {{kSuccessUpSeconds}, {"success_up_seconds", number(game.successUpRemainTime)}},
      {{kTutorials}, {"tutorials", tutorialsText(game.tutorials)}},
  };
  for (std::size_t i = 0; i < game.upgradeLevels.size(); ++i) {
    const int n = static_cast<int>(i);
    fields[{kUpgrade, n}] = {fmt::format("upgrade.{}", n), std::to_string(game.upgradeLevels[i])};
  }
  // A later record of the same world is the one the game keeps.
  for (const ProgressText::WorldRecord& world : game.worlds) {
    // Assigning through the key replaces an earlier record of the same index, which is how the
    // last one wins; emplace would keep the first.
    fields[{kWorld, world.index}] = {fmt::format("world.{}", world.index), worldText(world)};
  }
  return fields;
}

// What a side shows for a field: its text, or missing when it does not hold the field.
std::string textAt(const Fields& fields, const FieldPlace& place) {
  const auto it = fields.find(place);
  return it != fields.end() ? it->second.text : SavedGameText::kMissing;
}

}  // namespace

namespace SavedGameComparison {
std::vector<SavedGameRow> compare(const std::optional<SavedGame>& version,
                                  const std::optional<SavedGame>& newest) {
  // A game that is none holds no field, as a document holding nothing does.
  const Fields these = fieldsOf(version.value_or(SavedGame{}));
  const Fields latest = fieldsOf(newest.value_or(SavedGame{}));
  std::map<FieldPlace, std::string> names;
  // Collects the places held by either side, so an upgrade or world found in only one save still
  // gets a row. A place held by both is entered once, as emplace leaves an existing entry alone.
  for (const Fields* side : {&these, &latest}) {
    for (const auto& [place, field] : *side) {
      names.emplace(place, field.name);
    }
  }
  std::vector<SavedGameRow> rows;
  for (const auto& [place, name] : names) {
    SavedGameRow row{name, textAt(these, place), textAt(latest, place), false};
    // Only a difference that shows counts: play times of 3600 and 3659 seconds both read "1h 00m"
    // and are not marked.
    row.differs = row.version != row.newest;
    rows.push_back(std::move(row));
  }
  return rows;
}
}  // namespace SavedGameComparison
