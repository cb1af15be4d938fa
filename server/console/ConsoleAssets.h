#pragma once
#include <string_view>

// The console's own style sheet and script, built into the server so that it serves
// every file its pages need and fetches nothing.
namespace ConsoleAssets {
extern const std::string_view kStyle;
extern const std::string_view kScript;
}  // namespace ConsoleAssets
