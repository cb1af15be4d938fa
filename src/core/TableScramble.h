#pragma once
#include <cstddef>
#include <cstdint>

// The light scrambling every data table carries: the two halves of the buffer (less
// its last byte or two) are XORed with a key byte and swapped; the last byte holds the
// key XOR the length.
namespace TableScramble {
void swap(std::uint8_t& fst, std::uint8_t& sec);
// Scrambles the first `nSize` bytes in place with key byte `key` (1 to 254).
void encryption(std::uint8_t* buf, std::size_t nSize, std::uint8_t key);
// Removes the scrambling in place; the last byte reads 0 afterwards.
void descryption(std::uint8_t* buf, std::size_t nSize);
}  // namespace TableScramble
