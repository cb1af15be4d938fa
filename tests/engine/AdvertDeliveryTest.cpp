/*
 * Follows advert events from post() to the listeners: posting only queues an event, and the next
 * engine frame hands the queue over in order on the game thread. The fixture subscribes one
 * listener that records each event's kind and the thread it was heard on, and the tests compare
 * those two lists after running frames. Installing a new service or unsubscribing between the post
 * and the frame keeps the event from being heard.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Adverts.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAdverts.h"

namespace {
using Kinds = std::vector<AdvertEventKind>;

class AdvertDeliveryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    subscription = Adverts::subscribe([this](const AdvertEvent& event) {
      heard.push_back(event.kind);
      threads.push_back(std::this_thread::get_id());
    });
  }
  int subscription = 0;
  Kinds heard;
  std::vector<std::thread::id> threads;
};

TEST_F(AdvertDeliveryTest, WithNoServiceInstalledNothingEverInitialises) {
  Adverts::service().initialise();
  frames(2);
  EXPECT_FALSE(Adverts::service().isInitialised());
  EXPECT_FALSE(Adverts::service().interstitialReady());
}

TEST_F(AdvertDeliveryTest, EventsArriveAtTheNextFrameInTheOrderPosted) {
  Adverts::post(AdvertEventKind::RewardedStarted);
  Adverts::post(AdvertEventKind::RewardEarned);
  Adverts::post(AdvertEventKind::RewardedClosed);
  EXPECT_TRUE(heard.empty()) << "never from inside the call that posted";
  frames(1);
  EXPECT_EQ(heard, (Kinds{AdvertEventKind::RewardedStarted, AdvertEventKind::RewardEarned,
                          AdvertEventKind::RewardedClosed}));
  frames(1);
  EXPECT_EQ(heard.size(), 3u) << "each event once";
}

TEST_F(AdvertDeliveryTest, AnEventPostedWhileAnotherIsHeardWaitsForTheNextFrame) {
  // This second listener posts from inside a delivery. Were the new event handed over in the same
  // pass, `heard` would hold two entries after the first frame, and a listener answering its own
  // kind could keep that frame from ending.
  Adverts::subscribe([](const AdvertEvent& event) {
    if (event.kind == AdvertEventKind::RewardedClosed) {
      Adverts::post(AdvertEventKind::RewardedLoaded);
    }
  });
  Adverts::post(AdvertEventKind::RewardedClosed);
  frames(1);
  EXPECT_EQ(heard, Kinds{AdvertEventKind::RewardedClosed});
  frames(1);
  EXPECT_EQ(heard, (Kinds{AdvertEventKind::RewardedClosed, AdvertEventKind::RewardedLoaded}));
}

TEST_F(AdvertDeliveryTest, EventsPostedOnAnotherThreadAreHeardOnTheGameThread) {
  std::thread sdk([] {
    for (int i = 0; i < 100; ++i) {
      Adverts::post(i % 2 == 0 ? AdvertEventKind::InterstitialOpened : AdvertEventKind::InterstitialClosed);
    }
  });
  // Joining first means all 100 posts are queued before the frame runs, so the count is exact and
  // the order is that of the loop.
  sdk.join();
  frames(1);
  ASSERT_EQ(heard.size(), 100u);
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_EQ(heard[i], i % 2 == 0 ? AdvertEventKind::InterstitialOpened : AdvertEventKind::InterstitialClosed);
    // The thread is noted inside the listener, so this tells where the delivery ran, not where the
    // post was made.
    EXPECT_EQ(threads[i], std::this_thread::get_id());
  }
}

TEST_F(AdvertDeliveryTest, ANewServiceDropsTheOldOnesUndeliveredEvents) {
  Adverts::post(AdvertEventKind::RewardedLoaded);
  // The event is still waiting when the service is replaced, and it goes with the old service
  // although the fixture's listener stays subscribed.
  ScriptedAdverts& fresh = ScriptedAdverts::install();
  EXPECT_EQ(&Adverts::service(), &fresh);
  frames(1);
  EXPECT_TRUE(heard.empty());
}

TEST_F(AdvertDeliveryTest, AListenerThatUnsubscribesHearsNothingMore) {
  Adverts::post(AdvertEventKind::RewardedLoaded);
  // The post came before this call, so what counts is who is subscribed at delivery, not who was
  // when the event was posted.
  Adverts::unsubscribe(subscription);
  frames(1);
  EXPECT_TRUE(heard.empty());
}
}  // namespace
