/*
 * Checks how an upgrade table turns into groups of levels, what a group reports at each level, and
 * how levels pass through the save text. Each test feeds its own list of types to the fixture,
 * which stores a matching table as an asset and then builds a manager that reads it. The tests
 * then drive the manager by upgrade type or reach straight into its group list by position.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogFixture.h"
#include "catalog/TableBytes.h"

namespace {

class UpgradesTest : public CatalogTest {
 protected:
  // One row per entry of `types`; a kind's last row has price and chance -1.
  UpgradeManager* makeUpgrades(const std::vector<int>& types) {
    TableBytes table;
    table.i32(static_cast<int>(types.size()));
    for (std::size_t i = 0; i < types.size(); ++i) {
      // A row ends its run when the next row has another type. For {2, 2, 5, 2} that marks rows 1,
      // 2 and 3.
      const bool last = i + 1 == types.size() || types[i + 1] != types[i];
      table.i32(static_cast<int>(i)).i32(types[i]).text(std::to_string(i) + ".5").text("7")
          .text("이름 " + std::to_string(i)).text("값 {0} / {1}")
          .text(last ? "-1" : "100").text(last ? "-1" : "50");
    }
    // The asset has to exist before the manager is made, because the manager fills its groups from
    // it.
    assets.write("Resources/Datas/block_upgrade", table.storedText());
    return make<UpgradeManager>();
  }
};

TEST_F(UpgradesTest, RowsOfTypes2_2_5_2FormThreeGroups) {
  UpgradeManager* upgrades = makeUpgrades({2, 2, 5, 2});
  ASSERT_EQ(upgrades->getCount(), 3);
  // Only neighbouring rows share a group, so the second run of type 2 stays apart from the first.
  const std::vector<std::pair<int, std::size_t>> expected = {{2, 2}, {5, 1}, {2, 1}};
  for (int g = 0; g < 3; ++g) {
    const UpgradeGroup& group = upgrades->mlst_Upgrades[g];
    EXPECT_EQ(group.mn_Type, expected[g].first);
    ASSERT_EQ(group.mlst_Items.size(), expected[g].second);
    for (std::size_t l = 0; l < group.mlst_Items.size(); ++l) {
      // Levels count from 0 inside each group, whatever the row's index in the table.
      EXPECT_EQ(group.mlst_Items[l].mn_Level, static_cast<int>(l));
      // The back pointer must name the group at its final place in the list; moving groups
      // afterwards would leave it dangling.
      EXPECT_EQ(group.mlst_Items[l].mp_Group, &group);
    }
  }
  EXPECT_EQ(upgrades->mlst_Upgrades[0].mstr_Name, "이름 0");
  EXPECT_EQ(upgrades->mlst_Upgrades[2].mstr_Name, "이름 3");
}

TEST_F(UpgradesTest, LevelsNamesAndExplanations) {
  UpgradeManager* upgrades = makeUpgrades({0, 0, 0, 0, 0, 1});
  UpgradeGroup* group = upgrades->getGroup(UPGRADE::GOLDUP);
  // Level 0 shows the bare name; the LV prefix appears from level 1 on.
  EXPECT_EQ(group->getName(), "이름 0");
  EXPECT_FLOAT_EQ(upgrades->getValue(UPGRADE::GOLDUP), 0.5f);
  EXPECT_EQ(group->getExplain(), "값 0.5 / 7");
  upgrades->setLevel(UPGRADE::GOLDUP, 3);
  EXPECT_EQ(group->getName(), "LV.3 이름 0");
  EXPECT_EQ(upgrades->getItem(UPGRADE::GOLDUP)->getLevelString(), "LV.3");
  EXPECT_EQ(group->getNextItem(), &group->mlst_Items[4]);
  // This moves from level 3 to 4, the last of the five rows, whose price and chance are -1.
  group->addLevel();
  EXPECT_FALSE(group->getCurrentItem()->canLevelUp());
  EXPECT_EQ(group->getNextItem(), nullptr);
  EXPECT_EQ(upgrades->getGroup(UPGRADE::SUBATTACK_1), nullptr);
  EXPECT_FLOAT_EQ(upgrades->getValue(UPGRADE::SUBATTACK_1), 0.0f);
}

TEST_F(UpgradesTest, UpgradeTexts) {
  struct Case {
    const char* text;
    std::vector<int> levels;
  };
  const std::vector<Case> cases = {
      {"1|3|2|0|1", {2, 0, 1}},
      {"1|0", {1, 1, 1}},                 // lists nothing: all unchanged
      {"1|1|2", {2, 1, 1}},               // fewer groups than the catalogue
      {"1|5|0|0|0|9|9", {0, 0, 0}},       // more groups than the catalogue
      {"1|3|99|-3|1", {2, 0, 1}},         // levels beyond a table are held at its rows
      {"2|3|0|0|0", {1, 1, 1}},           // unknown version
      {"1|3|0|zero|0", {0, 1, 1}},        // damaged: stops at the fault
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The groups have 3, 2 and 2 rows, so their highest levels are 2, 1 and 1.
    UpgradeManager* upgrades = makeUpgrades({0, 0, 0, 1, 1, 2, 2});
    for (int g = 0; g < 3; ++g) {
      // Starting from 1 tells a group that was left alone apart from one that was set to 0.
      upgrades->mlst_Upgrades[g].setLevel(1);
    }
    upgrades->setSaveString(c.text);
    for (int g = 0; g < 3; ++g) {
      EXPECT_EQ(upgrades->mlst_Upgrades[g].getLevel(), c.levels[g]) << "group " << g;
    }
    Scene::destroy(upgrades->gameObject());
    frames(1);
  }
}

TEST_F(UpgradesTest, SaveTextRoundTrip) {
  UpgradeManager* upgrades = makeUpgrades({0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2});
  upgrades->setLevel(UPGRADE::GOLDUP, 2);
  upgrades->setLevel(UPGRADE::FEVERTIME, 5);
  // Version 1, three groups, then the levels 2, 0 and 5 in table order.
  EXPECT_EQ(upgrades->makeSaveString(), "1|3|2|0|5");
}

}  // namespace
