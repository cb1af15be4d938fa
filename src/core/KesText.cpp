/*
 * Converts between raw bytes, Base64, MD5 hex and a keyed XOR form. myEncrypt reduces data and key
 * to ASCII, combines them by XOR and encodes the result; myDescrypt undoes the steps in reverse
 * with the same key. Base64Decode checks the shape of its input before OpenSSL sees it and answers
 * none for anything else.
 */
#include "core/KesText.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>

namespace {

bool isBase64Symbol(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '+' || c == '/';
}

// EVP_DecodeBlock accepts "=" anywhere and miscounts padding, so the shape is checked
// here: whole quads, alphabet symbols only, and at most two "=" at the very end.
bool isCanonicalBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  // Stops at two, so a third "=" is left for the alphabet check below, which refuses it.
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  for (std::size_t i = 0; i + padding < text.size(); ++i) {
    if (!isBase64Symbol(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not well formed.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  // C0 and C1 could only start overlong forms, and leads above F4 would pass the end of Unicode,
  // so neither range is accepted.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    // Continuation bytes have the form 10xxxxxx.
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The single-byte ASCII encoding of a text: every character outside ASCII becomes "?",
// one per character (or per stray byte of a broken sequence).
std::string toAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    out.push_back('?');
    const std::size_t length = utf8SequenceLength(text, i);
    // A broken sequence advances by one byte, so the byte after it is examined on its own.
    i += length == 0 ? 1 : length;
  }
  return out;
}

std::string xorWithKey(std::string_view data, std::string_view key) {
  const std::string bytes = toAscii(data);
  const std::string keyBytes = toAscii(key);
  if (keyBytes.empty()) return bytes;
  std::string out(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The key repeats over the data. Both sides are below 0x80, so the result is too, and toAscii
    // leaves it unchanged when myDescrypt passes it through again.
    out[i] = static_cast<char>(bytes[i] ^ keyBytes[i % keyBytes.size()]);
  }
  return out;
}

}  // namespace

std::string KesText::Base64Encode(std::string_view src) {
  if (src.empty()) return {};
  // Each started group of three bytes takes four symbols, plus one byte for the terminator
  // EVP_EncodeBlock writes. Five bytes need 9, and the resize leaves 8.
  std::string out(4 * ((src.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(src.data()),
                                      static_cast<int>(src.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::optional<std::string> KesText::Base64Decode(std::optional<std::string_view> src) {
  if (!src) return std::nullopt;
  if (src->empty()) return std::string{};
  if (!isCanonicalBase64(*src)) return std::nullopt;
  std::string out(src->size() / 4 * 3, '\0');
  const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(src->data()),
                                      static_cast<int>(src->size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" yields three, and taking off two leaves
  // "A".
  std::size_t padding = 0;
  if (src->back() == '=') ++padding;
  if (src->size() >= 2 && (*src)[src->size() - 2] == '=') ++padding;
  out.resize(static_cast<std::size_t>(written) - padding);
  return out;
}

std::string KesText::getMD5(std::string_view value) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(value.data(), value.size(), digest.data(), &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, so each byte gives two lowercase digits and the digest 32.
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0x0F]);
  }
  return out;
}

std::string KesText::myEncrypt(std::string_view data, std::string_view key) {
  // XOR can produce control characters, so the result is encoded to stay printable. Characters
  // outside ASCII have become "?" and do not come back on decoding.
  return Base64Encode(xorWithKey(data, key));
}

std::optional<std::string> KesText::myDescrypt(std::string_view data, std::string_view key) {
  const auto decoded = Base64Decode(data);
  if (!decoded) return std::nullopt;
  return xorWithKey(*decoded, key);
}
