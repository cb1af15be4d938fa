#pragma once
#include <optional>
#include <string>

#include <fmt/format.h>

// How the fields of a stored save read to an operator; "-" where the save holds none.
namespace SavedGameText {
inline constexpr const char* kMissing = "-";

template <typename T>
std::string number(const std::optional<T>& value) {
  return value ? fmt::format("{}", *value) : kMissing;
}

// Hours and minutes, as "2h 03m".
std::string playTime(const std::optional<float>& seconds);
}  // namespace SavedGameText
