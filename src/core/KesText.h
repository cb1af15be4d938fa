#pragma once
#include <optional>
#include <string>
#include <string_view>

// Base64, MD5 and the light XOR cipher the game server's envelope is built from.
// Stateless; texts are UTF-8 byte strings.
class KesText {
 public:
  // Standard alphabet with "=" padding; the empty text gives the empty text.
  static std::string Base64Encode(std::string_view src);
  // None for none, and none for text that is not canonical padded Base64, so a damaged
  // text is never decoded into garbage.
  static std::optional<std::string> Base64Decode(std::optional<std::string_view> src);
  // 32 lower-case hexadecimal digits.
  static std::string getMD5(std::string_view value);
  // XOR of the ASCII form of data with the key repeated, then Base64. An empty key
  // leaves the text as it is.
  static std::string myEncrypt(std::string_view data, std::string_view key);
  // Base64 decode, then the same XOR; none when data is not valid Base64.
  static std::optional<std::string> myDescrypt(std::string_view data, std::string_view key);
};
