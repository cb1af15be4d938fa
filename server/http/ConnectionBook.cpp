/*
 * Keeps one entry per open connection and decides which ones give way when a cap is reached. The
 * entries are mirrored in two sets ordered by waiting start and id, in a map by address and in a
 * byte total, and all of these must change together under the mutex. The sets are keyed by an
 * entry's since, so it has to leave them before that value changes. Methods that evict gather the
 * closers under the lock and run them after releasing it, since a closer that came back into the
 * book would otherwise block on the same mutex.
 */
#include "server/http/ConnectionBook.h"

std::optional<ConnectionBook::Id> ConnectionBook::open(const std::string& address, Clock::time_point now,
                                                       Closer close, std::size_t cap) {
  std::vector<Closer> closers;
  std::optional<Id> opened;
  {
    const std::lock_guard lock(mutex_);
    const auto same = byAddress_.find(address);
    const bool addressFull = !address.empty() && same != byAddress_.end() && same->second.size() >= caps_.perAddress;
    // Ids start at 1, so a keep of 0 spares no connection.
    const auto sameVictim = addressFull ? longestWaitingOf(address, 0, now) : std::nullopt;
    // When the address is full and none of its own can give way, the newcomer is refused without
    // costing another address a connection.
    if (!addressFull || sameVictim) {
      if (sameVictim) closers.push_back(evict(*sameVictim));
      // Evicting one of its own address already made room when the book was full.
      if (entries_.size() >= cap && !waiting_.empty() && waiting_.begin()->first <= now) {
        closers.push_back(evict(waiting_.begin()->second));
      }
      // Still checked after evicting, because cap can lie well below the number open: with 10
      // open, a cap of 8 and one evicted, 9 remain and the newcomer is refused.
      if (entries_.size() < cap) {
        const Id id = next_++;
        entries_.emplace(id, Entry{{}, now, 0, false, std::move(close)});
        waiting_.emplace(now, id);
        if (!address.empty()) countAddress(id, address);
        opened = id;
      }
    }
  }
  run(closers);
  return opened;
}

bool ConnectionBook::settle(Id id, const std::string& address, Clock::time_point now) {
  std::vector<Closer> closers;
  bool settled = false;
  {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(id);
    if (found == entries_.end()) return false;
    const auto same = byAddress_.find(address);
    if (same != byAddress_.end() && same->second.size() >= caps_.perAddress) {
      // Passing id as the one to keep stops the connection from being evicted to make room for
      // itself.
      if (const auto victim = longestWaitingOf(address, id, now)) closers.push_back(evict(*victim));
    }
    // Looked up afresh because evicting the address's last connection erases its map entry, which
    // leaves the earlier iterator invalid.
    const auto room = byAddress_.find(address);
    if (room == byAddress_.end() || room->second.size() < caps_.perAddress) {
      // The old address has to be uncounted first, since countAddress overwrites it in the entry.
      // When settling fails, the connection stays open and counted as before.
      uncountAddress(id, found->second.address);
      countAddress(id, address);
      settled = true;
    }
  }
  run(closers);
  return settled;
}

void ConnectionBook::waiting(Id id, Clock::time_point now, bool answered) {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(id);
  if (found == entries_.end()) return;
  auto& entry = found->second;
  stopWaiting(id, entry);
  entry.answering = false;
  // An answer at 10 s gives a since of 12 s. Until then the comparisons with now pass the
  // connection over, and afterwards it takes its place in the order by that later time.
  entry.since = answered ? now + kAnsweredGrace : now;
  waiting_.emplace(entry.since, id);
  if (entry.bytes > 0) holding_.emplace(entry.since, id);
}

void ConnectionBook::answering(Id id) {
  const std::lock_guard lock(mutex_);
  const auto found = entries_.find(id);
  if (found == entries_.end()) return;
  stopWaiting(id, found->second);
  // Leaving the two sets hides it from open and hold, but longestWaitingOf walks the address's ids
  // instead and needs this flag.
  found->second.answering = true;
}

