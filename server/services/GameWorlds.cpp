/*
 * Unscrambles each world table in memory, reads the count at its start and keeps the smallest,
 * while a single unreadable table ends the reading with no count and a problem text naming it.
 */
#include "server/services/GameWorlds.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "core/TableReader.h"
#include "core/TableScramble.h"

namespace {

constexpr const char* kWorldTables[] = {"block_world", "block_worldglobal", "block_world_amazon"};

// A world table begins with its number of worlds, one row each, numbered from 0.
std::optional<std::int32_t> worldsIn(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  TableScramble::descryption(bytes.data(), bytes.size());
  const auto count = TableReader(bytes).readInt32();
  if (!count || *count < 0) return std::nullopt;
  return count;
}

}  // namespace

GameWorlds GameWorlds::read(const std::filesystem::path& tablesDir) {
  GameWorlds worlds;
  for (const char* table : kWorldTables) {
    const auto count = worldsIn(tablesDir / table);
    if (!count) {
      // Drops the count gathered from earlier tables, so a partial reading cannot pass for a whole
      // one.
      worlds.count_.reset();
      worlds.problem_ = fmt::format("the game's world table {} cannot be read", (tablesDir / table).string());
      return worlds;
    }
    // The first table has no earlier count, so value_or compares it with itself; 12, 10 and 11 end
    // as 10.
    worlds.count_ = std::min(worlds.count_.value_or(*count), *count);
  }
  return worlds;
}
