/*
 * Keeps a table from section key to the writer and reader a catalogue added, and passes the save
 * document's calls on to them. A key without an entry writes an empty text and ignores a read.
 */
#include "core/SaveSections.h"

#include <algorithm>
#include <map>

#include <spdlog/spdlog.h>

namespace SaveSections {
namespace {
struct Section {
  Writer write;
  Reader read;
};

// Filled from static initialisers, so made on first use.
std::map<std::string, Section, std::less<>>& sections() {
  static std::map<std::string, Section, std::less<>> table;
  return table;
}
}  // namespace

bool add(std::string_view key, Writer write, Reader read) {
  if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
    spdlog::error("ERROR : the save document keeps no section {}", key);
    return false;
  }
  // Adding a key a second time replaces its earlier writer and reader.
  sections().insert_or_assign(std::string(key), Section{std::move(write), std::move(read)});
  return true;
}

std::string write(std::string_view key) {
  const auto it = sections().find(key);
  return it != sections().end() ? it->second.write() : std::string();
}

void read(std::string_view key, const std::string& text) {
  const auto it = sections().find(key);
  if (it != sections().end()) {
    it->second.read(text);
  }
}
}  // namespace SaveSections
