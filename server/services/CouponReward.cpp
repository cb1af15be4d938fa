#include "server/services/CouponReward.h"

#include "services/CouponReward.h"

// The game's own reading of the reward text: what it cannot grant is refused here.
bool isCouponReward(std::string_view reward) { return parseCouponReward(reward).has_value(); }
