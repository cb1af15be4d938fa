#pragma once

// How a closed world is opened.
enum class PRICE : int {
  GOLD = 0,  // pay the price in gold
  OPEN = 1,  // open from the start
  TOC = 2,   // open once that many recommended games are installed
  AD = 3,    // open once that many gold-up modes were earned by watching adverts
};
