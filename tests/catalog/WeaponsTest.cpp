/*
 * Checks the weapon catalogue: which row a player holds, when levelling up ends, how the level is
 * saved and restored, and what a damaged table leaves behind. The fixture writes the given rows as
 * an asset and builds a manager from it, while the last test writes its own faulty bytes.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogFixture.h"
#include "catalog/TableBytes.h"

namespace {

class WeaponsTest : public CatalogTest {
 protected:
  // Rows of (attack, price, chance).
  WeaponManager* makeWeapons(const std::vector<std::tuple<int, std::string, std::string>>& rows) {
    TableBytes table;
    table.i32(static_cast<int>(rows.size()));
    int index = 0;
    for (const auto& [attack, price, chance] : rows) {
      table.i32(index).i32(attack).text("Weapon_" + std::to_string(index)).text("단검").text(price).text(chance);
      ++index;
    }
    assets.write("Resources/Datas/block_weapon", table.storedText());
    return make<WeaponManager>();
  }
};

TEST_F(WeaponsTest, ANewPlayerHoldsTheFirstRow) {
  WeaponManager* weapons = makeWeapons({{10, "100", "100"}, {20, "200", "50.5"}, {40, "-1", "-1"}});
  // The level shown is the row's index plus one, so row 0 is level 1 and row 1 is named LV.2.
  EXPECT_EQ(weapons->getLevel(), 1);
  EXPECT_EQ(weapons->getCurrentWeapon(), weapons->getWeapon(0));
  EXPECT_EQ(weapons->getNextWeapon(), weapons->getWeapon(1));
  EXPECT_EQ(weapons->getPrevWeapon(), nullptr);
  EXPECT_FLOAT_EQ(weapons->getWeapon(1)->msv_Percent.get(), 50.5f);
  EXPECT_EQ(weapons->getWeapon(1)->getNameLevel(), "LV.2 단검");
  EXPECT_EQ(weapons->getWeapon(1)->getExplain(), "힘 20");
}

TEST_F(WeaponsTest, TheTopRowCannotBeLevelledUp) {
  // A negative chance ends the list even when a price is given.
  WeaponManager* weapons = makeWeapons({{10, "100", "100"}, {20, "200", "-1"}, {40, "0", "100"}});
  // Row 1 is now held; its chance of -1 hides row 2 although that row exists.
  weapons->addLevel();
  EXPECT_FALSE(weapons->getCurrentWeapon()->canLevelUp());
  EXPECT_EQ(weapons->getNextWeapon(), nullptr);
  EXPECT_EQ(weapons->getPrevWeapon(), weapons->getWeapon(0));
}

TEST_F(WeaponsTest, SavedLevelComesBackAndIsHeldInsideTheTable) {
  struct Case {
    const char* text;
    int level;
  };
  // The saved number is the row index, not the shown level. With three rows 99 is held at 2 and -4
  // at 0, while an unknown version, a missing level or a word leaves 0.
  const std::vector<Case> cases = {
      {"1|2", 2}, {"", 0}, {"2|2", 0}, {"1|99", 2}, {"1|-4", 0}, {"1", 0}, {"1|two", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WeaponManager* weapons = makeWeapons({{10, "1", "100"}, {20, "2", "100"}, {30, "-1", "-1"}});
    weapons->setSaveString(c.text);
    EXPECT_EQ(weapons->msv_WeaponLevel.get(), c.level);
    EXPECT_EQ(weapons->makeSaveString(), "1|" + std::to_string(c.level));
    Scene::destroy(weapons->gameObject());
    frames(1);
  }
}

TEST_F(WeaponsTest, SubWeaponModelsFollowTheUpgradeLevel) {
  // The suffix is the level minus one. The first sub weapon has no number in its prefix and the
  // second has a 2, so (1, 4) gives SUBWeapon2_3.
  EXPECT_EQ(WeaponManager::subWeaponPrefabName(0, 1), "SUBWeapon_0");
  EXPECT_EQ(WeaponManager::subWeaponPrefabName(1, 4), "SUBWeapon2_3");
}

TEST_F(WeaponsTest, BrokenTableKeepsTheRowsBeforeIt) {
  TableBytes table;
  // The header promises three rows. Row 1 has the price 1e3, which is refused as a number, so
  // reading stops with row 0 kept.
  table.i32(3).i32(0).i32(10).text("W").text("N").text("100").text("100");
  table.i32(1).i32(20).text("W").text("N").text("1e3").text("100");
  assets.write("Resources/Datas/block_weapon", table.storedText());
  WeaponManager* weapons = make<WeaponManager>();
  EXPECT_EQ(weapons->mlst_Weapons.size(), 1u);
}

}  // namespace
