#include <gtest/gtest.h>

#include <set>

#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "play/BlockShell.h"
#include "play/PlayFixture.h"
#include "ui/PopupManager.h"

namespace {
using ObjectAssembly = PlayTest;

int kindOf(const SceneGame* game, const SceneObject* block) {
  const glm::vec4 color = block->child(0)->getComponent<MeshRenderer>()->material().color();
  for (size_t k = 0; k < game->mlst_Blocks.size(); ++k) {
    if (game->mlst_Blocks[k]->child(0)->getComponent<MeshRenderer>()->material().color() == color) {
      return static_cast<int>(k);
    }
  }
  return -1;
}
}  // namespace

TEST(BlockShellNumbers, RingsBlocksLifeGoldAndProgress) {
  EXPECT_EQ(BlockShell::ringCount(2.0f, 0.3f), 20);
  struct RingCase {
    int ring;
    int blocks;
  };
  for (const RingCase c : {RingCase{0, 0}, RingCase{1, 6}, RingCase{10, 41}, RingCase{19, 6}}) {
    const float z = BlockShell::ringHeight(2.0f, c.ring, 20);
    EXPECT_EQ(BlockShell::blocksOnRing(BlockShell::ringRadius(2.0f, z), 0.3f), c.blocks) << "ring " << c.ring;
  }
  struct LifeCase {
    int clears;
    int min, max;
    std::int64_t gold;
  };
  for (const LifeCase c : {LifeCase{0, 20, 24, 800}, LifeCase{3, 32, 39, 845}, LifeCase{10, 109, 130, 950}}) {
    EXPECT_EQ(BlockShell::life(c.clears).min, c.min) << c.clears;
    EXPECT_EQ(BlockShell::life(c.clears).max, c.max) << c.clears;
    EXPECT_EQ(BlockShell::gold(c.clears), c.gold) << c.clears;
  }
  EXPECT_EQ(BlockShell::percent(95, 100, 95), 100);
  EXPECT_EQ(BlockShell::percent(94, 100, 95), 98);
  EXPECT_EQ(BlockShell::percent(100, 100, 95), 100) << "capped";
  EXPECT_EQ(BlockShell::percent(0, 0, 95), 0) << "no blocks built: never complete";
  // Shell size from the mesh's half-diagonal.
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(4.0f).scale, 0.5f);
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(4.0f).radius, 2.0f);
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(1.5f).radius, 1.5f);
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(0.5f).radius, 0.8f);
}

// The built shell: as many blocks as counted, all children of the spinning holder, life
// and gold from the collected count, each facing outwards.
TEST_F(ObjectAssembly, TheNextObjectIsBuiltInsideAShellOfBlocks) {
  WorldManager::getInstance()->getItem(1)->mlst_Completes = {0, 2, 4};  // c = 3 (world 0 and 1 are open)
  SceneGame* game = play(0);
  const std::vector<Block*> built = blocks(game);
  ASSERT_GT(built.size(), 20u);
  EXPECT_EQ(static_cast<int>(built.size()), game->msv_BlockMax.get());
  EXPECT_EQ(game->msv_BlockCurrent.get(), 0);
  for (Block* b : built) {
    EXPECT_GE(b->mn_HP, 32);
    EXPECT_LE(b->mn_HP, 39);
    EXPECT_EQ(b->mn_Gold, 845);
    EXPECT_EQ(b->gameObject()->name(), "block");
    const glm::vec3 local = b->gameObject()->localPosition();
    EXPECT_GT(glm::dot(b->gameObject()->localRotation() * glm::vec3(0, 0, 1), glm::normalize(local)), 0.99f);
  }
  EXPECT_GE(game->mn_WorkObjectIndex, 0);
  EXPECT_EQ(game->mp_ObjectPositionMesh->childCount(), 1);
  EXPECT_EQ(game->mp_ObjectPositionMesh->child(0)->name(), "GetChild(0)");
  EXPECT_EQ(game->mlst_Objects.size(), 5u) << "world 0 has 6 objects, one is being broken";
  // The object drops in, landing after a second.
  EXPECT_FALSE(game->mbln_SelectObject);
  frames(65);
  EXPECT_TRUE(game->mbln_SelectObject);
  EXPECT_NEAR(game->mp_ObjectPosition->position().y, game->mvec_ObjectOrigin.y, 1e-3f);
}

TEST_F(ObjectAssembly, PatternTwoAlternatesKindsAroundRingsAndBetweenRings) {
  SceneGame* game = play(0);
  game->cmd_RemainBlockBomb();
  frames(1);
  game->make_CircleBlock({0, 1, 0}, 1.0f, 0.3f, {2, 4}, 1, 5, 5, 100, 100);
  game->make_CircleBlock({0, 0, 0}, 1.0f, 0.3f, {2, 4}, 0, 5, 5, 100, 100);
  std::vector<int> kinds;
  for (int i = 0; i < game->mp_ObjectPosition->childCount(); ++i) {
    SceneObject* child = game->mp_ObjectPosition->child(i);
    if (!child->isDestroyed()) {
      kinds.push_back(kindOf(game, child));
    }
  }
  ASSERT_EQ(kinds.size(), 40u);  // 2π / 0.3 = 20.9 blocks a ring
  EXPECT_EQ(kinds[0], 4) << "ring 1 starts with Y";
  EXPECT_EQ(kinds[1], 2);
  EXPECT_EQ(kinds[20], 2) << "ring 2 starts with X";
  EXPECT_EQ(kinds[21], 4);
}

