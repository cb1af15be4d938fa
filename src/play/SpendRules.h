#pragma once
// The rules of spending gold on the weapon and on upgrades: the success chance with its
// raises, how an attempt's draw is read, and the interstitial counter the attempts share.
namespace SpendRules {
// A base chance in percent raised by the world-clear bonus and then by the success buff,
// both relative and each capped at 100 (give 0 for a raise that does not apply).
float effectiveChance(float base, float clearBonusPercent, float buffPercent);

// The weapon resolves its chance in steps of 1/10,000 %: a draw of 0 to 999,999.
inline constexpr int kWeaponDraws = 1000000;
bool weaponSucceeds(int draw, float chance);
// Upgrades resolve theirs in steps of 1/100 %: a draw of 0 to 9,999.
inline constexpr int kUpgradeDraws = 10000;
bool upgradeSucceeds(int draw, float chance);

// The interstitial counter starts at 3; every successful attempt takes one off, and once it
// falls below 0 an interstitial shows and it starts again at 5: the 4th success, then
// every 6th.
inline constexpr int kWallCounterStart = 3;
inline constexpr int kWallCounterAfterShow = 5;
struct WallStep {
  int counter = 0;
  bool show = false;
};
WallStep nextWall(int counter);
}  // namespace SpendRules
