/*
 * Checks a game's package, name and icon address in that order and gives the first failure as a
 * sentence for the operator, or none when all pass. Addresses go through two tests: a strict set
 * of characters, then libcurl's URL parser, whose parts are looked at one by one. The character
 * test comes first because a parser may accept what must not be stored.
 */
#include "server/services/RecommendedGameCheck.h"

#include <memory>

#include <curl/curl.h>

#include "server/services/RequestFields.h"

namespace {

bool isPackageName(const std::string& package) {
  // The empty test must come first, since front and back may not be called on an empty string.
  if (package.empty() || package.front() == '.' || package.back() == '.') return false;
  for (const char c : package) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

bool isOneLine(const std::string& name) {
  if (!isStorableText(name)) return false;
  for (const char c : name) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20, refusing
    // a Korean name; the cast prevents that.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

// What a parser may take but an address written into a page or a list must not hold.
bool holdsOnlyAddressCharacters(const std::string& url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    // Stricter than a name: the space and bytes from 0x7F up are refused too, so non-ASCII letters
    // must come percent-encoded.
    if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') {
      return false;
    }
  }
  return true;
}

// libcurl allocates the text it hands out, so it is copied and then released with curl_free. A
// part the address lacks comes back empty.
std::string part(CURLU* url, CURLUPart which) {
  char* value = nullptr;
  if (curl_url_get(url, which, &value, 0) != CURLUE_OK || value == nullptr) return "";
  const std::string text(value);
  curl_free(value);
  return text;
}

}  // namespace

bool isWebAddress(const std::string& url) {
  if (!holdsOnlyAddressCharacters(url)) return false;
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  // No guessing of a scheme: the address must say it.
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  const std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
  // An address with a user name before its host is refused even though it parses.
  return (scheme == "http" || scheme == "https") && !part(parsed.get(), CURLUPART_HOST).empty() &&
         part(parsed.get(), CURLUPART_USER).empty();
}

std::optional<std::string> recommendedGameRefusal(const PromoStore::Game& game) {
  if (game.package.empty() || game.name.empty()) return "A game needs a package and a name.";
  if (!isPackageName(game.package)) {
    return "A package name holds only letters, digits, dots and underscores (as com.example.game).";
  }
  if (!isOneLine(game.name)) return "A name is one line of text, without control characters.";
  if (!isWebAddress(game.iconUrl)) {
    return "The icon's address must be a whole http:// or https:// address, without spaces, quotes, "
           "angle brackets or backslashes.";
  }
  return std::nullopt;
}
