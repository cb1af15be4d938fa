#pragma once
#include <cstdint>

// The anti-cheat store's source of masking keys: a fast generator private to the
// value cells, so that no plain bit pattern of a protected number stays in memory.
namespace ValueMask {
// A fresh non-zero 64-bit key. Constant time, no allocation.
std::uint64_t nextKey() noexcept;
}  // namespace ValueMask
