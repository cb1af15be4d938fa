#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/TableScramble.h"

// Builds a data table field by field, as the table tool stores it, for tests that need
// a table the shipped content does not have (a broken one, an edge case).
class TableBytes {
 public:
  TableBytes& i32(std::int32_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
      mlst_Bytes.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
    return *this;
  }
  TableBytes& text(const std::string& value) {
    i32(static_cast<std::int32_t>(value.size()));
    mlst_Bytes.insert(mlst_Bytes.end(), value.begin(), value.end());
    return *this;
  }
  // The stored form: the spare byte added and the whole scrambled.
  std::vector<std::uint8_t> stored(std::uint8_t key = 0x3c) const {
    auto bytes = mlst_Bytes;
    bytes.push_back(0);
    TableScramble::encryption(bytes.data(), bytes.size(), key);
    return bytes;
  }
  std::string storedText() const {
    const auto bytes = stored();
    return std::string(bytes.begin(), bytes.end());
  }
  // The stored form cut `count` bytes before its end (the key byte kept last).
  std::vector<std::uint8_t> truncated(std::size_t count) const {
    auto bytes = mlst_Bytes;
    bytes.resize(bytes.size() - count);
    bytes.push_back(0);
    TableScramble::encryption(bytes.data(), bytes.size(), 0x3c);
    return bytes;
  }

 private:
  std::vector<std::uint8_t> mlst_Bytes;
};

// One world record in table order, with the price kinds and texts given.
inline TableBytes& worldRecord(TableBytes& t, int index, int goodsMax, int open, int priceType,
                               const std::string& price, int priceTypeIOS,
                               const std::string& priceIOS, const std::string& reward = "600",
                               const std::string& success = "0") {
  return t.i32(index)
      .text("World " + std::to_string(index))
      .text("World_" + std::to_string(index))
      .text("1.0")
      .i32(goodsMax)
      .i32(open)
      .i32(priceType)
      .text(price)
      .i32(priceTypeIOS)
      .text(priceIOS)
      .text("0.3")
      .text("0.36")
      .text(reward)
      .text(success);
}
