/*
 * Hashes and checks operators' passwords with libsodium, starting the library before each use.
 */
#include "server/console/PasswordHash.h"

#include <array>
#include <stdexcept>

#include <sodium.h>

#include "server/console/SodiumStart.h"

namespace PasswordHash {

std::string make(const std::string& password) {
  startSodium();
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("out of memory hashing a password");
  }
  // The hash is NUL-terminated inside the fixed array, so the returned string stops there and
  // leaves out the zero padding.
  return hash.data();
}

bool matches(const std::string& hash, const std::string& password) {
  startSodium();
  // The salt and costs are read from the stored hash itself, so no other setting is needed to
  // check it.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace PasswordHash