bool ConnectionBook::hold(Id id, std::size_t bytes, Clock::time_point now) {
  std::vector<Closer> closers;
  bool held = false;
  {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(id);
    if (found == entries_.end()) return false;
    auto& entry = found->second;
    // bytes is the connection's new total, not an increase: with 100 held in all, 10 of them here,
    // a call with 40 gives 130.
    const std::size_t after = bytes_ - entry.bytes + bytes;
    // The longest-waiting holders that may give way, as many as it takes; none when even
    // all of them would not be enough.
    std::vector<Id> victims;
    std::size_t freed = 0;
    if (bytes > entry.bytes) {
      // The set is ordered by since, so the first holder still in its grace ends the search.
      // Victims are only noted here, as evicting one would erase it from the set being walked.
      for (auto holder = holding_.begin();
           holder != holding_.end() && holder->first <= now && after - freed > caps_.bytes; ++holder) {
        if (holder->second == id) continue;
        victims.push_back(holder->second);
        freed += entries_.at(holder->second).bytes;
      }
    }
    // Shrinking or staying equal is accepted even while the total is over the cap.
    if (bytes <= entry.bytes || after - freed <= caps_.bytes) {
      for (const Id victim : victims) closers.push_back(evict(victim));
      const bool waiting = waiting_.count({entry.since, id}) > 0;
      holding_.erase({entry.since, id});
      // Computed anew instead of using after, because evict has already taken the victims' bytes
      // off bytes_.
      bytes_ = bytes_ - entry.bytes + bytes;
      entry.bytes = bytes;
      if (waiting && bytes > 0) holding_.emplace(entry.since, id);
      held = true;
    }
  }
  run(closers);
  return held;
}

void ConnectionBook::close(Id id) {
  const std::lock_guard lock(mutex_);
  // A connection closing itself needs no closer.
  if (entries_.count(id) > 0) evict(id);
}

std::size_t ConnectionBook::connections() const {
  const std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t ConnectionBook::bytes() const {
  const std::lock_guard lock(mutex_);
  return bytes_;
}

// The caller must hold the lock and pass an id that exists. The closer is moved out before the
// erase destroys the entry.
ConnectionBook::Closer ConnectionBook::evict(Id id) {
  const auto found = entries_.find(id);
  auto& entry = found->second;
  stopWaiting(id, entry);
  bytes_ -= entry.bytes;
  uncountAddress(id, entry.address);
  Closer close = std::move(entry.close);
  entries_.erase(found);
  return close;
}

std::optional<ConnectionBook::Id> ConnectionBook::longestWaitingOf(const std::string& address, Id keep,
                                                                   Clock::time_point now) const {
  std::optional<Id> longest;
  const auto same = byAddress_.find(address);
  if (same == byAddress_.end()) return longest;
  for (const Id id : same->second) {
    const auto& entry = entries_.at(id);
    if (id == keep || entry.answering || entry.since > now) continue;
    if (!longest || entry.since < entries_.at(*longest).since) longest = id;
  }
  return longest;
}

void ConnectionBook::stopWaiting(Id id, const Entry& entry) {
  waiting_.erase({entry.since, id});
  holding_.erase({entry.since, id});
}

void ConnectionBook::countAddress(Id id, const std::string& address) {
  entries_.at(id).address = address;
  byAddress_[address].insert(id);
}

void ConnectionBook::uncountAddress(Id id, const std::string& address) {
  const auto same = byAddress_.find(address);
  if (same == byAddress_.end()) return;
  same->second.erase(id);
  // Dropping empty sets keeps the map from growing with every address ever seen.
  if (same->second.empty()) byAddress_.erase(same);
}

void ConnectionBook::run(std::vector<Closer>& closers) {
  for (auto& close : closers) {
    if (close) close();
  }
}
