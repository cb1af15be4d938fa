#pragma once
#include <optional>
#include <string>

// What an operator may be called: 1 to 64 letters, digits, '.', '_', '-' or '@', so a
// name reads the same in the audit log, a shell and a page.
namespace OperatorName {
// Why the name cannot be used, or none.
std::optional<std::string> refusal(const std::string& name);
}  // namespace OperatorName
