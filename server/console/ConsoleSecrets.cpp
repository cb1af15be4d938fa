/*
 * Makes random tokens, digests them for storage and compares them, with bytes turned into
 * lower-case hexadecimal text on the way out.
 */
#include "server/console/ConsoleSecrets.h"

#include <array>

#include <sodium.h>

#include "server/console/SodiumStart.h"

namespace {

template <std::size_t N>
std::string hex(const std::array<unsigned char, N>& bytes) {
  // sodium_bin2hex also writes a closing zero byte, so 32 bytes need 65 characters; the string
  // returned leaves that byte out.
  std::array<char, N * 2 + 1> text{};
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  return std::string(text.data(), N * 2);
}

}  // namespace

namespace ConsoleSecrets {

std::string randomToken() {
  startSodium();
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return hex(bytes);
}

std::string tokenDigest(const std::string& token) {
  startSodium();
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  return hex(digest);
}

bool same(const std::string& a, const std::string& b) {
  // sodium_memcmp reads the same count from both sides, so unequal lengths must be ruled out
  // first.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace ConsoleSecrets
