#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Reads the fields of an unscrambled data table front to back. Every read answers none
// when the table ends before the field does.
class TableReader {
 public:
  explicit TableReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

  std::optional<std::int32_t> readInt32();
  std::optional<std::int64_t> readInt64();
  std::optional<double> readDouble();
  // A byte count, then that many bytes, as they are stored.
  std::optional<std::string> readText();
  std::size_t position() const { return mn_Position; }
  std::size_t remaining() const { return m_bytes.size() - mn_Position; }

 private:
  template <typename T>
  std::optional<T> readLittleEndian();

  std::span<const std::uint8_t> m_bytes;
  std::size_t mn_Position = 0;
};

// The number texts of the tables: the whole text must be the number.
namespace TableNumbers {
std::optional<std::int64_t> parseLong(std::string_view text);
std::optional<std::uint64_t> parseULong(std::string_view text);
// A decimal with "." as the decimal point.
std::optional<float> parseFloat(std::string_view text);
}  // namespace TableNumbers
