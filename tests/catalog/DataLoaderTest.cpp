/*
 * Feeds DataLoader with tables built by TableBytes and checks what it reads back. Reading runs
 * strictly forward, so the calls must follow the order in which the fields were written. A failed
 * read turns isGood false and later reads give 0 or an empty string, which lets a caller read a
 * whole record and check once.
 */
#include <gtest/gtest.h>

#include "catalog/TableBytes.h"
#include "core/DataLoader.h"
#include "support/EngineFixture.h"

namespace {

class DataLoaderTest : public EngineTest {};

TEST_F(DataLoaderTest, ReadsEveryFieldKindInOrder) {
  TableBytes table;
  // The first Korean text holds a backslash and an n, which the loader turns into a line break; a
  // real line break passes through as it is. The wide numbers are stored as text, here at the
  // limits of their types.
  table.i32(-7).text("").text("두 줄\\n글").text("raw\nnewline").text("-9223372036854775808")
      .text("18446744073709551615").text("97.25");
  DataLoader loader;
  ASSERT_TRUE(loader.openBytes(table.stored(), "test"));
  EXPECT_EQ(loader.getInt(), -7);
  EXPECT_EQ(loader.getString(), "");
  EXPECT_EQ(loader.getString(), "두 줄\n글");
  EXPECT_EQ(loader.getString(), "raw\nnewline");
  EXPECT_EQ(loader.getStringLong(), INT64_MIN);
  EXPECT_EQ(loader.getStringULong(), UINT64_MAX);
  EXPECT_FLOAT_EQ(loader.getStringFloat(), 97.25f);
  EXPECT_TRUE(loader.isGood());
}

TEST_F(DataLoaderTest, BrokenTablesStopTheReadWithoutGoingPastTheEnd) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  TableBytes numbers;
  numbers.text("12x");
  TableBytes negative;
  negative.i32(-5);
  const std::vector<Case> cases = {
      {"empty asset", {}},
      {"one byte", {0x01}},
      {"number text with letters", numbers.stored()},
      {"text longer than the table", [] {
         TableBytes t;
         t.i32(1000);
         return t.stored();
       }()},
      {"negative byte count", negative.stored()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataLoader loader;
    // Opening succeeds even for these bytes; the damage shows only at the first read.
    ASSERT_TRUE(loader.openBytes(c.bytes, "broken"));
    // This one call meets every case, since it reads a length, then that many bytes, then a
    // number. 1000 and -5 fail as lengths, "12x" as a number.
    loader.getStringLong();
    EXPECT_FALSE(loader.isGood());
    // Later reads stay harmless.
    EXPECT_EQ(loader.getInt(), 0);
    EXPECT_EQ(loader.getString(), "");
  }
}

TEST_F(DataLoaderTest, OpensTablesByResourcePath) {
  DataLoader loader;
  EXPECT_FALSE(loader.open("Datas/no_such_table"));
  EXPECT_FALSE(loader.isGood());
  assets.write("Resources/Datas/block_test", TableBytes().i32(3).i32(42).storedText());
  ASSERT_TRUE(loader.open("Datas/block_test"));
  EXPECT_EQ(loader.getInt(), 3);
  EXPECT_EQ(loader.getInt(), 42);
  loader.close();
  // Closing ends the good state even though both reads succeeded.
  EXPECT_FALSE(loader.isGood());
}

TEST_F(DataLoaderTest, ScramblesWithAFreshKeyAndUnscramblesBack) {
  std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  DataLoader::encryption(bytes.data(), static_cast<int>(bytes.size()));
  // The last byte stores the key xored with the size. With size 10, key 60 is stored as 60 ^ 10 =
  // 54, and 54 ^ 10 gives 60 back.
  const std::uint8_t key = bytes.back() ^ bytes.size();
  EXPECT_GE(key, 1);
  EXPECT_LE(key, 254);
  DataLoader::descryption(bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

}  // namespace
