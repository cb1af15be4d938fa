#pragma once
#include <cstdint>
#include <vector>

class WorldItem;

// The passive income of completed worlds: what they pay, and paying it out on real time.
namespace ClearReward {
struct Income {
  std::int64_t perMinute = 0;
  float successPercent = 0.0f;  // added to every level-up chance
};
// Over the worlds whose every object is collected.
Income of(const std::vector<WorldItem>& worlds);

// Income accrued on real time: whole seconds are counted once more than one has passed,
// and whole gold is paid once more than one has accrued (exactly 1 waits).
struct Accrual {
  float timer = 0.0f;    // real seconds not yet counted
  float accrued = 0.0f;  // gold not yet paid
};
// Adds `realSeconds` at `perSecond` gold; returns the whole gold due now.
std::int64_t accrue(Accrual& accrual, float perSecond, float realSeconds);
}  // namespace ClearReward
