/*
 * Turns each catalogue's progress into a versioned KesSave text and back. A writer puts the
 * version first, then, for lists, a count before the items, and its reader must take the values in
 * that same order, since nothing in the text names them. Weapon, upgrade and tutorial texts are
 * opened against a single version; world texts have their version read by hand, because four
 * layouts are still accepted.
 */
#include "core/ProgressText.h"

#include <algorithm>

#include "core/KesSave.h"

namespace ProgressText {
namespace {
constexpr int kWeaponVersion = 1;
constexpr int kUpgradeVersion = 1;
constexpr int kTutorialVersion = 1;
// A world record is index, open, completes; version 2 keeps a text after open, version 4
// the photo posting there. Version 1 keeps completes as they came; later ones drop
// repeated and negative ones.
constexpr int kWorldVersion = 4;

// Takes the fields in stored order and checks them together afterwards. Each get moves on through
// the text, so these lines cannot change places.
std::optional<WorldRecord> readWorld(KesSave& save, int version) {
  const auto index = save.getInt();
  const auto open = save.getInt();
  if (version == 2 && !save.getString()) {
    return std::nullopt;
  }
  // Below version 4 there is no such field to read, so a 0 stands in and passes the check that
  // follows.
  const auto photo = version == 4 ? save.getInt() : std::optional<int>(0);
  const auto completeCount = save.getInt();
  if (!index || !open || !photo || !completeCount || *completeCount < 0) {
    return std::nullopt;
  }
  // photoPosted stays none for older versions, which keeps "not recorded" apart from "not posted".
  WorldRecord record{*index, *open == 1, std::nullopt, {}};
  if (version == 4) {
    record.photoPosted = *photo == 1;
  }
  for (int c = 0; c < *completeCount; ++c) {
    const auto object = save.getInt();
    if (!object) {
      return std::nullopt;
    }
    // From version 2 on, completes 3, 5, 3, -1 become 3, 5; version 1 keeps all four. A dropped
    // value has still been read, so the next record starts in the right place.
    const bool keep = version == 1 || (*object >= 0 && std::find(record.completes.begin(), record.completes.end(),
                                                                 *object) == record.completes.end());
    if (keep) {
      record.completes.push_back(*object);
    }
  }
  return record;
}
}  // namespace

std::string writeWeapon(int level) {
  KesSave save = KesSave::makeVersioned(kWeaponVersion);
  save.add(level);
  return save.getData();
}

std::optional<int> readWeapon(const std::string& text) {
  auto save = KesSave::openVersioned(text, kWeaponVersion);
  return save ? save->getInt() : std::nullopt;
}

std::string writeUpgrades(const std::vector<int>& levels) {
  KesSave save = KesSave::makeVersioned(kUpgradeVersion);
  save.add(static_cast<int>(levels.size()));
  for (int level : levels) {
    save.add(level);
  }
  return save.getData();
}

std::vector<int> readUpgrades(const std::string& text) {
  auto save = KesSave::openVersioned(text, kUpgradeVersion);
  return save ? save->getIntList() : std::vector<int>{};
}

std::string writeTutorials(const std::vector<bool>& seen) {
  KesSave save = KesSave::makeVersioned(kTutorialVersion);
  save.add(static_cast<int>(seen.size()));
  for (bool one : seen) {
    save.add(std::string(one ? "1" : "0"));
  }
  return save.getData();
}

std::vector<bool> readTutorials(const std::string& text) {
  auto save = KesSave::openVersioned(text, kTutorialVersion);
  std::vector<bool> seen;
  if (save) {
    for (int value : save->getIntList()) {
      seen.push_back(value == 1);
    }
  }
  return seen;
}

std::string writeWorlds(const std::vector<WorldRecord>& worlds) {
  KesSave save = KesSave::makeVersioned(kWorldVersion);
  save.add(static_cast<int>(worlds.size()));
  for (const WorldRecord& world : worlds) {
    save.add(world.index);
    save.add(world.open ? 1 : 0);
    // A record without a photo value is written as 0, so it comes back as false, not as none.
    save.add(world.photoPosted.value_or(false) ? 1 : 0);
    save.add(static_cast<int>(world.completes.size()));
    for (int index : world.completes) {
      save.add(index);
    }
  }
  return save.getData();
}

std::optional<std::vector<WorldRecord>> readWorlds(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  KesSave save = KesSave::makeInstance();
  save.setData(text);
  const auto version = save.getInt();
  // The number found here also picks the layout that readWorld uses for each record.
  if (!version || *version < 1 || *version > kWorldVersion) {
    return std::nullopt;
  }
  std::vector<WorldRecord> worlds;
  const auto count = save.getInt();
  // A missing or negative count gives an empty list, not none. A record cut short ends the loop,
  // as the start of the one after it cannot be found.
  for (int i = 0; count && i < *count; ++i) {
    auto record = readWorld(save, *version);
    if (!record) {
      break;
    }
    worlds.push_back(std::move(*record));
  }
  return worlds;
}

}  // namespace ProgressText
