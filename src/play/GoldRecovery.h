#pragma once
#include <cstdint>

#include "core/SecureValue.h"
#include "platform/Scene.h"

// On the level-up and upgrade result panels: after a failed attempt, the offer to win the
// spent gold back by watching a rewarded advert. Its button, popups and the advert's
// answers call the panel by name.
class GoldRecovery : public BehaviourOf<GoldRecovery> {
 public:
  static constexpr const char* kTypeName = "GoldRecovery";

  void registerMethods() override;

  // Hides the offer.
  void goldRewardReset();
  // Offers `price` back.
  void goldRewardSet(std::int64_t price);
  // The offer's button: asks first.
  void cmd_GoldReward_Do();
  void goldRewardSuccess();
  void goldRewardFail();

  std::int64_t offered() const { return msv_PriceSale.get(); }

 private:
  // Called by name only: buttons, popups, timers and service answers.
  // Yes: the advert, if one is ready.
  void goldRewardStart();
  SceneObject* button() const;
  SVLong msv_PriceSale;
};
