#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

// The catalogues' progress texts inside the save document. The document keeps each under
// its own key, in a fixed place; a catalogue adds the writer and reader of its key, so
// the document names no catalogue.
namespace SaveSections {
// The keys in the order the document writes and reads them.
inline constexpr std::array<std::string_view, 4> kKeys = {"UPGRADE", "WORLD", "WEAPON", "TUTORIAL"};

using Writer = std::function<std::string()>;
using Reader = std::function<void(const std::string& text)>;

// False, and nothing added, for a key the document does not keep.
bool add(std::string_view key, Writer write, Reader read);
// The key's text; empty when no catalogue added it.
std::string write(std::string_view key);
// Hands the key's text to its catalogue, if one added it.
void read(std::string_view key, const std::string& text);

// A singleton catalogue's section: its progress text while it lives; while it does not,
// the document writes an empty text and a read changes nothing.
template <typename Catalogue>
bool addCatalogue(std::string_view key) {
  return add(
      key,
      [] {
        const Catalogue* catalogue = Catalogue::getInstance();
        return catalogue != nullptr ? catalogue->makeSaveString() : std::string();
      },
      [](const std::string& text) {
        if (Catalogue* catalogue = Catalogue::getInstance()) {
          catalogue->setSaveString(text);
        }
      });
}
}  // namespace SaveSections
