#pragma once
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

// Which collider pairs overlap now and which did on the last step that ran, so each
// overlap is reported once as an enter and then as a stay.
class TriggerTracker {
 public:
  struct Pair {
    std::uint64_t a = 0;  // the smaller collider id
    std::uint64_t b = 0;
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };

  // A pair seen overlapping during this frame's steps.
  void touch(std::uint64_t first, std::uint64_t second);
  // Ends the frame: calls `report` for each pair seen, with whether it is new, then
  // keeps them as the last overlaps. A frame that ran no step keeps the last ones.
  void finish(const std::function<void(const Pair&, bool entered)>& report);
  // Forgets every pair of a collider that left the world.
  void forget(std::uint64_t id);
  void clear();

 private:
  struct PairHash {
    size_t operator()(const Pair& p) const { return std::hash<std::uint64_t>()(p.a * 0x9E3779B97F4A7C15ull ^ p.b); }
  };
  std::unordered_set<Pair, PairHash> mlst_Previous;
  std::unordered_set<Pair, PairHash> mlst_Current;
  std::vector<Pair> mlst_Order;  // this frame's pairs in the order they were first seen
};
