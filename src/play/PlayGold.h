#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "core/SecureValue.h"
#include "play/PlayPart.h"

// Gold income: what a broken block pays with the upgrade and the timed buff, coins flying
// from the block to the gold icon, the gold label, and the gold counted for a running
// time-attack challenge.
class PlayGold : public PlayPart<PlayGold> {
 public:
  static constexpr const char* kTypeName = "PlayGold";

  void fields(FieldVisitor& v) override;

  // A block of `blockGold` broke at `position`: its payment goes out in coins.
  void payBlock(std::int64_t blockGold, const glm::vec3& position);
  // The timed gold buff's share added to a payment, truncated.
  std::int64_t calcGoldBuff(std::int64_t value) const;
  // Coins carrying nAmount each, from a world point to the gold icon.
  void addGold(std::int64_t nAmount, const glm::vec3& position);
  void refreshGold();

  // Gold-up mode: one coin of the whole payment for each started 100 %.
  void setGoldUpMode(bool on, int percent);
  // While a time-attack challenge runs, every coin's gold times `multiply` is counted
  // for it as the coin leaves; this starts the count again from nothing.
  void startTimeAttackPool(int multiply);
  std::int64_t timeAttackPool() const { return msv_TimeAttackGold.get(); }

  // What a block of `blockGold` pays with the gold upgrade's percent.
  static std::int64_t withUpgrade(std::int64_t blockGold, float percent);

 private:
  int coinsPerPayment() const;

  SceneObject* mprefab_Gold = nullptr;
  SceneObject* mUI_Gold = nullptr;
  SceneObject* mUI_GoldLabel = nullptr;
  SceneObject* mUI_GoldTween = nullptr;

  bool mbln_GoldUpMode = false;
  SVInt msv_GoldUpPercent;
  SVInt msv_TimeAttackMultiply;
  SVLong msv_TimeAttackGold;
};
