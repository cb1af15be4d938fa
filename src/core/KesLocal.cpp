#include "core/KesLocal.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <locale>
#include <memory>
#include <system_error>

#include <boost/locale/gnu_gettext.hpp>
#include <boost/locale/message.hpp>
#include <spdlog/spdlog.h>

namespace {

constexpr const char* kDomain = "stovanel";

struct LanguageInfo {
  const char* name;
  const char* code;
};
// Korean is the source language: its texts are the keys and show as written.
constexpr LanguageInfo kLanguages[] = {{"Korean", "ko"}, {"English", "en"}};

// The language of the game on this thread.
struct LocalState {
  std::string language = "Korean";
  std::vector<std::filesystem::path> folders{std::filesystem::path(STOVANEL_BUILD_ASSET_DIR) / "locale"};
  std::optional<std::locale> catalog;
};

LocalState& state() {
  thread_local LocalState s;
  return s;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "English", "english", "en", "en_US.UTF-8", "en-GB" all name English.
const LanguageInfo* findLanguage(const std::string& text) {
  std::string key = lower(text);
  std::string code = key.substr(0, key.find_first_of("_-.@"));
  for (const auto& info : kLanguages) {
    if (key == lower(info.name) || code == info.code) {
      return &info;
    }
  }
  return nullptr;
}

std::optional<std::filesystem::path> findCatalog(const std::string& code) {
  for (const auto& folder : state().folders) {
    std::filesystem::path file = folder / code / "LC_MESSAGES" / (std::string(kDomain) + ".mo");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      return folder;
    }
  }
  return std::nullopt;
}

// Boost.Locale's gettext reader over one catalog; it reports a damaged file by throwing,
// which stops here as a failed load.
std::optional<std::locale> loadCatalog(const std::filesystem::path& folder, const std::string& code) {
  boost::locale::gnu_gettext::messages_info info;
  info.language = code;
  info.encoding = "UTF-8";
  info.paths.push_back(folder.string());
  info.domains.emplace_back(kDomain);
  try {
    std::locale loc(std::locale::classic(), boost::locale::gnu_gettext::create_messages_facet<char>(info));
    // Touch the catalog once so a damaged file fails here, not at the first text shown.
    (void)boost::locale::translate("").str(loc);
    return loc;
  } catch (const std::exception& e) {
    spdlog::error("ERROR : language catalog {} in {}: {}", code, folder.string(), e.what());
    return std::nullopt;
  }
}

}  // namespace

std::string KesLocal::get(const std::string& value) {
  const auto& catalog = state().catalog;
  if (!catalog || value.empty()) {
    return value;
  }
  std::string key;
  key.reserve(value.size());
  for (char c : value) {
    if (c != '\n') {
      key.push_back(c);
    }
  }
  std::string text = boost::locale::translate(key).str(*catalog);
  // The reader answers with the key itself when it has no entry.
  return text == key ? value : text;
}

std::string KesLocal::getLanguage() { return state().language; }

bool KesLocal::setLanguage(const std::string& language) {
  const LanguageInfo* info = findLanguage(language);
  if (info == nullptr) {
    spdlog::warn("no language named \"{}\"", language);
    return false;
  }
  // The source language needs no catalog: without one its texts show as written.
  bool isSource = std::string(info->code) == kLanguages[0].code;
  std::optional<std::filesystem::path> folder = findCatalog(info->code);
  if (!folder && !isSource) {
    spdlog::error("ERROR : no catalog for {}", info->name);
    return false;
  }
  std::optional<std::locale> catalog;
  if (folder) {
    catalog = loadCatalog(*folder, info->code);
    if (!catalog && !isSource) {
      return false;
    }
  }
  state().language = info->name;
  state().catalog = std::move(catalog);
  return true;
}

std::string KesLocal::chooseLanguage(const std::optional<std::string>& preferred) {
  if (preferred && !preferred->empty() && setLanguage(*preferred)) {
    return getLanguage();
  }
  if (std::optional<std::string> system = systemLocale(); system && setLanguage(*system)) {
    return getLanguage();
  }
  setLanguage(kLanguages[0].name);
  return getLanguage();
}

std::optional<std::string> KesLocal::systemLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
      continue;
    }
    std::string code = std::string(value).substr(0, std::string(value).find_first_of("_.@"));
    if (code == "C" || code == "POSIX") {
      return std::nullopt;
    }
    return code;
  }
  return std::nullopt;
}

void KesLocal::setCatalogFolders(std::vector<std::filesystem::path> folders) {
  state().folders = std::move(folders);
}

std::vector<std::string> KesLocal::languages() {
  std::vector<std::string> names;
  for (const auto& info : kLanguages) {
    names.emplace_back(info.name);
  }
  return names;
}
