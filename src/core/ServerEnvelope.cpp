/*
 * Seals a JSON body as digest, bar and ciphered Base64, and opens it by undoing those steps in
 * reverse; the digest is both checksum and XOR key.
 */
#include "core/ServerEnvelope.h"

#include "core/KesText.h"

namespace {

// A digest is 32 digits; the bar may sit anywhere up to where a longer one would end.
constexpr std::size_t kMaxDigestLength = 39;

void replaceNulls(std::string& json) {
  static constexpr std::string_view kNull = ":null";
  static constexpr std::string_view kEmpty = ":\"\"";
  std::size_t at = 0;
  while ((at = json.find(kNull, at)) != std::string::npos) {
    json.replace(at, kNull.size(), kEmpty);
    // Continues after the inserted quotes; {"a":null} has become {"a":""}.
    at += kEmpty.size();
  }
}

}  // namespace

std::string ServerEnvelope::seal(std::string_view json) {
  const std::string payload = KesText::Base64Encode(json);
  const std::string digest = KesText::getMD5(payload);
  std::string sealed = digest;
  sealed.push_back('|');
  sealed += KesText::myEncrypt(payload, digest);
  return sealed;
}

std::optional<std::string> ServerEnvelope::open(std::string_view sealed) {
  const std::size_t bar = sealed.find('|');
  // A 32-digit digest puts the bar at 32; other positions up to 39 fail the comparison below.
  if (bar == std::string_view::npos || bar < 1 || bar > kMaxDigestLength) return std::nullopt;
  const std::string_view digest = sealed.substr(0, bar);
  const auto payload = KesText::myDescrypt(sealed.substr(bar + 1), digest);
  // The digest covers the Base64 payload, so it is checked before that is decoded to JSON.
  if (!payload || KesText::getMD5(*payload) != digest) return std::nullopt;
  auto json = KesText::Base64Decode(*payload);
  if (!json) return std::nullopt;
  replaceNulls(*json);
  return json;
}
