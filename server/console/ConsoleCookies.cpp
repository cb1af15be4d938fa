/*
 * Picks one cookie's value out of a request's Cookie header and builds the Set-Cookie values that
 * keep or remove one; removing is setting an empty value with a lifetime of zero.
 */
#include "server/console/ConsoleCookies.h"

#include <fmt/format.h>

namespace ConsoleCookies {

std::optional<std::string> find(const std::string& header, const std::string& name) {
  std::size_t start = 0;
  while (start < header.size()) {
    auto end = header.find(';', start);
    if (end == std::string::npos) end = header.size();
    auto first = header.find_first_not_of(' ', start);
    if (first != std::string::npos && first < end) {
      const auto equals = header.find('=', first);
      // The whole name must match. For "b" in "a=1; b=2" the second piece starts at 5 with its '='
      // at 6, which gives "2".
      if (equals != std::string::npos && equals < end && header.compare(first, equals - first, name) == 0) {
        return header.substr(equals + 1, end - equals - 1);
      }
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string set(const std::string& name, const std::string& value, std::int64_t maxAgeSeconds) {
  return fmt::format("{}={}; Path=/; Max-Age={}; HttpOnly; SameSite=Strict", name, value, maxAgeSeconds);
}

std::string clear(const std::string& name) { return set(name, "", 0); }

}  // namespace ConsoleCookies
