/*
 * Looks members up in parsed JSON, answering none where a value is missing or unsuitable.
 */
#include "core/KesJson.h"

bool KesJson::JsonDataContainsKey(const Json* data, std::string_view key) {
  return data != nullptr && data->is_object() && data->contains(key);
}

std::optional<Json> KesJson::parse(std::string_view text) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::optional<std::string> KesJson::getText(const Json& data, std::string_view key) {
  if (!JsonDataContainsKey(&data, key)) return std::nullopt;
  const Json& value = data.find(key).value();
  if (value.is_string()) return value.get<std::string>();
  // The dump turns 5 into "5"; null, booleans, arrays and objects fall through to none.
  if (value.is_number()) return value.dump();
  return std::nullopt;
}
