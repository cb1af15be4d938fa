// Any bytes as a data table, read by every catalogue's table reader: a broken table
// must end the read cleanly, never read past the buffer.
#include <cstdint>
#include <vector>

#include <spdlog/spdlog.h>

#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/DataLoader.h"

namespace {
template <typename Row, typename Reader>
void readAs(const std::vector<std::uint8_t>& bytes, Reader reader) {
  DataLoader loader;
  loader.openBytes(bytes, "fuzz");
  std::vector<Row> rows;
  reader(loader, rows);
  // Every other getter on whatever is left.
  loader.getDouble();
  loader.getLong();
  loader.getStringULong();
  loader.close();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  readAs<WorldItem>(bytes, WorldManager::readWorlds);
  readAs<WorldPack>(bytes, WorldManager::readPacks);
  readAs<WeaponItem>(bytes, WeaponManager::readWeapons);
  readAs<UpgradeGroup>(bytes, UpgradeManager::readUpgrades);
  readAs<TutorialItem>(bytes, TutorialManager::readTutorials);
  readAs<BlockItem>(bytes, BlockManager::readBlocks);
  return 0;
}
