// The platform's word that the app goes to the background or quits saves the game at
// once: what was played since the last timed save is in the store.
#include <gtest/gtest.h>

#include "platform/AppLifecycle.h"
#include "save/SaveFixture.h"

namespace {
using LifecycleSaveTest = SaveTest;
}  // namespace

TEST_F(LifecycleSaveTest, GoingToTheBackgroundOrQuittingSaves) {
  for (const AppLifecycle::Event event : {AppLifecycle::Event::WillGoToBackground, AppLifecycle::Event::WillQuit}) {
    SCOPED_TRACE(static_cast<int>(event));
    game().setGold(100);
    game().save();
    game().setGold(4321);
    game().addTouchCount();
    game().addBlockBreak();
    const int touches = game().getTouchCount();
    const std::int64_t blocks = game().getBlockBreak();

    AppLifecycle::notify(event);
    GameData& next = freshGame();
    ASSERT_TRUE(next.load());
    EXPECT_EQ(next.getGold(), 4321);
    EXPECT_EQ(next.getTouchCount(), touches);
    EXPECT_EQ(next.getBlockBreak(), blocks);
  }
}

// A record that is gone hears nothing more; only the live one saves.
TEST_F(LifecycleSaveTest, OnlyTheLiveRecordListens) {
  game().setGold(7);
  GameData& next = freshGame();
  next.setGold(8);
  AppLifecycle::notify(AppLifecycle::Event::WillQuit);
  ASSERT_TRUE(freshGame().load());
  EXPECT_EQ(game().getGold(), 8);
}
