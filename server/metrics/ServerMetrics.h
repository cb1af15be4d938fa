#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

#include "server/services/GameAnswer.h"

// The game port's pages as its figures count them; anything else answered there (an
// unknown path, the ceiling page) is Other.
enum class GamePage { Save, Load, PushRegist, PushUnregist, Coupon, Promo, Other };
inline constexpr std::size_t kGamePageCount = 7;

// The page's label in the figures: "save", "load", "push_regist", …
const char* gamePageName(GamePage page);

// Upper bounds of the latency histogram's buckets, in nanoseconds; a last bucket takes
// everything slower. Fine below a millisecond, where a loopback answer lands.
inline constexpr std::array<std::int64_t, 16> kLatencyBoundsNs = {
    100'000,     250'000,     500'000,       1'000'000,     2'500'000,     5'000'000,
    10'000'000,  25'000'000,  50'000'000,    100'000'000,   250'000'000,   500'000'000,
    1'000'000'000, 2'500'000'000, 5'000'000'000, 10'000'000'000};
inline constexpr std::size_t kLatencyBuckets = kLatencyBoundsNs.size() + 1;
// Requests per bucket (not cumulative); the last one is past every bound.
using LatencyCounts = std::array<std::uint64_t, kLatencyBuckets>;

// A bucket's upper bound in seconds (a bucket before the last).
double latencyBoundSeconds(std::size_t bucket);

// The latency in seconds below which `share` of the counted requests fell, read from the
// buckets as Prometheus's histogram_quantile reads them: linearly within the bucket the
// share lands in, the highest bound when it lands past them all, 0 with no requests.
double latencyQuantile(const LatencyCounts& counts, double share);

// What the game port answered: every request's page, whether it failed and how long it
// took, kept as totals since start and, second by second, for the last minute. Recording
// runs on every game request, so the totals are relaxed atomics and the minute's slots
// sit behind a lock held for a few increments.
class ServerMetrics {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kWindowSeconds = 60;

  explicit ServerMetrics(Clock::time_point start = Clock::now());
  ServerMetrics(const ServerMetrics&) = delete;
  ServerMetrics& operator=(const ServerMetrics&) = delete;

  // One answered request: its HTTP status and, for a sealed page, the RESULT it carried.
  // It failed when the status is an error or the RESULT says the request could not be
  // served; a coupon try the guard held back is counted on its own as well.
  void record(GamePage page, int status, std::optional<GameResult> result, Clock::time_point started,
              Clock::time_point finished);

  struct PageTotals {
    LatencyCounts latency{};
    std::uint64_t failed = 0;
    double latencySeconds = 0;

    std::uint64_t requests() const;
  };
  struct Totals {
    std::array<PageTotals, kGamePageCount> pages{};
    std::uint64_t couponTriesRefused = 0;

    const PageTotals& page(GamePage page) const { return pages[static_cast<std::size_t>(page)]; }
    std::uint64_t failed() const;
  };
  Totals totals() const;

  // The whole seconds before now's, up to kWindowSeconds of them (fewer just after start).
  struct Recent {
    std::size_t seconds = 0;
    std::array<std::uint64_t, kGamePageCount> requests{};
    LatencyCounts latency{};  // every page's

    double perSecond(GamePage page) const;
  };
  Recent recent(Clock::time_point now) const;

 private:
  struct PageCounters {
    std::array<std::atomic<std::uint64_t>, kLatencyBuckets> latency{};
    std::atomic<std::uint64_t> failed{0};
    std::atomic<std::uint64_t> latencyNs{0};
  };
  struct Second {
    std::int64_t index = -1;
    std::array<std::uint64_t, kGamePageCount> requests{};
    LatencyCounts latency{};
  };

  std::int64_t secondOf(Clock::time_point at) const;

  Clock::time_point start_;
  std::array<PageCounters, kGamePageCount> pages_;
  std::atomic<std::uint64_t> couponTriesRefused_{0};
  mutable std::mutex windowMutex_;
  std::array<Second, kWindowSeconds> window_;
};
