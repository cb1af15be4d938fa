// The shipped tables, read by the real catalogues: the shape the economy relies on.
#include <gtest/gtest.h>

#include <set>

#include "catalog/CatalogFixture.h"
#include "core/KesLocal.h"

namespace {

class ContentTest : public CatalogTest {};

// Compares each world with the one before it, so a new world has to be added at its place in the
// rise, not just at the end of the table.
TEST_F(ContentTest, WorldsRiseWorldByWorldInEveryVariant) {
  for (const char* language : {"Korean", "English"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(KesLocal::setLanguage(language));
    WorldManager* worlds = make<WorldManager>();
    ASSERT_GE(worlds->getCount(), 12);
    std::set<PRICE> kinds;
    for (int i = 0; i < worlds->getCount(); ++i) {
      const WorldItem& w = *worlds->getItem(i);
      SCOPED_TRACE(w.mstr_Name);
      EXPECT_EQ(w.mn_Index, i);
      EXPECT_GE(w.mn_GoodsMax, 6);
      EXPECT_LE(w.mn_GoodsMax, 20);
      EXPECT_LT(w.mf_BlockSizeMin, w.mf_BlockSizeMax);
      kinds.insert(w.getPriceType());
      // The first world has no predecessor to compare with, and must be open from the start.
      if (i == 0) {
        EXPECT_TRUE(w.mbln_Open);
        continue;
      }
      const WorldItem& prev = *worlds->getItem(i - 1);
      EXPECT_GT(w.mn_GoodsMax, prev.mn_GoodsMax);
      EXPECT_GT(w.mn_ClearReward, prev.mn_ClearReward);
      // The success reward may stay level from one world to the next, while the clear reward has
      // to grow.
      EXPECT_GE(w.mf_ClearRewardSuccess, prev.mf_ClearRewardSuccess);
      EXPECT_GT(w.mf_PlayObjectZoom, prev.mf_PlayObjectZoom);
      EXPECT_GT(w.mf_BlockSizeMin, prev.mf_BlockSizeMin);
    }
    // Both ends are fixed, and goods must rise by at least one per world, so 6 to 20 leaves room
    // for 15 worlds at most.
    EXPECT_EQ(worlds->getItem(0)->mn_GoodsMax, 6);
    EXPECT_EQ(worlds->getItem(worlds->getCount() - 1)->mn_GoodsMax, 20);
    // Only the Korean table has to offer all four price kinds; the English one is not held to
    // that.
    if (std::string(language) == "Korean") {
      EXPECT_EQ(kinds, (std::set<PRICE>{PRICE::GOLD, PRICE::OPEN, PRICE::TOC, PRICE::AD}));
    }
    EXPECT_GE(worlds->getWorldPackCount(), 1);
    // The manager must be gone before the next pass. A second one made beside it would be removed
    // as a copy, and the rows of the previous language would be checked again.
    Scene::destroy(worlds->gameObject());
    frames(1);
  }
}

TEST_F(ContentTest, GoldPricesOfWorldsRise) {
  // A world record carries a separate price kind and price for iOS, so the rise is checked under
  // both platforms.
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
    Device::setPlatform(platform);
    WorldManager* worlds = make<WorldManager>();
    // Starting from 0 also demands that the first gold price is above zero. Worlds with another
    // price kind are skipped, so each gold price is measured against the previous gold price,
    // however far back it is.
    std::int64_t last = 0;
    for (const WorldItem& w : worlds->mlst_Worlds) {
      if (w.getPriceType() == PRICE::GOLD) {
        EXPECT_GT(w.msv_Price.get(), last) << w.mstr_Name;
        last = w.msv_Price.get();
      }
    }
    Scene::destroy(worlds->gameObject());
    frames(1);
  }
}

// Each row holds the price and the chance of leaving it for the next level, while its attack is
// what the level itself gives.
TEST_F(ContentTest, WeaponCurveStartsQuickAndEndsSlow) {
  WeaponManager* weapons = make<WeaponManager>();
  const auto& rows = weapons->mlst_Weapons;
  ASSERT_GE(rows.size(), 30u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].mn_Index, static_cast<int>(i));
    EXPECT_EQ(rows[i].canLevelUp(), i + 1 < rows.size()) << i;
    if (i > 0) {
      EXPECT_GT(rows[i].msv_Attack.get(), rows[i - 1].msv_Attack.get());
    }
    // The last row has no next level, so its price and chance are left out of the curve; its
    // attack was still compared above.
    if (i > 0 && i + 1 < rows.size()) {
      EXPECT_GT(rows[i].msv_Price.get(), rows[i - 1].msv_Price.get());
      EXPECT_LE(rows[i].msv_Percent.get(), rows[i - 1].msv_Percent.get());
    }
  }
  // A block pays 800 gold at the start: the first three level-ups cost fewer than
  // 150 blocks and always succeed.
  std::int64_t firstThree = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    firstThree += rows[i].msv_Price.get();
    EXPECT_FLOAT_EQ(rows[i].msv_Percent.get(), 100.0f);
  }
  // The limit is 150 x 800 = 120,000 gold for the three prices together.
  EXPECT_LT(firstThree, 150 * 800);
  // The last level-up is expected to cost over a billion gold.
  const WeaponItem& lastStep = rows[rows.size() - 2];
  // Price divided by chance is the average cost when every try is paid: at 10 percent a step takes
  // ten tries, so a price of 100 million comes to about one billion. The row before the last is
  // used because it is the last that can level up.
  EXPECT_GT(lastStep.msv_Price.get() / (lastStep.msv_Percent.get() / 100.0f), 1e9);
}

