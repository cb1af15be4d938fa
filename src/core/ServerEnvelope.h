#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The integrity envelope every game-server body travels in, both ways:
// "<md5 of the Base64 payload>|<Base64 of the payload XOR-ed with that digest>".
// Shared by the game's client and by stovanel-server.
class ServerEnvelope {
 public:
  // The sealed text of a JSON body (the value of the form field "data").
  static std::string seal(std::string_view json);
  // The JSON body of a sealed text, with every ":null" read as an empty string; none
  // when the text is damaged (bar missing or misplaced, not Base64, digest mismatch).
  static std::optional<std::string> open(std::string_view sealed);
  // The length of the sealed text of a JSON body of `jsonBytes` bytes.
  static constexpr std::size_t sealedLength(std::size_t jsonBytes) {
    constexpr auto base64 = [](std::size_t bytes) { return (bytes + 2) / 3 * 4; };
    return kDigestLength + 1 + base64(base64(jsonBytes));
  }

 private:
  static constexpr std::size_t kDigestLength = 32;
};
