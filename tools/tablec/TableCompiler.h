#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TableLayouts.h"

// What went wrong, with the source line (1-based; 0 for the table as a whole).
struct TableError {
  int line = 0;
  std::string message;
};

// Turns a table's TSV source (a header row naming the fields, then one row per record)
// into its stored, scrambled bytes, and stored bytes back into the same TSV.
namespace TableCompiler {
std::variant<std::vector<std::uint8_t>, TableError> compile(std::string_view tsv,
                                                            const std::vector<FieldLayout>& layout);
std::variant<std::string, TableError> dump(std::vector<std::uint8_t> stored,
                                           const std::vector<FieldLayout>& layout);
}  // namespace TableCompiler