TEST_F(ContentTest, ThirteenUpgradeKindsInTheirOrder) {
  UpgradeManager* upgrades = make<UpgradeManager>();
  ASSERT_EQ(upgrades->getCount(), 13);
  // The kind number doubles as the position in the list, so a group inserted in the middle of the
  // table would shift all those after it.
  for (int kind = 0; kind < 13; ++kind) {
    const UpgradeGroup& group = upgrades->mlst_Upgrades[kind];
    SCOPED_TRACE(group.mstr_Name);
    EXPECT_EQ(group.mn_Type, kind);
    ASSERT_GE(group.mlst_Items.size(), 11u);
    for (std::size_t l = 0; l < group.mlst_Items.size(); ++l) {
      const bool top = l + 1 == group.mlst_Items.size();
      EXPECT_EQ(group.mlst_Items[l].canLevelUp(), !top);
      EXPECT_FALSE(group.mlst_Items[l].mstr_Explain.empty());
      // The top level cannot be raised further, so its price is not compared; level 0 has nothing
      // before it.
      if (l > 0 && !top) {
        EXPECT_GT(group.mlst_Items[l].msv_Price.get(), group.mlst_Items[l - 1].msv_Price.get());
      }
    }
  }
  // Unbought kinds change nothing; sub weapons carry an attack power once bought.
  EXPECT_FLOAT_EQ(upgrades->getValue(UPGRADE::GOLDUP), 0.0f);
  EXPECT_FLOAT_EQ(upgrades->getValue(UPGRADE::AUTOATTACK), 0.0f);
  // Fever time already has a base of 10 before it is bought, unlike the two kinds above.
  EXPECT_FLOAT_EQ(upgrades->getValue(UPGRADE::FEVERTIME), 10.0f);
  // Level 1 counts as bought. The level has to be set first, because getItem and getValue answer
  // for the current level.
  upgrades->setLevel(UPGRADE::SUBATTACK_0, 1);
  EXPECT_GT(upgrades->getItem(UPGRADE::SUBATTACK_0)->msv_Value2.get(), 0);
  EXPECT_GT(upgrades->getValue(UPGRADE::SUBATTACK_0), 0.0f);
}

TEST_F(ContentTest, TenTutorialSteps) {
  TutorialManager* tutorials = make<TutorialManager>();
  ASSERT_EQ(tutorials->getCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(tutorials->mlst_Tutorials[i].mn_Index, i);
    EXPECT_FALSE(tutorials->mlst_Tutorials[i].mstr_Title.empty());
  }
}

// Every Korean text of the tables has its English translation.
TEST_F(ContentTest, EveryTableTextIsTranslated) {
  // The texts are gathered under Korean, the language that SetUp chose, since they serve as the
  // lookup keys later.
  std::vector<std::string> texts;
  WorldManager* worlds = make<WorldManager>();
  for (const WorldItem& w : worlds->mlst_Worlds) {
    texts.push_back(w.mstr_Name);
  }
  for (const WorldPack& p : worlds->mlst_Packs) {
    texts.push_back(p.mstr_Name);
  }
  // The scene owns the new manager, so its list stays alive for the whole loop although no
  // variable holds the manager.
  for (const WeaponItem& w : make<WeaponManager>()->mlst_Weapons) {
    texts.push_back(w.mstr_Name);
  }
  for (const UpgradeGroup& g : make<UpgradeManager>()->mlst_Upgrades) {
    texts.push_back(g.mstr_Name);
    for (const UpgradeItem& item : g.mlst_Items) {
      texts.push_back(item.mstr_Explain);
    }
  }
  for (const TutorialItem& t : make<TutorialManager>()->mlst_Tutorials) {
    texts.push_back(t.mstr_Title);
    texts.push_back(t.mstr_Contents);
  }
  // Switching only after the gathering keeps the keys Korean. A text that comes back from the
  // lookup unchanged counts as untranslated.
  ASSERT_TRUE(KesLocal::setLanguage("English"));
  for (const std::string& text : texts) {
    EXPECT_NE(KesLocal::get(text), text);
  }
}

}  // namespace
