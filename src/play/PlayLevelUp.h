#pragma once
#include "play/PlayPart.h"

// The weapon level-up: the play screen's button with the next level's chance and price,
// the attempt (paid, decided, saved at once), and the success chance every purchase uses.
class PlayLevelUp : public PlayPart<PlayLevelUp> {
 public:
  static constexpr const char* kTypeName = "PlayLevelUp";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;

  // The level-up button: one attempt on the current weapon.
  void cmd_LevelUp();
  // The play screen's weapon labels: level and strength, chance and price (or max level).
  void levelUpRefresh();
  // The success chance, in percent, of a base chance with the world bonus and the buff.
  static float calcUpgradeBuff(float fValue);
  // Purchases are open only in play, with no show about to open and no result panel up.
  bool canSpend(const char* resultPanel) const;

 private:
  SceneObject* mLBL_WeaponInfo = nullptr;
  SceneObject* mLBL_WeaponPercent = nullptr;
  SceneObject* mLBL_WeaponPrice = nullptr;
};
