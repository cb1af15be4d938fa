/*
 * Reads table fields one after another from a single position that each successful read moves past
 * its field. A field that does not fit sends the position to the end, so the reads after it answer
 * none as well instead of picking up bytes from the middle of a field.
 */
#include "core/TableReader.h"
#include "core/NumberText.h"

#include <bit>
#include <cstring>

template <typename T>
std::optional<T> TableReader::readLittleEndian() {
  using Word = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  if (remaining() < sizeof(Word)) {
    mn_Position = m_bytes.size();
    return std::nullopt;
  }
  Word word = 0;
  for (std::size_t i = 0; i < sizeof(Word); ++i) {
    // Bytes 2C 01 00 00 give 44 + 1 * 256 = 300 on a machine of either byte order. The cast comes
    // before the shift because a plain byte would be shifted as an int, too narrow for the upper
    // bytes of a 64-bit word.
    word |= static_cast<Word>(m_bytes[mn_Position + i]) << (8 * i);
  }
  mn_Position += sizeof(Word);
  return std::bit_cast<T>(word);
}

std::optional<std::int32_t> TableReader::readInt32() { return readLittleEndian<std::int32_t>(); }
std::optional<std::int64_t> TableReader::readInt64() { return readLittleEndian<std::int64_t>(); }
std::optional<double> TableReader::readDouble() { return readLittleEndian<double>(); }

std::optional<std::string> TableReader::readText() {
  const auto length = readInt32();
  // A length of 0 is valid and gives an empty text, not none.
  if (!length || *length < 0 || static_cast<std::size_t>(*length) > remaining()) {
    mn_Position = m_bytes.size();
    return std::nullopt;
  }
  std::string text(reinterpret_cast<const char*>(m_bytes.data() + mn_Position),
                   static_cast<std::size_t>(*length));
  mn_Position += static_cast<std::size_t>(*length);
  return text;
}

namespace TableNumbers {
std::optional<std::int64_t> parseLong(std::string_view text) { return parseNumber<std::int64_t>(text); }
std::optional<std::uint64_t> parseULong(std::string_view text) { return parseNumber<std::uint64_t>(text); }
std::optional<float> parseFloat(std::string_view text) { return parseNumber<float>(text); }
}  // namespace TableNumbers
