/*
 * Checks how a world's next object is chosen, wrapped in a shell of blocks and completed. The
 * first test pins the pure arithmetic of rings, life, gold and percent; the others run the play
 * scene and compare the built blocks with those numbers. Collected objects are written into the
 * world's list before startPlay, because the scene picks its object and play order from that list
 * while starting. Completion is reached by setting the block counts by hand rather than by
 * breaking a whole shell.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "play/BlockShell.h"
#include "support/PlaySceneFixture.h"
#include "ui/PopupManager.h"

namespace {
using ObjectAssembly = PlayTest;

// Recognises a block's kind by comparing the material colour of its first child with that of each
// template, and returns the index of the first match or -1. It can tell kinds apart only while
// their templates differ in colour.
int kindOf(const SceneObject* block) {
  const std::vector<SceneObject*>& templates = SceneGame::getInstance()->get<PlayShell>().blockTemplates();
  const glm::vec4 color = block->child(0)->getComponent<MeshRenderer>()->material().color();
  for (size_t k = 0; k < templates.size(); ++k) {
    if (templates[k]->child(0)->getComponent<MeshRenderer>()->material().color() == color) {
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
  // Ring 10 of 20 is the equator: radius 2 gives a circumference of 12.57, and 12.57 / 0.3 = 41.9
  // leaves room for 41 blocks. Rings 1 and 19 mirror each other with 6 each, and ring 0 sits on
  // the pole with no radius and no blocks.
  for (const RingCase c : {RingCase{0, 0}, RingCase{1, 6}, RingCase{10, 41}, RingCase{19, 6}}) {
    const float z = BlockShell::ringHeight(2.0f, c.ring, 20);
    EXPECT_EQ(BlockShell::blocksOnRing(BlockShell::ringRadius(2.0f, z), 0.3f), c.blocks) << "ring " << c.ring;
  }
  struct LifeCase {
    int clears;
    int min, max;
    std::int64_t gold;
  };
  // Gold rises by 15 for each clear (800 + 3 × 15 = 845), while life climbs ever faster: the
  // minimum gains 12 over the first 3 clears and 77 over the next 7.
  for (const LifeCase c : {LifeCase{0, 20, 24, 800}, LifeCase{3, 32, 39, 845}, LifeCase{10, 109, 130, 950}}) {
    EXPECT_EQ(BlockShell::life(c.clears).min, c.min) << c.clears;
    EXPECT_EQ(BlockShell::life(c.clears).max, c.max) << c.clears;
    EXPECT_EQ(BlockShell::gold(c.clears), c.gold) << c.clears;
  }
  // Progress is measured against the share needed to clear, not the full count: 94 of 100 with 95
  // needed is 94 / 95 = 98.9, cut to 98.
  EXPECT_EQ(BlockShell::percent(95, 100, 95), 100);
  EXPECT_EQ(BlockShell::percent(94, 100, 95), 98);
  EXPECT_EQ(BlockShell::percent(100, 100, 95), 100) << "capped";
  EXPECT_EQ(BlockShell::percent(0, 0, 95), 0) << "no blocks built: never complete";
  // Shell size from the mesh's half-diagonal.
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(4.0f).scale, 0.5f);
  // A half-diagonal of 4 is shrunk by 0.5 to radius 2, 1.5 is kept, and a small 0.5 ends at radius
  // 0.8.
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(4.0f).radius, 2.0f);
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(1.5f).radius, 1.5f);
  EXPECT_FLOAT_EQ(BlockShell::fromHalfDiagonal(0.5f).radius, 0.8f);
}

// The built shell: as many blocks as counted, all children of the spinning holder, life
// and gold from the collected count, each facing outwards.
TEST_F(ObjectAssembly, TheNextObjectIsBuiltInsideAShellOfBlocks) {
  WorldManager::getInstance()->getItem(1)->mlst_Completes = {0, 2, 4};  // c = 3 (world 0 and 1 are open)
  startPlay(0);
  const std::vector<Block*> built = blocks();
  ASSERT_GT(built.size(), 20u);
  EXPECT_EQ(static_cast<int>(built.size()), shell().blockMax());
  EXPECT_EQ(shell().blockCurrent(), 0);
  for (Block* b : built) {
    // The life range and the gold are those of the 3-clears case in the arithmetic test above.
    EXPECT_GE(b->mn_HP, 32);
    EXPECT_LE(b->mn_HP, 39);
    EXPECT_EQ(b->mn_Gold, 845);
    EXPECT_EQ(b->gameObject()->name(), "block");
    const glm::vec3 local = b->gameObject()->localPosition();
    // Compares the block's forward axis with the direction from the holder's centre to the block;
    // 0.99 allows about 8 degrees of tilt.
    EXPECT_GT(glm::dot(b->gameObject()->localRotation() * glm::vec3(0, 0, 1), glm::normalize(local)), 0.99f);
  }
  EXPECT_GE(shell().workObjectIndex(), 0);
  EXPECT_EQ(shell().meshHolder()->childCount(), 1);
  EXPECT_EQ(shell().meshHolder()->child(0)->name(), "GetChild(0)");
  EXPECT_EQ(diorama().playOrder().size(), 5u) << "world 0 has 6 objects, one is being broken";
  // The object drops in, landing after a second.
  EXPECT_FALSE(shell().hasLanded());
  frames(65);
  EXPECT_TRUE(shell().hasLanded());
  EXPECT_NEAR(state().objectHolder()->position().y, shell().objectOrigin().y, 1e-3f);
}

TEST_F(ObjectAssembly, PatternTwoAlternatesKindsAroundRingsAndBetweenRings) {
  startPlay(0);
  // Clears the shell that startPlay built, so that the live children counted below come from the
  // two rings made here.
  shell().remainBlockBomb();
  frames(1);
  // The number after the kind pair decides which kind leads: 1 starts with the second (4), 0 with
  // the first (2).
  shell().make_CircleBlock({0, 1, 0}, 1.0f, 0.3f, {2, 4}, 1, 5, 5, 100, 100);
  shell().make_CircleBlock({0, 0, 0}, 1.0f, 0.3f, {2, 4}, 0, 5, 5, 100, 100);
  std::vector<int> kinds;
  for (int i = 0; i < state().objectHolder()->childCount(); ++i) {
    SceneObject* child = state().objectHolder()->child(i);
    if (!child->isDestroyed()) {
      kinds.push_back(kindOf(child));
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
  startPlay(0);
  // blockDestroy adds one to the count before judging it: 93 becomes 94, just short, and the 94
  // set further down becomes 95, just enough.
  shell().setBlockCounts(100, 93);
  shell().blockDestroy();
  auto* label = Scene::find("UI Root/UI_Ingame/ObjectPercentLabel")->getComponentInChildren<Label>(true);
  EXPECT_NE(label->text.find("98"), std::string::npos) << label->text;
  EXPECT_EQ(state().gameState(), GAMESTATE::NORMAL);

  state().setGameState(GAMESTATE::NEWOBJECT);
  // The count is already high enough here, so the state alone holds the completion back.
  shell().setBlockCounts(100, 95);
  shell().refreshBlockComplete();
  EXPECT_EQ(state().gameState(), GAMESTATE::NEWOBJECT);
  EXPECT_FALSE(blocks().empty()) << "nothing blew up outside NORMAL";

  state().setGameState(GAMESTATE::NORMAL);
  shell().setBlockCounts(100, 94);
  shell().blockDestroy();
  EXPECT_NE(label->text.find("100"), std::string::npos) << label->text;
  EXPECT_EQ(state().gameState(), GAMESTATE::NEWOBJECT);
  EXPECT_TRUE(blocks().empty()) << "the remaining blocks blew up";
  EXPECT_EQ(shell().blockCurrent(), 95) << "blown-up blocks are not counted";
}

// A world complete on arrival plays the endless gold object at once, with no popup;
// completing a gold object goes back to READY and builds another.
TEST_F(ObjectAssembly, ACompletedWorldPlaysTheGoldObjectWithoutAPopup) {
  WorldManager::getInstance()->getItem(0)->mlst_Completes = {0, 1, 2, 3, 4, 5};
  startPlay(0);
  EXPECT_EQ(shell().workObjectIndex(), -1);
  EXPECT_TRUE(diorama().wasCompleteAtLoad());
  EXPECT_FALSE(PopupManager::getInstance()->mbln_Show);
  EXPECT_FALSE(state().isPause());
  EXPECT_GT(shell().blockMax(), 0);
  // Equal counts mean full progress however many blocks this shell happened to get.
  shell().setBlockCounts(shell().blockMax(), shell().blockMax());
  shell().refreshBlockComplete();
  EXPECT_EQ(state().gameState(), GAMESTATE::READY);
  frames(2);
  EXPECT_EQ(state().gameState(), GAMESTATE::NORMAL);
  EXPECT_EQ(shell().blockCurrent(), 0);
}

// Collecting the last object during the visit shows the world-complete popup once.
TEST_F(ObjectAssembly, TheLastObjectOfAVisitShowsTheCompletePopupOnce) {
  // Leaves object 5 as the sole candidate, so the shuffle has one possible result.
  WorldManager::getInstance()->getItem(0)->mlst_Completes = {0, 1, 2, 3, 4};
  startPlay(0);
  EXPECT_EQ(shell().workObjectIndex(), 5);
  EXPECT_FALSE(completion().worldCompleteShown());
  // Moves on as if object 5 were done; with the play order empty the index falls to -1, the gold
  // object.
  shell().selectObject(-1.0f);
  EXPECT_EQ(shell().workObjectIndex(), -1);
  EXPECT_TRUE(PopupManager::getInstance()->mbln_Show);
  EXPECT_TRUE(state().isPausedBy(PauseReason::Popup));
  PopupManager::getInstance()->cmd_Close();
  EXPECT_FALSE(state().isPause());
  shell().selectObject(-1.0f);
  EXPECT_FALSE(PopupManager::getInstance()->mbln_Show) << "at most once a visit";
}

// The uncollected objects come in a shuffled order, different on the next visit, never
// with a collected one.
TEST_F(ObjectAssembly, EveryVisitShufflesTheUncollectedObjects) {
  WorldManager::getInstance()->getItem(14)->mbln_Open = true;
  WorldManager::getInstance()->getItem(14)->mlst_Completes = {3, 7};
  std::set<std::vector<int>> orders;
  for (int visit = 0; visit < 3; ++visit) {
    startPlay(14);
    // The object being broken has already been taken out of the play order, so it is put back in
    // front to get the whole visit: 20 objects less 2 collected are 18.
    std::vector<int> order{shell().workObjectIndex()};
    order.insert(order.end(), diorama().playOrder().begin(), diorama().playOrder().end());
    EXPECT_EQ(order.size(), 18u);
    // A set drops repeats, so 18 entries in it mean that no object comes twice.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 18u);
    EXPECT_EQ(std::count(order.begin(), order.end(), 3) + std::count(order.begin(), order.end(), 7), 0);
    orders.insert(order);
  }
  EXPECT_EQ(orders.size(), 3u);
}
