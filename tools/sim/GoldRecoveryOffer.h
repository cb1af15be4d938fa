#pragma once
#include <cstdint>

#include "AdvertOffer.h"

class GoldRecovery;

// After a failed weapon level-up or upgrade, the result panel's offer to win the spent
// gold back by watching a rewarded advert: the bot says yes, waits for the advert's
// answer, and leaves the panel to be closed as the spending bot closes it.
class GoldRecoveryOffer : public AdvertOffer {
 public:
  bool take(SceneGame& game) override;

 private:
  const GoldRecovery* mp_Asked = nullptr;  // the panel's offer already answered
  bool mbln_Waiting = false;
  std::int64_t mn_GoldBefore = 0;
  std::int64_t mn_Refund = 0;
};
