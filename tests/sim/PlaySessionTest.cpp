#include <gtest/gtest.h>

#include "PlaySession.h"

// The bot's taps become throws that hit, break blocks and pay their gold; the totals
// agree with each other and the same seed gives the same run.
TEST(PlaySession, TotalsOfATappingRunAgreeAndRepeat) {
  PlaySession::Options options;
  options.world = 0;
  options.seed = 11;
  options.tapsPerSecond = 10.0;
  auto run = [&] {
    PlaySession session(options);
    EXPECT_TRUE(session.ok());
    for (int i = 0; i < 60 * 20; ++i) {
      session.frame();
    }
    return session.totals();
  };
  const PlaySession::Totals a = run();
  EXPECT_EQ(a.frames, 1200);
  EXPECT_EQ(a.taps, 200);
  EXPECT_GE(a.throws, a.taps - 10) << "taps before the object lands are thrown too; a few may be still in hand";
  EXPECT_GT(a.hits, a.throws / 2) << "most throws reach the shell";
  EXPECT_LE(a.hits, a.throws);
  EXPECT_GT(a.blocksBroken, 0);
  EXPECT_LE(a.blocksBroken, a.hits);
  // A new player's blocks pay 800 each; coins still flying are not counted yet.
  EXPECT_EQ(a.goldEarned % 800, 0);
  EXPECT_GT(a.goldEarned, 0);
  EXPECT_LE(a.goldEarned, 800 * a.blocksBroken);

  const PlaySession::Totals b = run();
  EXPECT_EQ(b.throws, a.throws);
  EXPECT_EQ(b.hits, a.hits);
  EXPECT_EQ(b.blocksBroken, a.blocksBroken);
  EXPECT_EQ(b.goldEarned, a.goldEarned);
}

TEST(PlaySession, AnUnknownWorldIsRefused) {
  PlaySession::Options options;
  options.world = 99;
  PlaySession session(options);
  EXPECT_FALSE(session.ok());
  session.frame();
  EXPECT_EQ(session.totals().frames, 0);
}
