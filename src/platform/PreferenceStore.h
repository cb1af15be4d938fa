#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One value to write: a text or an integer under its key.
struct PreferenceEntry {
  std::string key;
  std::variant<std::string, std::int64_t> value;
};

// The device's key-value preference store.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual bool hasKey(const std::string& key) const = 0;
  // None when the key is absent or holds the other kind of value.
  virtual std::optional<std::string> getString(const std::string& key) const = 0;
  virtual std::optional<std::int64_t> getInt(const std::string& key) const = 0;
  // Writes every entry in one transaction that is on permanent storage when this
  // returns true; on false nothing of it was written.
  virtual bool commit(const std::vector<PreferenceEntry>& entries) = 0;
};

namespace Preferences {
// Opens (creating it if needed) the store file at `path`, or a private in-memory
// store for ":memory:", and makes it the game's store. False when it cannot be opened;
// the previous store is then closed as well.
bool open(const std::string& path);
// Opens the store file inside the player's data folder, creating the folder.
bool openDataFolder(const std::filesystem::path& folder);
// XDG_DATA_HOME/stovanel (or ~/.local/share/stovanel) on the desktop.
std::filesystem::path defaultDataFolder();
// The open store, or none.
PreferenceStore* store();
// Makes another implementation the game's store (a phone's own store, a test's).
void install(std::unique_ptr<PreferenceStore> replacement);
void close();
}  // namespace Preferences
