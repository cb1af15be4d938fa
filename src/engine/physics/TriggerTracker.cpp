/*
 * Gathers overlapping pairs during a frame and, when it ends, compares them with the set kept from
 * the finish before, so a pair missing from one finish counts as new when it returns.
 */
#include "engine/physics/TriggerTracker.h"

#include <algorithm>

void TriggerTracker::touch(std::uint64_t first, std::uint64_t second) {
  // Sorting the ids makes (7, 3) and (3, 7) the same pair.
  const Pair p{std::min(first, second), std::max(first, second)};
  if (mlst_Current.insert(p).second) {
    mlst_Order.push_back(p);
  }
}

void TriggerTracker::finish(const std::function<void(const Pair&, bool)>& report) {
  // The state is moved out and reset before any callback runs, so `report` may call touch or
  // forget without disturbing this loop. Pairs already in `order` are still reported after a
  // forget.
  const std::vector<Pair> order = std::move(mlst_Order);
  const auto previous = std::move(mlst_Previous);
  mlst_Previous = std::move(mlst_Current);
  mlst_Current.clear();
  mlst_Order.clear();
  for (const Pair& p : order) {
    report(p, previous.count(p) == 0);
  }
}

void TriggerTracker::forget(std::uint64_t id) {
  auto has = [id](const Pair& p) { return p.a == id || p.b == id; };
  std::erase_if(mlst_Previous, has);
  std::erase_if(mlst_Current, has);
  std::erase_if(mlst_Order, has);
}

void TriggerTracker::clear() {
  mlst_Previous.clear();
  mlst_Current.clear();
  mlst_Order.clear();
}
