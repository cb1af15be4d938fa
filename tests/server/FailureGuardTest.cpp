/*
 * Walks one FailureGuard through a timeline of tries by two keys, asking mayTry before each try
 * and reporting the wrong ones with failed.
 */
#include <gtest/gtest.h>

#include "server/services/FailureGuard.h"

namespace {

TEST(FailureGuard, AKeyIsHeldBackAfterItsFailuresUntilItsWindowEnds) {
  const struct {
    const char* step;
    const char* key;
    std::int64_t now;
    bool fails;   // the try is a wrong code
    bool mayTry;  // expected before the try
  } steps[] = {
      {"first wrong code", "player:a", 100, true, true},
      {"second wrong code", "player:a", 110, true, true},
      {"held back", "player:a", 120, false, false},
      {"another key is free", "player:b", 120, true, true},
      {"still held a second before the window ends", "player:a", 159, false, false},
      {"free again in the next window", "player:a", 160, true, true},
      {"one failure in the new window", "player:a", 161, false, true},
  };
  // Two failures per 60 seconds, counted from the first one: failures at 100 and 110 hold the key
  // until 160, not 170.
  FailureGuard guard(2, 60);
  for (const auto& s : steps) {
    EXPECT_EQ(guard.mayTry(s.key, s.now), s.mayTry) << s.step;
    if (s.fails) guard.failed(s.key, s.now);
  }
}

}  // namespace
