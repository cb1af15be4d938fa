/*
 * Converts a table between tab-separated text and a binary form: a record count, the records field
 * by field in layout order, then one extra byte, all scrambled together. Compiling splits the text
 * into lines and fields, checks each field against its kind, appends its bytes, and scrambles only
 * once everything is in place. Dumping descrambles first and then walks the same layout, so both
 * directions depend on being given the same field list. Either one stops at the first problem and
 * returns an error instead of partial output.
 */
#include "TableCompiler.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "core/TableReader.h"
#include "core/TableScramble.h"

namespace {

// The views point into the caller's text, which must outlive them. A final newline adds no extra
// line, but blank lines in between are kept, so an index still maps to a source line: "a\r\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    if (end == std::string_view::npos) {
      break;
    }
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Empty fields count: "a\t\tb" gives three, and an empty line gives one empty field.
std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) {
      return fields;
    }
    line.remove_prefix(tab + 1);
  }
}

void putInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  // Shifting the unsigned form gives the same low-byte-first order for negative values: 258
  // becomes 02 01 00 00, and -1 becomes four FF bytes.
  const auto word = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  }
}

void putText(std::vector<std::uint8_t>& out, std::string_view text) {
  putInt32(out, static_cast<std::int32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

std::optional<std::int32_t> parseInt32(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "12x" parses as 12 and only the end
  // check rejects it. Values out of range come back as an error.
  if (text.empty() || error != std::errc{} || ptr != end) {
    return std::nullopt;
  }
  return value;
}

// Why a field's text does not fit its kind, or empty when it does.
std::string checkField(std::string_view text, FieldKind kind) {
  switch (kind) {
    case FieldKind::Int32:
      return parseInt32(text) ? "" : "is not a 32-bit whole number";
    case FieldKind::LongText:
      return TableNumbers::parseLong(text) ? "" : "is not a 64-bit whole number";
    case FieldKind::FloatText: {
      const auto value = TableNumbers::parseFloat(text);
      // Infinity and NaN can parse as floats, so they are turned down separately.
      return value && std::isfinite(*value) ? "" : "is not a decimal number";
    }
    case FieldKind::Text:
      return "";
  }
  return "";
}

// The same source always gives the same bytes, so a rebuild changes nothing.
std::uint8_t scrambleKey(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t hash = 2166136261u;
  for (std::uint8_t byte : bytes) {
    hash = (hash ^ byte) * 16777619u;
  }
  // The remainder is 0 to 253, so the key is 1 to 254, never 0 or 255.
  return static_cast<std::uint8_t>(1 + hash % 254);
}

}  // namespace

namespace TableCompiler {

std::variant<std::vector<std::uint8_t>, TableError> compile(std::string_view tsv,
                                                            const std::vector<FieldLayout>& layout) {
  std::vector<std::string_view> lines = splitLines(tsv);
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  if (lines.empty()) {
    return TableError{0, "no header row"};
  }
  std::string expected;
  for (const FieldLayout& field : layout) {
    expected += (expected.empty() ? "" : "\t") + field.name;
  }
  // Names and order must match exactly, since the rows are read by position.
  if (lines[0] != expected) {
    return TableError{1, fmt::format("header must name the fields: {}", expected)};
  }
  std::vector<std::uint8_t> out;
  putInt32(out, static_cast<std::int32_t>(lines.size() - 1));
  for (std::size_t row = 1; row < lines.size(); ++row) {
    const int lineNumber = static_cast<int>(row) + 1;
    const auto fields = splitFields(lines[row]);
    if (fields.size() != layout.size()) {
      return TableError{lineNumber, fmt::format("has {} fields, the table has {}", fields.size(),
                                                layout.size())};
    }
    for (std::size_t i = 0; i < layout.size(); ++i) {
      if (const std::string why = checkField(fields[i], layout[i].kind); !why.empty()) {
        return TableError{lineNumber, fmt::format("{} \"{}\" {}", layout[i].name, fields[i], why)};
      }
      if (layout[i].kind == FieldKind::Int32) {
        // checkField has already accepted this text, so the optional holds a value.
        putInt32(out, *parseInt32(fields[i]));
      } else {
        putText(out, fields[i]);
      }
    }
  }
  // This byte goes in before the key is computed, so it is hashed and scrambled too. dump expects
  // it to be left over after the last record.
  out.push_back(0);
  TableScramble::encryption(out.data(), out.size(), scrambleKey(out));
  return out;
}

std::variant<std::string, TableError> dump(std::vector<std::uint8_t> stored,
                                           const std::vector<FieldLayout>& layout) {
  // No key is passed in, and stored is this function's own copy, so it can be changed in place.
  TableScramble::descryption(stored.data(), stored.size());
  TableReader reader(stored);
  std::string tsv;
  for (const FieldLayout& field : layout) {
    tsv += (&field == &layout.front() ? "" : "\t") + field.name;
  }
  tsv += '\n';
  const auto count = reader.readInt32();
  // A count of zero is valid and gives just the header row.
  if (!count || *count < 0) {
    return TableError{0, "no record count"};
  }
  for (std::int32_t record = 0; record < *count; ++record) {
    for (const FieldLayout& field : layout) {
      if (&field != &layout.front()) {
        tsv += '\t';
      }
      if (field.kind == FieldKind::Int32) {
        const auto value = reader.readInt32();
        if (!value) {
          return TableError{0, fmt::format("ends inside record {}", record)};
        }
        tsv += std::to_string(*value);
      } else {
        const auto text = reader.readText();
        if (!text) {
          return TableError{0, fmt::format("ends inside record {}", record)};
        }
        tsv += *text;
      }
    }
    tsv += '\n';
  }
  // Exactly the one byte that compile appends must remain. Any other number means the count or the
  // layout doesn't match the data.
  if (reader.remaining() != 1) {
    return TableError{0, fmt::format("{} bytes after the last record", reader.remaining())};
  }
  return tsv;
}

}  // namespace TableCompiler
