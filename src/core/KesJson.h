#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/NumberText.h"

// The JSON value type of the game: objects keep their keys in insertion order, as the
// save document and the server bodies are written.
using Json = nlohmann::ordered_json;

// Small readers over parsed JSON that never throw.
class KesJson {
 public:
  // True exactly when data is present, is an object and has a member named key.
  static bool JsonDataContainsKey(const Json* data, std::string_view key);

  // The parsed document, or none when text is not JSON.
  static std::optional<Json> parse(std::string_view text);
  // A member read through its text form: a string as it is, a number as its digits.
  // None when the member is missing or is neither.
  static std::optional<std::string> getText(const Json& data, std::string_view key);
  // A member's text form parsed as a number of type T ("0" and 0 alike).
  template <typename T>
  static std::optional<T> getNumber(const Json& data, std::string_view key) {
    const auto text = getText(data, key);
    return text ? parseNumber<T>(*text) : std::nullopt;
  }
  static std::optional<std::int32_t> getInt(const Json& data, std::string_view key) {
    return getNumber<std::int32_t>(data, key);
  }
};
