#pragma once
#include "AdvertOffer.h"

// After a lost time-attack series, the bonus-gold panel's advert: taken while its
// countdown runs.
class GoldBonusOffer : public AdvertOffer {
 public:
  bool take(SceneGame& game) override;
};

// Gold-up mode, bought by an advert from its button whenever play is open and the mode
// is not running; the offer's popup is answered yes by the spending bot.
class GoldUpOffer : public AdvertOffer {
 public:
  bool take(SceneGame& game) override;
};
