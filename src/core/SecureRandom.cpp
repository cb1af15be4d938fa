#include "core/SecureRandom.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include <openssl/rand.h>

namespace {

std::uint8_t randomByte() {
  std::uint8_t byte = 0;
  if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("the system's random generator failed");
  return byte;
}

}  // namespace

std::string SecureRandom::text(std::string_view alphabet, std::size_t length) {
  // Bytes past the last whole multiple of the alphabet's size are drawn again, so every
  // character is equally likely.
  const unsigned size = static_cast<unsigned>(alphabet.size());
  const unsigned limit = 256 - 256 % size;
  std::string out;
  out.reserve(length);
  while (out.size() < length) {
    const unsigned byte = randomByte();
    if (byte < limit) out.push_back(alphabet[byte % size]);
  }
  return out;
}

std::string SecureRandom::hexId() { return text("0123456789abcdef", 32); }
