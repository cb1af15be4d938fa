/*
 * Holds the block kinds in table order, read by a static parser that appends to whichever vector
 * it is given and needs no instance.
 */
#pragma once
#include <vector>

#include "catalog/BlockItem.h"
#include "platform/Singleton.h"

class DataLoader;

// The block kinds of the block table.
class BlockManager : public SingletonBehaviour<BlockManager> {
 public:
  static constexpr const char* kTypeName = "BlockManager";

  std::vector<BlockItem> mlst_Blocks;

  void awake() override;

  void Ready();
  void LoadData();
  static void readBlocks(DataLoader& loader, std::vector<BlockItem>& blocks);
  void clear();
};
