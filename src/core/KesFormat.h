#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// The game's composite formats: "{0}", "{1:n0}", "{0:F1}", "{0:f2}" placeholders filled
// from a list of values, as every screen and message text uses them.
class KesFormat {
 public:
  using Arg = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;

  template <typename... Args>
  static std::string format(std::string_view pattern, const Args&... args) {
    return formatList(pattern, std::vector<Arg>{toArg(args)...});
  }
  // A placeholder whose index has no value, or a broken brace, stays as written.
  static std::string formatList(std::string_view pattern, const std::vector<Arg>& args);

  // "{0:n0}": digits grouped by three with commas, no decimals.
  static std::string n0(std::int64_t value);
  // "{0}" of a float: its shortest form (1.5 shows as 1.5, 2 as 2).
  static std::string shortest(float value);

 private:
  template <typename T>
  static Arg toArg(const T& value) {
    if constexpr (std::same_as<T, bool>) {
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<std::int64_t>(value);
    } else if constexpr (std::signed_integral<T>) {
      return static_cast<std::int64_t>(value);
    } else if constexpr (std::unsigned_integral<T>) {
      return static_cast<std::uint64_t>(value);
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
      return value;
    } else {
      return std::string(std::string_view(value));
    }
  }
};
