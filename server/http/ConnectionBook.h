#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The open connections of one listener and the request bytes they hold, against three
// caps: connections in all, connections per client address, and bytes in all. When a
// cap is reached, room is made by closing the connection that has waited longest for a
// whole request (since it opened or since its last answer) — an idle, stalled or
// trickling one — rather than by turning the newcomer away; a connection whose request
// is being answered is never closed, nor for kAnsweredGrace one that has just had an
// answer (it counts as waiting from then on), so a crowd opening sockets faster than
// players send requests, or as many as their share, closes only its own. Only when no
// connection can give way is the newcomer (or the growing request) refused.
//
// Safe to call from every event thread; a connection is closed through the closer it
// opened with, called after the book's lock is let go.
class ConnectionBook {
 public:
  using Clock = std::chrono::steady_clock;
  using Id = std::uint64_t;
  using Closer = std::function<void()>;

  static constexpr std::chrono::seconds kAnsweredGrace{2};

  struct Caps {
    std::size_t connections = 0;
    std::size_t perAddress = 0;
    std::size_t bytes = 0;
  };

  explicit ConnectionBook(Caps caps) : caps_(caps) {}

  // A new connection, waiting for its first request. address is counted against its cap
  // unless empty (a trusted proxy's, counted by the client it names instead). cap may be
  // below caps.connections when the process is short of file descriptors.
  std::optional<Id> open(const std::string& address, Clock::time_point now, Closer close, std::size_t cap);
  // Counts the connection under address from now on; false when that address is full.
  bool settle(Id id, const std::string& address, Clock::time_point now);
  // The connection waits for its next request from now, and may give way; answered:
  // it has just had a whole request answered.
  void waiting(Id id, Clock::time_point now, bool answered);
  // Its request is complete and being answered: it keeps its place.
  void answering(Id id);
  // The request bytes it holds now; false, holding what it held before, when they do not
  // fit beside what others hold that cannot give way.
  bool hold(Id id, std::size_t bytes, Clock::time_point now);
  void close(Id id);

  std::size_t connections() const;
  std::size_t bytes() const;

 private:
  struct Entry {
    std::string address;
    // When it began waiting, for the order in which connections give way; in the future
    // while it may not.
    Clock::time_point since;
    std::size_t bytes = 0;
    bool answering = false;
    Closer close;
  };
  using Waiting = std::set<std::pair<Clock::time_point, Id>>;

  // Takes the connection out of every count; its closer, to call after the lock.
  Closer evict(Id id);
  // The connection of address that has waited longest and may give way now, other than keep.
  std::optional<Id> longestWaitingOf(const std::string& address, Id keep, Clock::time_point now) const;
  void stopWaiting(Id id, const Entry& entry);
  void countAddress(Id id, const std::string& address);
  void uncountAddress(Id id, const std::string& address);
  static void run(std::vector<Closer>& closers);

  Caps caps_;
  mutable std::mutex mutex_;
  Id next_ = 1;
  std::map<Id, Entry> entries_;
  // Those that may give way, longest waiting first; and of them, those holding bytes.
  Waiting waiting_;
  Waiting holding_;
  std::map<std::string, std::set<Id>> byAddress_;
  std::size_t bytes_ = 0;
};
