/*
 * Checks how a save reaches the preference store and what a load accepts from it. The document is
 * stored as Base64 text next to a digest and the index of the key used for it, and a load takes
 * the text only if the digest matches. The tests share the one store open behind Preferences; some
 * close it or open a database file to see what really got written.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "save/SaveFixture.h"
#include "stovanel/BuildSettings.h"

namespace {

TEST_F(SaveTest, NothingStoredLoadsNothing) {
  EXPECT_FALSE(game().load());
  Preferences::close();
  EXPECT_FALSE(game().load());
  game().save();  // no store open: logged, nothing else happens
}

TEST_F(SaveTest, TheStoredEntriesAndTheirDigest) {
  game().setGold(77);
  game().save();
  PreferenceStore& prefs = *Preferences::store();
  const auto data = prefs.getString("DATA");
  const auto digest = prefs.getString("DATA_encryption_check");
  const auto keyIndex = prefs.getInt("DATA_used_key");
  ASSERT_TRUE(data && digest && keyIndex);
  EXPECT_EQ(KesText::Base64Decode(*data), game().save_string());
  EXPECT_GE(*keyIndex, 0);
  EXPECT_LT(*keyIndex, 12);
  // The stored index picks from this list, so each key must stand at the position of its number.
  const std::vector<std::string> secondary = {
      BuildSettings::SaveSecondaryKey0,  BuildSettings::SaveSecondaryKey1,
      BuildSettings::SaveSecondaryKey2,  BuildSettings::SaveSecondaryKey3,
      BuildSettings::SaveSecondaryKey4,  BuildSettings::SaveSecondaryKey5,
      BuildSettings::SaveSecondaryKey6,  BuildSettings::SaveSecondaryKey7,
      BuildSettings::SaveSecondaryKey8,  BuildSettings::SaveSecondaryKey9,
      BuildSettings::SaveSecondaryKey10, BuildSettings::SaveSecondaryKey11};
  // The digest covers the Base64 text as stored, not the decoded document.
  EXPECT_EQ(*digest, KesText::getMD5("string_" + std::string(BuildSettings::SavePrivateKey) + "_" +
                                     secondary[static_cast<std::size_t>(*keyIndex)] + "_" + *data));
  for (const std::string& key : secondary) {
    EXPECT_GE(key.size(), 9u);
    EXPECT_LE(key.size(), 14u);
  }
  EXPECT_EQ(std::string(BuildSettings::SavePrivateKey).size(), 44u);
}

TEST_F(SaveTest, OutsideEditsMakeTheStoredGameCountAsNone) {
  game().setGold(1000);
  game().save();
  const std::string data = *Preferences::store()->getString("DATA");
  const std::string digest = *Preferences::store()->getString("DATA_encryption_check");
  const std::int64_t keyIndex = *Preferences::store()->getInt("DATA_used_key");
  std::string edited = data;
  // Picks whichever of the two letters is not there, so the text surely changes yet still holds
  // only Base64 characters.
  edited[5] = edited[5] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::vector<PreferenceEntry> entries;
  };
  // Each case commits only the entries it names; the others keep their stored values. The modulo
  // keeps the changed index in range (11 becomes 0), while 12 is the first index past the keys.
  const std::vector<Case> cases = {
      {"one character of DATA", {{"DATA", edited}}},
      {"another key index", {{"DATA_used_key", std::int64_t{(keyIndex + 1) % 12}}}},
      {"key index out of range", {{"DATA_used_key", std::int64_t{12}}}},
      {"digest as a number", {{"DATA_encryption_check", std::int64_t{5}}}},
      {"digest emptied", {{"DATA_encryption_check", std::string()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Preferences::store()->commit(c.entries));
    EXPECT_FALSE(freshGame().load());
    EXPECT_EQ(game().getGold(), 0);
    // With the original entries back the load works again, so a refused load has not spoiled the
    // store, and the next case starts from a good save.
    ASSERT_TRUE(Preferences::store()->commit(
        {{"DATA", data}, {"DATA_encryption_check", digest}, {"DATA_used_key", keyIndex}}));
    ASSERT_TRUE(freshGame().load());
    EXPECT_EQ(game().getGold(), 1000);
  }
}

// A stored text with a good digest that is still no document: the state keeps its
// defaults, and the stored entries stay until the next real save.
TEST_F(SaveTest, AStoredTextThatIsNoDocumentIsKeptButNotApplied) {
  for (const std::string& stored :
       {std::string("@@not base64@@"), std::string("QUJD="), KesText::Base64Encode("[1,2]"),
        KesText::Base64Encode("{\"GOLD\":"), std::string()}) {
    SCOPED_TRACE(stored);
    // store() computes a matching digest, so these texts get past that check and fail later, on
    // decoding or on parsing.
    store(stored);
    EXPECT_FALSE(freshGame().load());
    EXPECT_EQ(game().getGold(), 0);
    EXPECT_EQ(Preferences::store()->getString("DATA"), stored);
  }
}

TEST_F(SaveTest, ASaveIsOnDiskWhenSaveReturns) {
  const auto file = assets.dir() / "player" / "preferences.db";
  ASSERT_TRUE(Preferences::openDataFolder(file.parent_path()));
  game().setGold(31337);
  game().save();
  // Closing and reopening the file leaves only what was written to it.
  Preferences::close();
  ASSERT_TRUE(Preferences::openDataFolder(file.parent_path()));
  ASSERT_TRUE(freshGame().load());
  EXPECT_EQ(game().getGold(), 31337);
}

// The three entries go in one transaction: a save that cannot be written leaves the
// previous save whole, never a value whose digest no longer matches.
TEST_F(SaveTest, ASaveThatCannotBeWrittenLeavesThePreviousSaveWhole) {
  const auto folder = assets.dir() / "player";
  ASSERT_TRUE(Preferences::openDataFolder(folder));
  game().setGold(500);
  game().save();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "preferences.db").c_str(), &other), SQLITE_OK);
  // The second connection's exclusive lock is what makes the commit inside the next save() fail.
  // It has to be released before the load below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  game().setGold(999);
  game().save();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  ASSERT_TRUE(freshGame().load());
  EXPECT_EQ(game().getGold(), 500);
}

TEST_F(SaveTest, TheDataFolderFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv() may invalidate the pointer that getenv() returned. The environment
  // belongs to the whole process, so it is put back at the end, and a variable that was unset is
  // unset again, not left empty.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Preferences::defaultDataFolder(), std::filesystem::path("/tmp/xdg-test/stovanel"));
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
