#include "server/admin/SavedGameSummary.h"

#include <cmath>

#include <fmt/format.h>

#include "core/KesJson.h"
#include "core/KesText.h"

namespace {
std::string member(const Json& document, const char* key) {
  return KesJson::getText(document, key).value_or("-");
}

std::string playTime(const Json& document) {
  const auto seconds = KesJson::getText(document, "PLAYTIME");
  char* end = nullptr;
  const double value = seconds ? std::strtod(seconds->c_str(), &end) : 0.0;
  if (!seconds || end == seconds->c_str() || !std::isfinite(value) || value < 0.0) {
    return "-";
  }
  const long long minutes = static_cast<long long>(value / 60.0);
  return fmt::format("{}h {:02}m", minutes / 60, minutes % 60);
}
}  // namespace

namespace SavedGameSummary {
std::string describe(const std::string& stored) {
  const auto text = KesText::Base64Decode(stored);
  const auto document = text ? KesJson::parse(*text) : std::nullopt;
  if (!document || !document->is_object()) {
    return "not a saved game";
  }
  return fmt::format("gold {}, {} objects, {} taps, played {}", member(*document, "GOLD"),
                     member(*document, "ARTEFACTCOUNT"), member(*document, "TOUCHCOUNT"), playTime(*document));
}
}  // namespace SavedGameSummary