// 95 of 100 broken completes a real object (the rest blow up, the show starts); 94
// shows 98 %; completion outside NORMAL changes nothing.
TEST_F(ObjectAssembly, NinetyFivePercentCompletesTheObject) {
  SceneGame* game = play(0);
  game->msv_BlockMax.set(100);
  game->msv_BlockCurrent.set(93);
  game->cmd_BlockDestroy();
  auto* label = game->mUI_ObjectPercentLabel->getComponentInChildren<Label>(true);
  EXPECT_NE(label->text.find("98"), std::string::npos) << label->text;
  EXPECT_EQ(game->mn_GameState, GAMESTATE::NORMAL);

  game->mn_GameState = GAMESTATE::NEWOBJECT;
  game->msv_BlockCurrent.set(95);
  game->cmd_RefreshBlockComplete();
  EXPECT_EQ(game->mn_GameState, GAMESTATE::NEWOBJECT);
  EXPECT_FALSE(blocks(game).empty()) << "nothing blew up outside NORMAL";

  game->mn_GameState = GAMESTATE::NORMAL;
  game->msv_BlockCurrent.set(94);
  game->cmd_BlockDestroy();
  EXPECT_NE(label->text.find("100"), std::string::npos) << label->text;
  EXPECT_EQ(game->mn_GameState, GAMESTATE::NEWOBJECT);
  EXPECT_TRUE(blocks(game).empty()) << "the remaining blocks blew up";
  EXPECT_EQ(game->msv_BlockCurrent.get(), 95) << "blown-up blocks are not counted";
}

// A world complete on arrival plays the endless gold object at once, with no popup;
// completing a gold object goes back to READY and builds another.
TEST_F(ObjectAssembly, ACompletedWorldPlaysTheGoldObjectWithoutAPopup) {
  WorldManager::getInstance()->getItem(0)->mlst_Completes = {0, 1, 2, 3, 4, 5};
  SceneGame* game = play(0);
  EXPECT_EQ(game->mn_WorkObjectIndex, -1);
  EXPECT_TRUE(game->mbln_CompletePopup);
  EXPECT_FALSE(PopupManager::getInstance()->mbln_Show);
  EXPECT_FALSE(game->isPause());
  EXPECT_GT(game->msv_BlockMax.get(), 0);
  game->msv_BlockCurrent.set(game->msv_BlockMax.get());
  game->cmd_RefreshBlockComplete();
  EXPECT_EQ(game->mn_GameState, GAMESTATE::READY);
  frames(2);
  EXPECT_EQ(game->mn_GameState, GAMESTATE::NORMAL);
  EXPECT_EQ(game->msv_BlockCurrent.get(), 0);
}

// Collecting the last object during the visit shows the world-complete popup once.
TEST_F(ObjectAssembly, TheLastObjectOfAVisitShowsTheCompletePopupOnce) {
  WorldManager::getInstance()->getItem(0)->mlst_Completes = {0, 1, 2, 3, 4};
  SceneGame* game = play(0);
  EXPECT_EQ(game->mn_WorkObjectIndex, 5);
  EXPECT_FALSE(game->mbln_CompletePopup);
  game->cmd_Select_Object(-1.0f);
  EXPECT_EQ(game->mn_WorkObjectIndex, -1);
  EXPECT_TRUE(PopupManager::getInstance()->mbln_Show);
  EXPECT_TRUE(game->isPause());
  PopupManager::getInstance()->mbln_Show = false;
  game->mbln_Pause = false;
  game->cmd_Select_Object(-1.0f);
  EXPECT_FALSE(PopupManager::getInstance()->mbln_Show) << "at most once a visit";
}

// The uncollected objects come in a shuffled order, different on the next visit, never
// with a collected one.
TEST_F(ObjectAssembly, EveryVisitShufflesTheUncollectedObjects) {
  WorldManager::getInstance()->getItem(14)->mbln_Open = true;
  WorldManager::getInstance()->getItem(14)->mlst_Completes = {3, 7};
  std::set<std::vector<int>> orders;
  for (int visit = 0; visit < 3; ++visit) {
    SceneGame* game = play(14);
    std::vector<int> order{game->mn_WorkObjectIndex};
    order.insert(order.end(), game->mlst_ObjectIndices.begin(), game->mlst_ObjectIndices.end());
    EXPECT_EQ(order.size(), 18u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 18u);
    EXPECT_EQ(std::count(order.begin(), order.end(), 3) + std::count(order.begin(), order.end(), 7), 0);
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 3u);
}
