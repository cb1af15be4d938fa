/*
 * Walks text as UTF-8 one sequence at a time, and lets request members through only when they
 * pass, while request ids are held to a narrower set of ASCII characters.
 */
#include "server/services/RequestFields.h"

bool isStorableText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead == 0) return false;
    std::size_t length = 1;
    // Bounds for the second byte, narrowed below for some leads to keep out overlong forms,
    // surrogates and values past U+10FFFF: ED A0 80 fails because ED lowers high to 0x9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      // Stray continuation bytes, C0, C1 and F5 upward cannot begin a sequence.
      return false;
    }
    // Stops the loop below from reading past the end: the two bytes E2 82 need three, and 0 + 3 >
    // 2.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

std::optional<std::string> requiredField(const Json& request, std::string_view key) {
  auto value = KesJson::getText(request, key);
  if (!value || !isStorableText(*value)) return std::nullopt;
  return value;
}

bool isRequestId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (const char c : id) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::optional<std::string> optionalRequestId(const Json& request, std::string_view key) {
  if (!request.is_object() || !request.contains(std::string(key))) return std::string();
  const auto value = KesJson::getText(request, key);
  if (!value || !isRequestId(*value)) return std::nullopt;
  return value;
}
