// Which connection gives way when a listener's caps are reached.
#include <gtest/gtest.h>

#include <set>

#include "server/http/ConnectionBook.h"

namespace {

using Clock = ConnectionBook::Clock;

struct Opened {
  std::set<int> closed;

  ConnectionBook::Closer closer(int name) {
    return [this, name] { closed.insert(name); };
  }
};

TEST(ConnectionBook, TheLongestWaitingGivesWayAndOneBeingAnsweredNever) {
  ConnectionBook book({3, 10, 1000});
  Opened opened;
  const auto start = Clock::now();
  const auto first = book.open("a", start, opened.closer(1), 3);
  const auto second = book.open("b", start + std::chrono::seconds(1), opened.closer(2), 3);
  const auto third = book.open("c", start + std::chrono::seconds(2), opened.closer(3), 3);
  ASSERT_TRUE(first && second && third);
  book.answering(*first);
  ASSERT_TRUE(book.open("d", start + std::chrono::seconds(3), opened.closer(4), 3));
  EXPECT_EQ(opened.closed, std::set<int>{2});
  // The first finishes its answer and waits again: it is now the newest waiting.
  book.waiting(*first, start + std::chrono::seconds(4), true);
  ASSERT_TRUE(book.open("e", start + std::chrono::seconds(5), opened.closer(5), 3));
  EXPECT_EQ(opened.closed, (std::set<int>{2, 3}));
  EXPECT_EQ(book.connections(), 3u);
}

TEST(ConnectionBook, ACrowdOpeningFasterThanAPlayerSendsClosesItsOwnFirst) {
  ConnectionBook book({100, 3, 1000});
  Opened opened;
  const auto start = Clock::now();
  const auto player = book.open("nat", start, opened.closer(0), 100);
  ASSERT_TRUE(player);
  book.answering(*player);
  book.waiting(*player, start + std::chrono::milliseconds(10), true);
  // A burst of new sockets from the same address, each newer than the player's answer.
  for (int i = 1; i <= 50; ++i) {
    ASSERT_TRUE(book.open("nat", start + std::chrono::milliseconds(10 + i), opened.closer(i), 100));
  }
  EXPECT_EQ(opened.closed.count(0), 0u) << "the player just answered gave way to the burst";
  EXPECT_EQ(opened.closed.size(), 48u);
  // While the player is all that is left, the newcomer is refused.
  ConnectionBook players({100, 1, 1000});
  const auto answered = players.open("nat", start, opened.closer(100), 100);
  players.answering(*answered);
  players.waiting(*answered, start, true);
  EXPECT_FALSE(players.open("nat", start + std::chrono::seconds(1), opened.closer(101), 100));
  EXPECT_EQ(opened.closed.count(100), 0u);
  // Idle past the grace, it gives way like any other: after the two left of the burst.
  for (int i = 51; i <= 53; ++i) {
    ASSERT_TRUE(book.open("nat", start + std::chrono::seconds(3), opened.closer(i), 100));
    EXPECT_EQ(opened.closed.count(0), i == 53 ? 1u : 0u) << i;
  }
}

TEST(ConnectionBook, AFullAddressMakesRoomFromItsOwnConnections) {
  ConnectionBook book({100, 2, 1000});
  Opened opened;
  const auto start = Clock::now();
  ASSERT_TRUE(book.open("crowd", start, opened.closer(1), 100));
  ASSERT_TRUE(book.open("player", start + std::chrono::seconds(1), opened.closer(2), 100));
  ASSERT_TRUE(book.open("crowd", start + std::chrono::seconds(2), opened.closer(3), 100));
  ASSERT_TRUE(book.open("crowd", start + std::chrono::seconds(3), opened.closer(4), 100));
  EXPECT_EQ(opened.closed, std::set<int>{1}) << "the player's older connection is another address's";
  // A proxy's connection settles under the client it names, by the same rule.
  const auto proxied = book.open("", start + std::chrono::seconds(4), opened.closer(5), 100);
  ASSERT_TRUE(proxied);
  EXPECT_TRUE(book.settle(*proxied, "crowd", start + std::chrono::seconds(4)));
  EXPECT_EQ(opened.closed, (std::set<int>{1, 3}));
}

TEST(ConnectionBook, BytesPastTheCapComeFromTheLongestWaitingHolders) {
  ConnectionBook book({100, 100, 1000});
  Opened opened;
  const auto start = Clock::now();
  const auto holder = book.open("a", start, opened.closer(1), 100);
  const auto idle = book.open("b", start + std::chrono::seconds(1), opened.closer(2), 100);
  const auto answering = book.open("c", start + std::chrono::seconds(2), opened.closer(3), 100);
  const auto player = book.open("d", start + std::chrono::seconds(3), opened.closer(4), 100);
  ASSERT_TRUE(holder && idle && answering && player);
  ASSERT_TRUE(book.hold(*holder, 600, start));
  ASSERT_TRUE(book.hold(*answering, 300, start));
  book.answering(*answering);
  ASSERT_TRUE(book.hold(*player, 500, start + std::chrono::seconds(3)));
  EXPECT_EQ(opened.closed, std::set<int>{1}) << "the idle one holds nothing to give";
  EXPECT_EQ(book.bytes(), 800u);
  // What is being answered cannot give way: more than the rest leaves is refused, and
  // nobody is closed for it.
  EXPECT_FALSE(book.hold(*idle, 800, start + std::chrono::seconds(3)));
  EXPECT_EQ(opened.closed, std::set<int>{1});
  EXPECT_TRUE(book.hold(*idle, 700, start + std::chrono::seconds(3)));
  EXPECT_EQ(opened.closed, (std::set<int>{1, 4}));
  EXPECT_EQ(book.bytes(), 1000u);
}

}  // namespace
