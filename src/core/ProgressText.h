#pragma once
#include <optional>
#include <string>
#include <vector>

// Each catalogue's progress text in the save document: its version and its layout,
// written and read here only, so the game and the tools that show a stored save read
// it alike. A reader takes a damaged text as far as its whole values go and never
// past its end; the catalogue decides what of it its tables can take.
namespace ProgressText {

// The weapon's level, or none when the text is not a weapon text.
std::string writeWeapon(int level);
std::optional<int> readWeapon(const std::string& text);

// One level per upgrade, in the upgrade table's order.
std::string writeUpgrades(const std::vector<int>& levels);
std::vector<int> readUpgrades(const std::string& text);

// Whether each one-time hint was seen, in the tutorial table's order.
std::string writeTutorials(const std::vector<bool>& seen);
std::vector<bool> readTutorials(const std::string& text);

// A world's progress. Texts written before the photo posting was kept have none.
struct WorldRecord {
  int index = 0;
  bool open = false;
  std::optional<bool> photoPosted;
  // The objects completed in that world, in the order they were completed.
  std::vector<int> completes;
  bool operator==(const WorldRecord&) const = default;
};

std::string writeWorlds(const std::vector<WorldRecord>& worlds);
// Every whole record, in order, up to the first one cut short; none when the text is
// not a world text of a version the game knows.
std::optional<std::vector<WorldRecord>> readWorlds(const std::string& text);

}  // namespace ProgressText
