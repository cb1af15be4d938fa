/*
 * Checks a proposed operator name against one rule on length and characters, giving a refusal text
 * or nothing.
 */
#include "server/console/OperatorName.h"

#include <algorithm>
#include <cctype>

namespace OperatorName {

std::optional<std::string> refusal(const std::string& name) {
  // all_of is true for an empty name, hence the separate test below. The unsigned char matters
  // because isalnum is undefined for negative values.
  const bool allowed = std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '.' || c == '_' || c == '-' || c == '@';
  });
  if (name.empty() || name.size() > 64 || !allowed) {
    return "an operator's name is 1 to 64 letters, digits, '.', '_', '-' or '@'";
  }
  return std::nullopt;
}

}  // namespace OperatorName
