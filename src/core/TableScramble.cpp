/*
 * Scrambles and restores a buffer in place through one shared step, mixHalves, which undoes itself
 * when run again with the same key. The key is recovered from the last byte and the length, so
 * descryption needs the same nSize as encryption.
 */
#include "core/TableScramble.h"

#include <utility>

namespace TableScramble {
namespace {
void mixHalves(std::uint8_t* buf, std::size_t nSize, std::uint8_t key) {
  if (nSize < 4) {
    return;
  }
  // For 10 bytes half is 4: bytes 0 to 3 trade places with 4 to 7, and byte 8 stays as it is.
  const std::size_t half = (nSize - 2) / 2;
  for (std::size_t i = 0; i < half; ++i) {
    buf[i] ^= key;
    buf[half + i] ^= key;
    swap(buf[i], buf[half + i]);
  }
}
}  // namespace

void swap(std::uint8_t& fst, std::uint8_t& sec) { std::swap(fst, sec); }

void encryption(std::uint8_t* buf, std::size_t nSize, std::uint8_t key) {
  if (nSize == 0) {
    return;
  }
  mixHalves(buf, nSize, key);
  // The last byte's earlier content is lost here.
  buf[nSize - 1] = static_cast<std::uint8_t>(key ^ (nSize % 256));
}

void descryption(std::uint8_t* buf, std::size_t nSize) {
  if (nSize == 0) {
    return;
  }
  const auto key = static_cast<std::uint8_t>(buf[nSize - 1] ^ (nSize % 256));
  mixHalves(buf, nSize, key);
  buf[nSize - 1] = 0;
}
}  // namespace TableScramble
