#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How one field of a data table is stored.
enum class FieldKind {
  Int32,      // 4 bytes, little-endian
  Text,       // byte count, then UTF-8 bytes; "\n" written as backslash and n
  LongText,   // a Text holding a 64-bit whole number
  FloatText,  // a Text holding a decimal number
};

struct FieldLayout {
  std::string name;
  FieldKind kind;
};

// The record layout of a table, found by the table's name ("block_weapon").
namespace TableLayouts {
std::optional<std::vector<FieldLayout>> forTable(std::string_view tableName);
// The twelve tables the game reads.
const std::vector<std::string>& tableNames();
}  // namespace TableLayouts
