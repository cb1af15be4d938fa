/*
 * Fills the block list from its table when the singleton wakes; each load empties the list first,
 * so loading again replaces the rows instead of doubling them.
 */
#include "catalog/BlockManager.h"

#include "core/DataLoader.h"

STOVANEL_REGISTER_BEHAVIOUR(BlockManager)

void BlockManager::awake() {
  if (!claimSingleton()) {
    return;
  }
  Ready();
  LoadData();
}

void BlockManager::Ready() {
  mlst_Blocks.clear();
  LoadData();
}

void BlockManager::LoadData() {
  clear();
  DataLoader::readTable("Datas/block_block", [this](DataLoader& loader) { readBlocks(loader, mlst_Blocks); });
}

void BlockManager::readBlocks(DataLoader& loader, std::vector<BlockItem>& blocks) {
  const int count = loader.getInt();
  for (int i = 0; i < count && loader.isGood(); ++i) {
    BlockItem block;
    block.mn_Index = loader.getInt();
    block.mn_HP = loader.getInt();
    // A row cut short is dropped, while the complete rows before it stay.
    if (!loader.isGood()) {
      return;
    }
    blocks.push_back(block);
  }
}

void BlockManager::clear() { mlst_Blocks.clear(); }
