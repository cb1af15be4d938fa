/*
 * Counts answered requests in two forms: atomic counters since start, and a ring of one-second
 * slots behind a mutex. record() writes both, totals() copies the counters, and recent() adds up
 * the slots of the seconds before the current one. Both copies carry latency as bucket counts,
 * from which latencyQuantile estimates a percentile. Seconds are numbered from start_, which ties
 * the slots to the steady clock.
 */
#include "server/metrics/ServerMetrics.h"

#include <algorithm>
#include <numeric>

namespace {

// lower_bound makes the bounds inclusive, matching Prometheus's "le": 100'000 ns falls in bucket 0
// and 100'001 in bucket 1. Anything above the highest bound gets index 16, the last bucket.
std::size_t bucketOf(std::int64_t nanoseconds) {
  const auto bound = std::lower_bound(kLatencyBoundsNs.begin(), kLatencyBoundsNs.end(), nanoseconds);
  return static_cast<std::size_t>(bound - kLatencyBoundsNs.begin());
}

}  // namespace

double latencyBoundSeconds(std::size_t bucket) { return static_cast<double>(kLatencyBoundsNs[bucket]) / 1e9; }

const char* gamePageName(GamePage page) {
  switch (page) {
    case GamePage::Save: return "save";
    case GamePage::Load: return "load";
    case GamePage::PushRegist: return "push_regist";
    case GamePage::PushUnregist: return "push_unregist";
    case GamePage::Coupon: return "coupon";
    case GamePage::Promo: return "promo";
    case GamePage::Other: return "other";
  }
  return "other";
}

// Finds the bucket that holds the wanted rank and interpolates inside it. With 10 requests in each
// of the first two buckets and a share of 0.75, the rank is 15, which lies 5 of 10 into the second
// bucket: 0.0001 + 0.00015 * 5 / 10 = 0.000175 s.
double latencyQuantile(const LatencyCounts& counts, double share) {
  const std::uint64_t total = std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
  if (total == 0) return 0;
  const double rank = share * static_cast<double>(total);
  std::uint64_t below = 0;
  for (std::size_t bucket = 0; bucket < counts.size(); ++bucket) {
    const std::uint64_t within = counts[bucket];
    // Skipping empty buckets also keeps the division below from dividing by zero when the share is
    // 0.
    if (within == 0 || static_cast<double>(below + within) < rank) {
      below += within;
      continue;
    }
    // The last bucket has no upper bound to interpolate towards.
    if (bucket == kLatencyBoundsNs.size()) return latencyBoundSeconds(bucket - 1);
    const double lower = bucket == 0 ? 0 : latencyBoundSeconds(bucket - 1);
    const double upper = latencyBoundSeconds(bucket);
    return lower + (upper - lower) * (rank - static_cast<double>(below)) / static_cast<double>(within);
  }
  return latencyBoundSeconds(kLatencyBoundsNs.size() - 1);
}

// record() adds each request to exactly one latency bucket, so their sum is the request count and
// needs no counter of its own.
std::uint64_t ServerMetrics::PageTotals::requests() const {
  return std::accumulate(latency.begin(), latency.end(), std::uint64_t{0});
}

std::uint64_t ServerMetrics::Totals::failed() const {
  std::uint64_t failed = 0;
  for (const auto& page : pages) failed += page.failed;
  return failed;
}

double ServerMetrics::Recent::perSecond(GamePage page) const {
  // No whole second has passed yet, and dividing would give 0/0.
  if (seconds == 0) return 0;
  return static_cast<double>(requests[static_cast<std::size_t>(page)]) / static_cast<double>(seconds);
}

ServerMetrics::ServerMetrics(Clock::time_point start) : start_(start) {}

// Whole seconds since start, with earlier moments clamped to 0. The result is never negative, so
// the -1 of an unused slot cannot match it.
std::int64_t ServerMetrics::secondOf(Clock::time_point at) const {
  return std::max<std::int64_t>(0, std::chrono::floor<std::chrono::seconds>(at - start_).count());
}

void ServerMetrics::record(GamePage page, int status, std::optional<GameResult> result,
                           Clock::time_point started, Clock::time_point finished) {
  const std::int64_t nanoseconds =
      std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(finished - started).count());
  const std::size_t bucket = bucketOf(nanoseconds);
  const auto index = static_cast<std::size_t>(page);
  PageCounters& counters = pages_[index];
  counters.latency[bucket].fetch_add(1, std::memory_order_relaxed);
  counters.latencyNs.fetch_add(static_cast<std::uint64_t>(nanoseconds), std::memory_order_relaxed);
  if (status >= 400 || (result && reportsFailure(*result))) counters.failed.fetch_add(1, std::memory_order_relaxed);
  // An empty result compares unequal, so pages without a RESULT never count here.
  if (result == GameResult::CouponTooManyTries) couponTriesRefused_.fetch_add(1, std::memory_order_relaxed);

  const std::int64_t second = secondOf(finished);
  const std::lock_guard lock(windowMutex_);
  // Seconds 5 and 65 share slot 5. The stored index tells them apart, and a slot left from another
  // second is cleared before it counts this one.
  Second& slot = window_[static_cast<std::size_t>(second) % kWindowSeconds];
  if (slot.index != second) slot = Second{second, {}, {}};
  ++slot.requests[index];
  ++slot.latency[bucket];
}

// The counters are loaded one by one without a lock, so a request recorded meanwhile may show in
// some figures and not yet in others.
ServerMetrics::Totals ServerMetrics::totals() const {
  Totals totals;
  for (std::size_t page = 0; page < kGamePageCount; ++page) {
    const PageCounters& counters = pages_[page];
    PageTotals& shown = totals.pages[page];
    for (std::size_t bucket = 0; bucket < kLatencyBuckets; ++bucket) {
      shown.latency[bucket] = counters.latency[bucket].load(std::memory_order_relaxed);
    }
    shown.failed = counters.failed.load(std::memory_order_relaxed);
    shown.latencySeconds = static_cast<double>(counters.latencyNs.load(std::memory_order_relaxed)) / 1e9;
  }
  totals.couponTriesRefused = couponTriesRefused_.load(std::memory_order_relaxed);
  return totals;
}

ServerMetrics::Recent ServerMetrics::recent(Clock::time_point now) const {
  const std::int64_t current = secondOf(now);
  Recent recent;
  // The current second is left out because it is still filling. At second 12 the range is 0 to 11
  // and the rates divide by 12.
  recent.seconds = static_cast<std::size_t>(std::min<std::int64_t>(kWindowSeconds, current));
  const std::int64_t first = current - static_cast<std::int64_t>(recent.seconds);
  const std::lock_guard lock(windowMutex_);
  for (const Second& slot : window_) {
    // After a quiet spell slots still hold old seconds, since only record() clears them; the index
    // check keeps those and unused slots out.
    if (slot.index < first || slot.index >= current) continue;
    for (std::size_t page = 0; page < kGamePageCount; ++page) recent.requests[page] += slot.requests[page];
    for (std::size_t bucket = 0; bucket < kLatencyBuckets; ++bucket) recent.latency[bucket] += slot.latency[bucket];
  }
  return recent;
}
