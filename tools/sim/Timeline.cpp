/*
 * Groups the milestones of many games by name and summarises when they were reached.
 */
#include "Timeline.h"

#include <algorithm>
#include <cmath>

double percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) {
    return 0.0;
  }
  // Five values at 0.9 give rank 3.6: six tenths of the way from the fourth to the fifth.
  const double rank = fraction * static_cast<double>(sorted.size() - 1);
  const auto low = static_cast<std::size_t>(std::floor(rank));
  // Keeps a fraction of 1 within the vector.
  const std::size_t high = std::min(low + 1, sorted.size() - 1);
  return sorted[low] + (sorted[high] - sorted[low]) * (rank - static_cast<double>(low));
}

std::vector<MilestoneSpread> spreadOf(const std::vector<std::vector<Milestone>>& timelines) {
  std::map<std::string, std::vector<double>> times;
  for (const auto& timeline : timelines) {
    for (const Milestone& m : timeline) {
      times[m.name].push_back(m.seconds);
    }
  }
  std::vector<MilestoneSpread> spreads;
  for (auto& [name, seconds] : times) {
    // percentile() needs ascending values.
    std::sort(seconds.begin(), seconds.end());
    spreads.push_back({name, static_cast<int>(seconds.size()), percentile(seconds, 0.1), percentile(seconds, 0.5),
                       percentile(seconds, 0.9)});
  }
  // Equal medians stay in the map's name order.
  std::stable_sort(spreads.begin(), spreads.end(),
                   [](const MilestoneSpread& a, const MilestoneSpread& b) { return a.median < b.median; });
  return spreads;
}
