#include "platform/ValueMask.h"

#include <chrono>

namespace ValueMask {
namespace {
// xorshift64*: keys only need to differ from write to write, not to be secret from a
// debugger; a seed from the clock makes them differ from run to run. Cells live on their
// game's logic thread, and each thread has its own state, so there is no guard on access.
thread_local std::uint64_t state =
    static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) |
    1u;
}  // namespace

std::uint64_t nextKey() noexcept {
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return (state * 0x2545F4914F6CDD1DULL) | 1u;
}
}  // namespace ValueMask
