/*
 * Checks the table compiler in both directions: source text is compiled to a scrambled binary and
 * read back field by field, and binaries are dumped to text again. Small sources written in the
 * tests cover line endings, bad fields and wrong lengths. The last tests use the real tables from
 * the build, comparing each one with its source and running the command line tool on one of them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "TableCompiler.h"
#include "core/TableReader.h"
#include "core/TableScramble.h"

namespace {

// Keeps one copy of the layout in a static, so the returned reference stays valid for the whole
// run.
const std::vector<FieldLayout>& weaponLayout() {
  static const auto layout = *TableLayouts::forTable("block_weapon");
  return layout;
}

const char* kWeaponHeader = "mn_Index\tmsv_Attack\tmstr_PrefabName\tmstr_Name\tmsv_Price\tmsv_Percent\n";

// Binary mode keeps every byte as stored, which both the scrambled tables and the exact text
// comparisons need. A file that cannot be opened reads as an empty string, hence the checks for
// empty results before tables are compared.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(TableCompiler, WritesTheContainerTheGameReads) {
  const std::string source = std::string(kWeaponHeader) + "0\t10\tWeapon_00\t나무 단검\t20000\t97.5\n";
  auto result = TableCompiler::compile(source, weaponLayout());
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(result));
  auto bytes = std::get<std::vector<std::uint8_t>>(result);
  // The last byte stores the key XORed with the size modulo 256, so the same XOR gives the key
  // back. With size 60 and key 9 the byte is 9 ^ 60 = 53, and 53 ^ 60 = 9.
  const std::uint8_t key = bytes.back() ^ (bytes.size() % 256);
  EXPECT_GE(key, 1);
  EXPECT_LE(key, 254);
  TableScramble::descryption(bytes.data(), bytes.size());
  TableReader reader(bytes);
  // The row count comes first, then the fields of each row in column order: one row, index 0,
  // attack 10.
  EXPECT_EQ(reader.readInt32(), 1);
  EXPECT_EQ(reader.readInt32(), 0);
  EXPECT_EQ(reader.readInt32(), 10);
  EXPECT_EQ(reader.readText(), "Weapon_00");
  EXPECT_EQ(reader.readText(), "나무 단검");
  // Price and percent are stored as text, so they come back with exactly the digits of the source.
  EXPECT_EQ(reader.readText(), "20000");
  EXPECT_EQ(reader.readText(), "97.5");
  // What is left is the key byte, which unscrambling keeps in the buffer as zero.
  EXPECT_EQ(reader.remaining(), 1u);
}

TEST(TableCompiler, RefusesBrokenSourcesNamingTheLine) {
  struct Case {
    const char* what;
    std::string source;
    int line;
  };
  const std::string row = "0\t10\tWeapon_00\tName\t20000\t100\n";
  const std::vector<Case> cases = {
      {"empty file", "", 0},
      {"wrong header", "mn_Index\tmsv_Attack\n" + row, 1},
      {"missing field", std::string(kWeaponHeader) + "0\t10\tWeapon_00\tName\t20000\n", 2},
      {"extra field", std::string(kWeaponHeader) + row + "1\t12\tW\tN\t1\t1\textra\n", 3},
      {"int not a number", std::string(kWeaponHeader) + "0\tten\tW\tN\t1\t1\n", 2},
      {"int beyond 32 bits", std::string(kWeaponHeader) + "0\t4294967296\tW\tN\t1\t1\n", 2},
      {"long not a number", std::string(kWeaponHeader) + "0\t1\tW\tN\t1,000\t1\n", 2},
      {"float with comma", std::string(kWeaponHeader) + "0\t1\tW\tN\t1\t97,5\n", 2},
      {"float not finite", std::string(kWeaponHeader) + "0\t1\tW\tN\t1\tinf\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto result = TableCompiler::compile(c.source, weaponLayout());
    ASSERT_TRUE(std::holds_alternative<TableError>(result));
    EXPECT_EQ(std::get<TableError>(result).line, c.line);
  }
}

// The dump writes plain line feeds and no blank line, so the expected text differs from the source
// in just those two points.
TEST(TableCompiler, ReadsWindowsLineEndingsAndATrailingBlankLine) {
  const std::string source =
      "mn_Index\tmn_HP\r\n0\t20\r\n1\t22\r\n\r\n";
  const auto layout = *TableLayouts::forTable("block_block");
  auto result = TableCompiler::compile(source, layout);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(result));
  const auto dumped = TableCompiler::dump(std::get<std::vector<std::uint8_t>>(result), layout);
  EXPECT_EQ(std::get<std::string>(dumped), "mn_Index\tmn_HP\n0\t20\n1\t22\n");
}

TEST(TableCompiler, DumpRefusesATableThatEndsEarlyOrRunsOn) {
  const auto layout = *TableLayouts::forTable("block_block");
  auto bytes = std::get<std::vector<std::uint8_t>>(
      TableCompiler::compile("mn_Index\tmn_HP\n0\t20\n1\t22\n", layout));
  // The length is changed on unscrambled bytes, because the scrambling depends on the size.
  TableScramble::descryption(bytes.data(), bytes.size());
  auto shortened = std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3);
  auto longer = bytes;
  // Inserted before the last byte, so the surplus counts as table data and the key byte stays at
  // the end.
  longer.insert(longer.end() - 1, {1, 2, 3});
  for (auto* broken : {&shortened, &longer}) {
    // Scrambling again overwrites the last byte with a key byte that fits the new size. Both
    // tables therefore unscramble properly, and dump() has to notice the wrong length itself.
    TableScramble::encryption(broken->data(), broken->size(), 9);
    EXPECT_TRUE(std::holds_alternative<TableError>(TableCompiler::dump(*broken, layout)));
  }
}

// The sources are the truth: every built table prints back exactly as its source.
TEST(BuiltTables, EveryTableDumpsBackToItsSource) {
  for (const std::string& name : TableLayouts::tableNames()) {
    SCOPED_TRACE(name);
    const auto source = readFile(std::filesystem::path(STOVANEL_TABLE_SOURCE_DIR) / (name + ".tsv"));
    const auto built = readFile(std::filesystem::path(STOVANEL_BUILT_TABLE_DIR) / name);
    ASSERT_FALSE(source.empty());
    ASSERT_FALSE(built.empty());
    const auto dumped = TableCompiler::dump(std::vector<std::uint8_t>(built.begin(), built.end()),
                                            *TableLayouts::forTable(name));
    ASSERT_TRUE(std::holds_alternative<std::string>(dumped));
    EXPECT_EQ(std::get<std::string>(dumped), source);
  }
}

TEST(BuiltTables, TheToolPrintsABuiltTable) {
  const std::string command = std::string(STOVANEL_TABLEC) + " --dump " + STOVANEL_BUILT_TABLE_DIR +
                              "/block_weapon";
  // A stream from popen() must be closed with pclose(), and the deleter does so even when an
  // assertion leaves the test early.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::string printed;
  char buffer[4096];
  // Reads until fread() returns 0, so output longer than the buffer is collected in pieces.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    printed.append(buffer, n);
  }
  EXPECT_EQ(printed, readFile(std::filesystem::path(STOVANEL_TABLE_SOURCE_DIR) / "block_weapon.tsv"));
}

}  // namespace
