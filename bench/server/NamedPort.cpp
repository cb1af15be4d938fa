#include "NamedPort.h"

#include <charconv>
#include <cstdio>

std::optional<NamedPort> namedPortOf(const std::string& option, const std::string& text) {
  const auto equals = text.find('=');
  int number = 0;
  const char* end = text.data() + text.size();
  const auto parsed = equals == std::string::npos ? std::from_chars_result{nullptr, std::errc::invalid_argument}
                                                  : std::from_chars(text.data() + equals + 1, end, number);
  if (equals == 0 || parsed.ec != std::errc() || parsed.ptr != end) {
    std::fprintf(stderr, "%s: expected NAME=NUMBER, got %s\n", option.c_str(), text.c_str());
    return std::nullopt;
  }
  return NamedPort{text.substr(0, equals), number};
}
