#pragma once
#include <cstdint>

// The rules of a time-attack series: when one starts, how each challenge gets harder, what
// a win pays and what a lost series offers again.
namespace TimeAttackRules {
inline constexpr int kMaxMultiply = 16;
inline constexpr float kBaseSeconds = 10.0f;
inline constexpr float kSecondsLessPerChallenge = 0.5f;

// A roll of 0 to 100 starts a series below 10 % plus a tenth of the chance upgrade.
bool startsSeries(float roll, float chanceUpgrade);
// The multiplier of the challenge after one of `multiply` (0 before the first), capped.
int nextMultiply(int multiply);
// Seconds a challenge of `multiply` lasts with the time upgrade.
float challengeSeconds(int multiply, float timeUpgrade);

struct Payment {
  std::int64_t pool = 0;
  std::int64_t bonus = 0;
  std::int64_t paid() const { return pool + bonus; }
};
// A won challenge pays its pool and the reward upgrade's percent of it (single precision,
// truncated).
Payment winPayment(std::int64_t pool, float rewardUpgrade);

// A lost series offers its total again times a factor of 1.0 to 2.9 in tenths.
inline constexpr int kOfferTenthsMin = 10;
inline constexpr int kOfferTenthsEnd = 30;  // exclusive
std::int64_t bonusOffer(std::int64_t seriesTotal, int tenths);
}  // namespace TimeAttackRules
