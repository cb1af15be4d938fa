#pragma once
#include <string>

// Coupon codes made for players to type: 16 characters from the 32 capital letters and
// digits that cannot be taken for one another (no 0, O, 1 or I), drawn by the system's
// cryptographic generator: 80 random bits, which no rate of guessing finds (README).
namespace GeneratedCode {
constexpr const char* kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::size_t kLength = 16;

std::string make();
}  // namespace GeneratedCode
