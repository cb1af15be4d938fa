/*
 * Follows gold from a raised payment, through the coins of a broken block, to the credit on the
 * player's record when those coins land. The tests start the play scene and then step it with
 * frames(), about 60 to the second, because coins and delays advance with frame time. The last
 * test watches an effect that calls a receiver by method name and later removes itself.
 */
#include <gtest/gtest.h>

#include "play/ParticleRemover.h"
#include "support/PlaySceneFixture.h"

namespace {
using Gold = PlayTest;

struct Hears : BehaviourOf<Hears> {
  static constexpr const char* kTypeName = "Hears";
  int calls = 0;
  void registerMethods() override {
    registerMethod("cmd_Done", [this] { ++calls; });
  }
};
}  // namespace

TEST_F(Gold, TheTimedBuffRaisesAPaymentTruncated) {
  startPlay(0);
  GameData* data = GameData::getInstance();
  struct Case {
    float percent, remain;
    std::int64_t value, expected;
  };
  // A buff with no time left leaves 1140 as it is. Fractions are dropped: 50 % on 3 is 3 + 1.5 =
  // 4.5, paid as 4, and 50 % on 1 stays 1.
  for (const Case c : {Case{100, 0, 1140, 1140}, Case{100, 5, 1140, 2280}, Case{50, 5, 1, 1}, Case{50, 5, 3, 4},
                       Case{10000, 10, 800, 80800}}) {
    data->buffs().setGoldUp(c.percent, c.remain);
    EXPECT_EQ(gold().calcGoldBuff(c.value), c.expected) << c.percent << "% on " << c.value;
  }
}

// A broken block pays g + g × GOLDUP / 100 (33.3 on 950: 1266), one coin, or in gold-up
// mode one coin of the whole payment per started 100 %.
TEST_F(Gold, BrokenBlocksPayTheirGoldInCoins) {
  startPlay(0);
  setUpgradeValue(UPGRADE::GOLDUP, 33.3f);
  auto breakOne = [&] {
    Block* block = blocks().front();
    block->mn_Gold = 950;
    // With one life point left a single contact breaks the block, and calling the trigger directly
    // needs no throw.
    block->mn_HP = 1;
    SceneObject* w = Scene::instantiate(attack().weaponPrefab(), block->gameObject()->position(), glm::quat());
    block->onTriggerEnter(w);
  };
  breakOne();
  ASSERT_EQ(coins().size(), 1u);
  EXPECT_EQ(coins().front()->msv_Gold.get(), 1266);

  struct Case {
    int percent;
    size_t coins;
  };
  // The counts fit percent / 100 + 1 in whole numbers: 99 gives 1, 150 gives 2, 300 gives 4 and
  // -100 gives 0.
  for (const Case c : {Case{150, 2}, Case{99, 1}, Case{300, 4}, Case{-100, 0}}) {
    for (InGameGold* coin : coins()) {
      Scene::destroy(coin->gameObject());
    }
    frames(1);
    gold().setGoldUpMode(true, c.percent);
    breakOne();
    const auto made = coins();
    EXPECT_EQ(made.size(), c.coins) << c.percent << "%";
    for (InGameGold* coin : made) {
      EXPECT_EQ(coin->msv_Gold.get(), 1266) << "every coin carries the whole payment";
    }
  }
}

// In a time-attack challenge the pool grows by amount × multiplier at once; the player's
// gold only when the coins land; coins gone with the scene credit nothing.
TEST_F(Gold, TimeAttackPoolGrowsAtOnceAndGoldOnArrival) {
  startPlay(0);
  GameData* data = GameData::getInstance();
  const std::int64_t before = data->getGold();
  const std::int64_t totalBefore = data->getGoldTotal();
  state().setTimeAttack(true);
  gold().startTimeAttackPool(3);
  gold().addGold(1000, state().objectHolder()->position());
  gold().addGold(1000, state().objectHolder()->position());
  EXPECT_EQ(gold().timeAttackPool(), 6000);
  EXPECT_EQ(data->getGold(), before);
  frames(80);
  // The multiplier feeds the pool alone: 2 × 1000 × 3 = 6000 there, 2000 here.
  EXPECT_EQ(data->getGold(), before + 2000);
  EXPECT_EQ(data->getGoldTotal(), totalBefore + 2000);

  gold().addGold(500, state().objectHolder()->position());
  assets.write("scenes/SceneElsewhere.json", R"({"objects": [{"name": "Elsewhere"}]})");
  Scene::loadScene("SceneElsewhere");
  // Longer than the 80 frames that were enough above, so the missing 500 is not a coin still on
  // its way.
  frames(90);
  EXPECT_EQ(data->getGold(), before + 2000);
}

// Effects remove themselves after their delay and make their finish call on time.
TEST_F(Gold, ParticleRemoverRemovesAndCallsBack) {
  SceneGame* game = startPlay(0);
  (void)game;
  SceneObject* receiver = Scene::create("Receiver");
  auto* ears = receiver->addComponent<Hears>();
  SceneObject* effect = Scene::create("Effect");
  auto* remover = effect->addComponent<ParticleRemover>();
  remover->TimeDelayToReactivate = 1.0f;
  remover->setFinishEvent(receiver, "cmd_Done", 0.5f);
  const ObjectHandle handle = effect->handle();
  // 25 frames are about 0.42 s, short of the call at 0.5 s; 35 are past it, and 65 pass the
  // removal at 1 s.
  frames(25);
  EXPECT_EQ(ears->calls, 0);
  frames(10);
  EXPECT_EQ(ears->calls, 1);
  EXPECT_TRUE(handle.get() != nullptr);
  frames(30);
  EXPECT_EQ(handle.get(), nullptr);

  SceneObject* kept = Scene::create("Kept");
  auto* stays = kept->addComponent<ParticleRemover>();
  stays->objDestroy = false;
  stays->TimeDelayToReactivate = 0.1f;
  frames(30);
  EXPECT_FALSE(kept->isDestroyed());
}
