#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Localization of the game's Korean source texts through gettext catalogs: the Korean
// text (newlines removed) is the key, the current language's catalog gives the text.
class KesLocal {
 public:
  // The display text for the Korean source text `value`; `value` itself, newlines
  // included, when the current language has no translation of it.
  static std::string get(const std::string& value);
  // "Korean", "English", ...
  static std::string getLanguage();

  // Switches to a language given by its name ("English") or a locale code ("en",
  // "en_US.UTF-8"). False, and the language unchanged, when the game has no catalog
  // for it or the catalog cannot be read.
  static bool setLanguage(const std::string& language);
  // At start: the player's setting or command-line choice when given and known, else
  // the system's locale, else Korean. Returns the language chosen.
  static std::string chooseLanguage(const std::optional<std::string>& preferred);
  // The language code of the system's locale (LC_ALL, LC_MESSAGES, LANG); none for the
  // neutral "C"/"POSIX" locales or when nothing is set.
  static std::optional<std::string> systemLocale();

  // Folders holding <code>/LC_MESSAGES/stovanel.mo; by default the build's asset folder.
  static void setCatalogFolders(std::vector<std::filesystem::path> folders);
  // Names of the languages the game knows, Korean first.
  static std::vector<std::string> languages();
};
