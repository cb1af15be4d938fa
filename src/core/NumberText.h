#pragma once
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

// A number written as text (in tables, saves and server answers): the whole text must be
// the number, in decimal with "." as the decimal point; anything else is none.
template <typename T>
std::optional<T> parseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || ptr != end) {
    return std::nullopt;
  }
  return value;
}
