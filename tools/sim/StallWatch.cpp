/*
 * Adds up frame time without progress and records a stall when the sum reaches the limit. A change
 * in gold or milestones clears the sum, while waiting only holds it.
 */
#include "StallWatch.h"

#include <fmt/format.h>

void StallWatch::observe(double playSeconds, double frameSeconds, std::int64_t goldTotal, std::size_t milestones,
                         bool playerWaiting) {
  // The first stall stays, since even restart leaves it set.
  if (m_Stall) {
    return;
  }
  if (goldTotal != mn_GoldTotal || milestones != mn_Milestones) {
    restart(goldTotal, milestones);
    return;
  }
  if (playerWaiting) {
    return;
  }
  mf_Quiet += frameSeconds;
  if (mf_Quiet >= kStallSeconds) {
    m_Stall = Stall{playSeconds,
                    fmt::format("no gold earned and no milestone reached for {:.0f} s of play", mf_Quiet),
                    GameSnapshot::now()};
  }
}

void StallWatch::restart(std::int64_t goldTotal, std::size_t milestones) {
  mn_GoldTotal = goldTotal;
  mn_Milestones = milestones;
  mf_Quiet = 0.0;
}
