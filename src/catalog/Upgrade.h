#pragma once

// The upgrade kinds, by their position in the upgrades catalogue.
enum class UPGRADE : int {
  GOLDUP = 0,
  DOUBLE = 1,
  FEVERTIME = 2,
  AUTOATTACK = 3,
  TIMEATTACK = 4,
  GOLDEFFECTTIME = 5,
  FEVERUP = 6,
  TIMEATTACKREWARD = 7,
  CRITICALPERCENT = 8,
  CRITICALPOWER = 9,
  TIMEATTACKPERCENT = 10,
  SUBATTACK_0 = 11,
  SUBATTACK_1 = 12,
};
