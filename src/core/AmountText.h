#pragma once
#include <cstdint>
#include <string>

// How every screen writes the game's amounts, in every language: gold, prices and counts
// with their digits grouped by three, and a completed world's income as gold a minute.
// Screens put these texts into their messages rather than the bare numbers.
namespace AmountText {

// "0", "999", "1,000", "-1,000"; the most gold the game keeps shows in full,
// as 9,223,372,036,854,775,807.
std::string amount(std::int64_t value);

// A completed world's income: "1분당 600" in Korean, "600 a minute" in English.
std::string perMinute(std::int64_t gold);

}  // namespace AmountText
