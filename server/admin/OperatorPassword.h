#pragma once
#include <optional>
#include <string>

// A new operator's password: asked for twice without echo on a terminal, or read as one
// line from standard input (for scripts). Shorter than kShortest is refused.
struct OperatorPassword {
  static constexpr std::size_t kShortest = 10;

  std::optional<std::string> password;
  std::string error;

  static OperatorPassword read(const std::string& name);
};
