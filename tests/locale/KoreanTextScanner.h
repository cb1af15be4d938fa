#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Finds the Korean texts the game may show: in C++ string literals, JSON string values
// and data-table cells.
namespace korean_text {

bool hasHangul(std::string_view text);

// String literals with Hangul, escapes decoded and adjacent literals joined, as the
// compiler sees them; comments and character literals are skipped.
std::vector<std::string> fromCpp(std::string_view code);
// String values (not keys) with Hangul, at any depth.
std::vector<std::string> fromJson(const nlohmann::json& value);
// Tab-separated cells with Hangul; "\n" in a cell is a line break.
std::vector<std::string> fromTsv(std::string_view text);

}  // namespace korean_text
