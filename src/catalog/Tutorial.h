#pragma once

// The tutorial steps, by their position in the tutorial table.
enum class TUTORIAL : int {
  WELCOME = 0,
  WORLD = 1,
  FIRSTGAME = 2,
  NEWOBJECT = 3,
  FEVER = 4,
  TIMEATTACK_START = 5,
  TIMEATTACK_SUCC = 6,
  TIMEATTACK_FIN = 7,
  WORLDCLEAR = 8,
  UPGRADE = 9,
};
