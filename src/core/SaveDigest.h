#pragma once
#include <optional>
#include <string>

// The keyed digest that guards the stored save against edits outside the game.
namespace SaveDigest {
inline constexpr int kKeyCount = 12;
// MD5 of "string", the private key, secondary key `keyIndex` and `value`, joined by "_".
std::string make(const std::string& value, int keyIndex);
bool matches(const std::string& value, int keyIndex, const std::string& digest);
}  // namespace SaveDigest
