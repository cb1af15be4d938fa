#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/AppLifecycle.h"

// A game kept in a static ends after the thread's listeners are gone (the static game of
// a benchmark or fuzz target, at exit): its subscription then has nothing to leave, and
// must not reach the listeners' freed storage. The holder here is made before the
// thread's listeners, so it is destroyed after them, as such a static is.
TEST(AppLifecycleTest, ASubscriptionEndingAfterItsThreadsListenersEndsQuietly) {
  int heard = 0;
  std::thread([&heard] {
    struct Holder {
      std::optional<AppLifecycle::Subscription> subscription;
    };
    thread_local Holder holder;
    holder.subscription.emplace([&heard](AppLifecycle::Event) { ++heard; });
    AppLifecycle::notify(AppLifecycle::Event{});
  }).join();
  EXPECT_EQ(heard, 1);
}
