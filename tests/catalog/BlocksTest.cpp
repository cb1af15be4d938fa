/*
 * Checks the block list against the shipped table of 13 rows and against tiny tables written over
 * it.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogFixture.h"
#include "catalog/TableBytes.h"

namespace {

class BlocksTest : public CatalogTest {};

TEST_F(BlocksTest, ASecondManagerKeepsTheFirstAndItsList) {
  BlockManager* blocks = make<BlockManager>();
  EXPECT_EQ(blocks->mlst_Blocks.size(), 13u);
  make<BlockManager>("Another scene");
  frames(1);
  // The newcomer has had a frame to run, and must neither replace the first manager nor load its
  // rows a second time.
  EXPECT_EQ(BlockManager::getInstance(), blocks);
  EXPECT_EQ(blocks->mlst_Blocks.size(), 13u);
}

TEST_F(BlocksTest, AnEmptyOrShortTable) {
  assets.write("Resources/Datas/block_block", TableBytes().i32(0).storedText());
  BlockManager* blocks = make<BlockManager>();
  EXPECT_TRUE(blocks->mlst_Blocks.empty());
  // The count says two records but only one follows, with the fields 0, 20 and 1. The complete
  // record is kept and the missing one is not added.
  assets.write("Resources/Datas/block_block", TableBytes().i32(2).i32(0).i32(20).i32(1).storedText());
  blocks->LoadData();
  ASSERT_EQ(blocks->mlst_Blocks.size(), 1u);
  EXPECT_EQ(blocks->mlst_Blocks[0].mn_HP, 20);
}

}  // namespace
