/*
 * Checks the table scrambling on raw byte arrays: the round trip, the smallest sizes, and the
 * exact place and value of each scrambled byte. The round trip alone would also pass if both
 * directions shared a mistake, so the last test works out the scrambled bytes independently.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/TableScramble.h"

namespace {

// Values start at 7 and wrap from 255 to 0, so neighbouring bytes differ and a misplaced one shows
// up.
std::vector<std::uint8_t> counting(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
  return bytes;
}

TEST(TableScramble, UnscramblingGivesBackEveryByteButTheLastWhichBecomesZero) {
  // Sizes 2 and 3 have empty halves, 4 is the first with one byte in each, and 255 to 257 straddle
  // the wrap of the size modulo 256.
  for (std::size_t n : {1u, 2u, 3u, 4u, 5u, 6u, 9u, 255u, 256u, 257u, 1000u}) {
    for (std::uint8_t key : {std::uint8_t{1}, std::uint8_t{0x5a}, std::uint8_t{254}}) {
      SCOPED_TRACE(testing::Message() << "n=" << n << " key=" << int(key));
      const auto original = counting(n);
      auto bytes = original;
      TableScramble::encryption(bytes.data(), n, key);
      TableScramble::descryption(bytes.data(), n);
      auto expected = original;
      expected.back() = 0;
      EXPECT_EQ(bytes, expected);
    }
  }
}

TEST(TableScramble, ThreeByteTableOnlyClearsItsLastByte) {
  std::vector<std::uint8_t> bytes = {0x11, 0x22, 0x33 ^ 3};
  TableScramble::descryption(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x11, 0x22, 0x00}));
}

// The two halves are XORed and exchanged; the byte or two before the key byte are not.
TEST(TableScramble, HalvesAreMixedAndTheTailIsLeftAlone) {
  for (std::size_t n : {8u, 9u}) {
    auto bytes = counting(n);
    const auto original = bytes;
    const std::uint8_t key = 0x40;
    TableScramble::encryption(bytes.data(), n, key);
    // For n = 8 each half has 3 bytes and byte 6 is the tail; for n = 9 bytes 6 and 7 are. With n
    // = 8, byte 0 becomes original[3] ^ key = 0x0A ^ 0x40 = 0x4A.
    const std::size_t half = (n - 2) / 2;
    for (std::size_t i = 0; i < half; ++i) {
      EXPECT_EQ(bytes[i], original[half + i] ^ key);
      EXPECT_EQ(bytes[half + i], original[i] ^ key);
    }
    for (std::size_t i = 2 * half; i + 1 < n; ++i) {
      EXPECT_EQ(bytes[i], original[i]);
    }
    EXPECT_EQ(bytes.back(), key ^ (n % 256));
  }
}

}  // namespace
