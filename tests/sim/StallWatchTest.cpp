/*
 * Checks when StallWatch declares that play has stalled, first on made-up readings and then on a
 * running game. The table test turns stretches of seconds into 60 observations a second, carrying
 * time, gold and milestones on from one stretch to the next, and asks for the verdict once at the
 * end. The session test feeds the watch from a live PlaySession and examines the snapshot kept
 * with the stall.
 */
#include <gtest/gtest.h>

#include "PlaySession.h"
#include "StallWatch.h"
#include "core/GameData.h"
#include "play/SceneGame.h"
#include "ui/PopupManager.h"

namespace {

// Each step is a stretch of seconds with what the game shows meanwhile.
struct Stretch {
  double seconds;
  bool goldRises;
  bool milestone;
  bool waiting;  // an advert the player chose is on screen
};

TEST(StallWatchTest, OnlyQuietPlayNobodyChoseCountsTowardsAStall) {
  struct Case {
    const char* what;
    std::vector<Stretch> stretches;
    bool stalls;
  };
  const Case cases[] = {
      {"two quiet minutes", {{120.5, false, false, false}}, true},
      {"just under two minutes", {{119.5, false, false, false}}, false},
      {"gold in between restarts the count", {{100, false, false, false}, {1, true, false, false}, {100, false, false, false}}, false},
      {"a milestone restarts it too", {{100, false, false, false}, {1, false, true, false}, {100, false, false, false}}, false},
      {"an advert the player watches does not count", {{100, false, false, false}, {60, false, false, true}, {15, false, false, false}}, false},
      {"but it does not restart the count", {{100, false, false, false}, {60, false, false, true}, {25, false, false, false}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StallWatch watch;
    double played = 0.0;
    std::int64_t gold = 0;
    std::size_t milestones = 0;
    for (const Stretch& s : c.stretches) {
      // 120.5 s gives 7230 frames and 119.5 s gives 7170, half a second either side of the
      // two-minute limit.
      for (int frame = 0; frame < static_cast<int>(s.seconds * 60.0); ++frame) {
        gold += s.goldRises ? 1 : 0;
        // A milestone stretch raises the total once, on its first frame, while gold rises on each
        // frame.
        milestones += s.milestone && frame == 0 ? 1 : 0;
        // Played time runs on through an advert too: 100 + 60 + 15 s makes 175 s played but only
        // 115 s counted, so the waiting flag decides the case.
        played += 1.0 / 60.0;
        watch.observe(played, 1.0 / 60.0, gold, milestones, s.waiting);
      }
    }
    EXPECT_EQ(watch.stall().has_value(), c.stalls);
  }
}

// The test's own stuck game: a popup nobody answers holds play, no gold comes in, and
// the watch reports it with the popup and the pause it caused.
TEST(StallWatchTest, APopupNobodyAnswersIsReportedWithWhatTheScreenShows) {
  PlaySession::Options options;
  options.seed = 2;
  options.tapsPerSecond = 5.0;
  PlaySession session(options);
  ASSERT_TRUE(session.ok());
  PopupManager::getInstance()->show(POPUPTYPE::YESNO, "header", "content", nullptr, "cmd_Nothing", "cmd_Nothing_No");
  StallWatch watch;
  for (int i = 0; i < 60 * 130 && !watch.stall(); ++i) {
    session.frame();
    // Milestones stay at 0 and waiting at false, so only a rise in total gold could restart the
    // count.
    watch.observe(session.simulatedSeconds(), 1.0 / 60.0, GameData::getInstance()->getGoldTotal(), 0, false);
  }
  ASSERT_TRUE(watch.stall().has_value());
  const GameSnapshot& state = watch.stall()->snapshot;
  EXPECT_TRUE(state.popupShown);
  EXPECT_EQ(state.popupKind, "YESNO");
  EXPECT_EQ(state.popupYes, "cmd_Nothing");
  EXPECT_NE(std::find(state.pauseReasons.begin(), state.pauseReasons.end(), "Popup"), state.pauseReasons.end());
  const auto json = state.toJson();
  EXPECT_EQ(json["scene"], "SceneGame");
  EXPECT_EQ(json["popup"]["yes"], "cmd_Nothing");
}

}  // namespace
