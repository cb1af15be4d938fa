/*
 * Checks the request counters and the figures made from them without a server or a database. Tests
 * record requests at invented times into a ServerMetrics, then read either totals(), which keeps
 * everything, or recent(), which covers the last whole seconds. Later tests turn these into
 * HealthFigures and into Prometheus text, which parse() reads back so that the samples can be
 * compared by name. Since each time is passed in, nothing waits for the real clock.
 */
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/metrics/HealthFigures.h"
#include "server/metrics/PrometheusText.h"
#include "server/metrics/ServerMetrics.h"

namespace {

using Clock = ServerMetrics::Clock;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// A fixed start an hour past the clock's zero leaves room for requests that began before it, such
// as one of 20 s finishing 10 ms after the start.
const Clock::time_point kStart{std::chrono::hours(1)};

Clock::time_point at(milliseconds sinceStart) { return kStart + sinceStart; }

// n requests of a page that took `took` each, finished at `finished`.
void answer(ServerMetrics& metrics, GamePage page, std::size_t n, Clock::time_point finished,
            nanoseconds took = milliseconds(1)) {
  // The start is worked back from the finish, because the finish decides which second a request is
  // counted in.
  for (std::size_t i = 0; i < n; ++i) metrics.record(page, 200, GameResult::Ok, finished - took, finished);
}

TEST(ServerMetrics, RatesCountTheLastMinutesWholeSeconds) {
  ServerMetrics metrics(kStart);
  // Second 0 gets 10 saves; second 1 gets 20 saves and 5 loads.
  answer(metrics, GamePage::Save, 10, at(milliseconds(500)));
  answer(metrics, GamePage::Save, 20, at(milliseconds(1200)));
  answer(metrics, GamePage::Load, 5, at(milliseconds(1500)));

  // Half a second in, no second is complete, so the rate is 0 and not a division by zero.
  EXPECT_EQ(metrics.recent(at(milliseconds(500))).seconds, 0u);
  EXPECT_EQ(metrics.recent(at(milliseconds(500))).perSecond(GamePage::Save), 0) << "no whole second yet";

  const auto first = metrics.recent(at(milliseconds(1900)));
  EXPECT_EQ(first.seconds, 1u);
  EXPECT_DOUBLE_EQ(first.perSecond(GamePage::Save), 10) << "the second still running is left out";
  EXPECT_DOUBLE_EQ(first.perSecond(GamePage::Load), 0);

  // Two seconds are now complete: 30 saves / 2 = 15 and 5 loads / 2 = 2.5.
  const auto both = metrics.recent(at(milliseconds(2100)));
  EXPECT_EQ(both.seconds, 2u);
  EXPECT_DOUBLE_EQ(both.perSecond(GamePage::Save), 15);
  EXPECT_DOUBLE_EQ(both.perSecond(GamePage::Load), 2.5);
}

TEST(ServerMetrics, OldSecondsLeaveTheWindow) {
  ServerMetrics metrics(kStart);
  answer(metrics, GamePage::Save, 100, at(milliseconds(500)));
  answer(metrics, GamePage::Save, 6, at(milliseconds(30'500)));
  // Second 60 takes second 0's slot; second 0's saves must not come back with it.
  answer(metrics, GamePage::Save, 54, at(milliseconds(60'500)));

  // The window now covers seconds 1 to 60, so (6 + 54) / 60 = 1. Had the 100 saves of second 0
  // stayed in, the rate would be about 2.67.
  const auto minute = metrics.recent(at(milliseconds(61'000)));
  EXPECT_EQ(minute.seconds, ServerMetrics::kWindowSeconds);
  EXPECT_DOUBLE_EQ(minute.perSecond(GamePage::Save), 1.0);

  // Long after, with nothing answered since, the slots still hold old seconds.
  const auto idle = metrics.recent(at(milliseconds(200'000)));
  EXPECT_DOUBLE_EQ(idle.perSecond(GamePage::Save), 0);
  EXPECT_EQ(latencyQuantile(idle.latency, 0.5), 0);
  EXPECT_EQ(metrics.totals().page(GamePage::Save).requests(), 160u) << "totals keep everything";
}

TEST(ServerMetrics, WorkersRecordingAtOnceLoseNothing) {
  ServerMetrics metrics(kStart);
  constexpr std::size_t kWorkers = 8;
  constexpr std::size_t kEach = 20'000;
  std::vector<std::thread> workers;
  // Workers with an even number record saves, all at 999 ms. The odd ones record loads, the first
  // half at 999 ms and the rest at 1000 ms, which is second 1. Seconds 0 and 1 are thus written at
  // the same time. w is captured by value because the loop goes on changing it.
  for (std::size_t w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&metrics, w] {
      // Half the workers' requests cross into the next second, as a slot starts over.
      for (std::size_t i = 0; i < kEach; ++i) {
        const auto finished = at(milliseconds(i < kEach / 2 || w % 2 == 0 ? 999 : 1000));
        metrics.record(w % 2 == 0 ? GamePage::Save : GamePage::Load, 200, GameResult::Ok, finished - milliseconds(1),
                       finished);
      }
    });
  }
  for (auto& worker : workers) worker.join();
  const auto totals = metrics.totals();
  // Four workers of each kind with 20,000 requests give 80,000 per page.
  EXPECT_EQ(totals.page(GamePage::Save).requests(), kWorkers / 2 * kEach);
  EXPECT_EQ(totals.page(GamePage::Load).requests(), kWorkers / 2 * kEach);
  // At 2000 ms seconds 0 and 1 are both complete, so the window must hold every request.
  const auto recent = metrics.recent(at(milliseconds(2000)));
  EXPECT_EQ(recent.requests[static_cast<std::size_t>(GamePage::Save)], kWorkers / 2 * kEach);
  EXPECT_EQ(recent.requests[static_cast<std::size_t>(GamePage::Load)], kWorkers / 2 * kEach);
  // Each request took exactly 1 ms, which belongs to bucket 3 whichever second it fell in.
  EXPECT_EQ(recent.latency[3], kWorkers * kEach);
}

TEST(ServerMetrics, LatencyLandsInTheBucketItDoesNotExceed) {
  ServerMetrics metrics(kStart);
  const Clock::time_point end = at(milliseconds(100));
  // A bucket's bound belongs to it: exactly 1 ms goes to bucket 3, and one nanosecond more goes to
  // bucket 4. No time at all goes to bucket 0, and 11 s is past the highest bound and goes to the
  // last.
  answer(metrics, GamePage::Load, 1, end, milliseconds(1));
  answer(metrics, GamePage::Load, 1, end, milliseconds(1) + nanoseconds(1));
  answer(metrics, GamePage::Load, 1, end, std::chrono::seconds(11));
  answer(metrics, GamePage::Load, 1, end, nanoseconds(0));
  const auto totals = metrics.totals();
  const auto& load = totals.page(GamePage::Load);
  EXPECT_EQ(load.latency[0], 1u);
  EXPECT_EQ(load.latency[3], 1u) << "1 ms is within the 1 ms bucket";
  EXPECT_EQ(load.latency[4], 1u);
  EXPECT_EQ(load.latency.back(), 1u) << "past every bound";
  EXPECT_NEAR(load.latencySeconds, 11.002, 1e-6);
}

// A quantile is found by walking the buckets to the one holding the wanted rank, then going the
// same share of the way between its bounds. With 98 requests in bucket 0 and 2 in bucket 15, rank
// 99 is halfway through the latter, which runs from 5 to 10 s, hence 7.5. The last bucket has no
// upper bound, so it gives the highest bound, 10.
TEST(ServerMetrics, QuantilesReadFromBuckets) {
  struct Case {
    const char* name;
    std::map<std::size_t, std::uint64_t> counts;  // bucket -> requests
    double share;
    double seconds;
  };
  const Case cases[] = {
      {"no requests", {}, 0.5, 0},
      {"within one bucket, halfway", {{3, 100}}, 0.5, 0.00075},
      {"within one bucket, near its top", {{3, 100}}, 0.99, 0.000995},
      {"within the first bucket, from zero", {{0, 100}}, 0.5, 0.00005},
      {"the slow tail decides the 99th", {{0, 98}, {15, 2}}, 0.99, 7.5},
      {"past every bound gives the highest", {{16, 10}}, 0.99, 10},
      {"an empty bucket between is skipped", {{2, 50}, {5, 50}}, 0.75, 0.00375},
  };
  for (const auto& c : cases) {
    // The braces zero every bucket, so a case lists only those it fills.
    LatencyCounts counts{};
    for (const auto& [bucket, n] : c.counts) counts[bucket] = n;
    EXPECT_NEAR(latencyQuantile(counts, c.share), c.seconds, 1e-12) << c.name;
  }
}

TEST(ServerMetrics, FailedAnswersAndRefusedCouponTries) {
  struct Case {
    const char* name;
    GamePage page;
    int status;
    // None for pages that answer without a game result; the status alone then decides whether the
    // request failed.
    std::optional<GameResult> result;
    bool failed;
    bool refused;
  };
  // A status of 200 is not enough to count as success: damaged, malformed, oversized and faulted
  // requests are failures too. Answers that are normal in play, such as no backup or a used
  // coupon, are not, and a coupon try held back has a counter of its own.
  const Case cases[] = {
      {"a save", GamePage::Save, 200, GameResult::Ok, false, false},
      {"a load with nothing saved yet", GamePage::Load, 200, GameResult::NoBackup, false, false},
      {"a damaged envelope", GamePage::Save, 200, GameResult::DamagedData, true, false},
      {"a malformed request", GamePage::Load, 200, GameResult::BadRequest, true, false},
      {"a body too large", GamePage::Save, 200, GameResult::TooLarge, true, false},
      {"a database fault", GamePage::PushRegist, 200, GameResult::ServerFault, true, false},
      {"a used coupon", GamePage::Coupon, 200, GameResult::CouponUsed, false, false},
      {"a coupon try held back", GamePage::Coupon, 200, GameResult::CouponTooManyTries, false, true},
      {"an unknown page", GamePage::Other, 404, std::nullopt, true, false},
      {"the promo list", GamePage::Promo, 200, std::nullopt, false, false},
      {"the promo list failing", GamePage::Promo, 500, std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    // Fresh metrics for each case, so one request gives counts of 0 or 1.
    ServerMetrics metrics(kStart);
    metrics.record(c.page, c.status, c.result, at(milliseconds(1)), at(milliseconds(2)));
    const auto totals = metrics.totals();
    EXPECT_EQ(totals.page(c.page).requests(), 1u) << c.name;
    EXPECT_EQ(totals.page(c.page).failed, c.failed ? 1u : 0u) << c.name;
    EXPECT_EQ(totals.failed(), c.failed ? 1u : 0u) << c.name;
    EXPECT_EQ(totals.couponTriesRefused, c.refused ? 1u : 0u) << c.name;
  }
}

// The exposition's samples by "name{labels}", and its families' TYPE lines by name.
struct Exposition {
  std::map<std::string, double> samples;
  std::map<std::string, std::string> types;
  // The map sorts by text, which puts le="+Inf" before le="0.0001", so the written order is kept
  // here for the check that buckets rise.
  std::vector<std::string> order;  // sample keys as they came
};

// Reads the text line by line: TYPE lines give a family's type, other comments and empty lines are
// passed over, and the rest are samples. A name or key met twice fails the test, as emplace then
// inserts nothing.
Exposition parse(const std::string& text) {
  Exposition parsed;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("# TYPE ", 0) == 0) {
      // 7 is the length of "# TYPE ": the name runs from there to the next space, and the type
      // follows the last one.
      const auto name = line.substr(7, line.find(' ', 7) - 7);
      EXPECT_TRUE(parsed.types.emplace(name, line.substr(line.rfind(' ') + 1)).second) << "twice: " << name;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    // The value follows the last space, so a space inside a label would not break the key.
    const auto space = line.rfind(' ');
    const std::string key = line.substr(0, space);
    EXPECT_TRUE(parsed.samples.emplace(key, std::stod(line.substr(space + 1))).second) << "twice: " << key;
    parsed.order.push_back(key);
  }
  return parsed;
}

TEST(MetricsPrometheusText, HistogramBucketsAreCumulativeWithSumAndCount) {
  ServerMetrics metrics(kStart);
  const Clock::time_point end = at(milliseconds(10));
  // Five saves: 50 us, twice 300 us, 2 s and 20 s. Each le counts all requests up to its bound, so
  // 0.0001 has 1, 0.0005 has 3, 2.5 has 4 and only +Inf has all 5. The sum is 0.00005 + 0.0006 +
  // 22 = 22.00065.
  answer(metrics, GamePage::Save, 1, end, std::chrono::microseconds(50));
  answer(metrics, GamePage::Save, 2, end, std::chrono::microseconds(300));
  answer(metrics, GamePage::Save, 1, end, std::chrono::seconds(2));
  answer(metrics, GamePage::Save, 1, end, std::chrono::seconds(20));
  // Filled in by hand, so this form of prometheusText needs no database.
  HealthFigures health;
  health.storage.sqliteLogBytes = 4096;
  health.storage.sqliteLastCheckpoint = 1'800'000'000;
  const std::string text = prometheusText(metrics.totals(), health);
  const Exposition parsed = parse(text);

  EXPECT_EQ(parsed.types.at("stovanel_request_duration_seconds"), "histogram");
  const std::string save = "stovanel_request_duration_seconds_bucket{page=\"save\",le=";
  const std::pair<const char*, double> buckets[] = {
      {"\"0.0001\"}", 1}, {"\"0.00025\"}", 1}, {"\"0.0005\"}", 3}, {"\"1\"}", 3},
      {"\"2.5\"}", 4},    {"\"10\"}", 4},     {"\"+Inf\"}", 5},
  };
  for (const auto& [le, count] : buckets) EXPECT_EQ(parsed.samples.at(save + le), count) << le;
  EXPECT_EQ(parsed.samples.at("stovanel_request_duration_seconds_count{page=\"save\"}"), 5);
  EXPECT_NEAR(parsed.samples.at("stovanel_request_duration_seconds_sum{page=\"save\"}"), 22.00065, 1e-9);
  EXPECT_EQ(parsed.samples.at("stovanel_requests_total{page=\"save\"}"), 5);
  EXPECT_EQ(parsed.samples.at("stovanel_request_duration_seconds_bucket{page=\"load\",le=\"+Inf\"}"), 0)
      << "every page is shown, answered or not";

  // Within each page the buckets rise with le and never fall.
  double last = 0;
  std::string page;
  for (const auto& key : parsed.order) {
    if (key.rfind("stovanel_request_duration_seconds_bucket", 0) != 0) continue;
    // Everything before the le label names the page. When it changes, a new histogram begins and
    // the comparison starts again from 0.
    const std::string thisPage = key.substr(0, key.find(",le="));
    if (thisPage != page) last = 0;
    EXPECT_GE(parsed.samples.at(key), last) << key;
    last = parsed.samples.at(key);
    page = thisPage;
  }

  for (const auto& [name, type] : parsed.types) {
    EXPECT_EQ(name.rfind("stovanel_", 0), 0u) << name;
    // Holds both ways: a counter must end in _total, and nothing else may.
    EXPECT_EQ(type == "counter", name.ends_with("_total")) << name << " is a " << type;
  }
  EXPECT_EQ(parsed.samples.at("stovanel_sqlite_wal_bytes"), 4096);
  EXPECT_EQ(parsed.samples.at("stovanel_sqlite_last_checkpoint_timestamp_seconds"), 1'800'000'000);
  // A figure left empty has no TYPE line at all, rather than a sample of 0.
  EXPECT_FALSE(parsed.types.contains("stovanel_postgres_connections")) << "not on SQLite";
  EXPECT_EQ(text.back(), '\n');
}

TEST(MetricsHealthFigures, TheHealthPageAndTheExpositionShowTheSameFigures) {
  ServerMetrics metrics(kStart);
  // With two whole seconds in the window, 30 saves give 15 a second. The damaged load counts as a
  // load too, so 91 / 2 = 45.5.
  answer(metrics, GamePage::Save, 30, at(milliseconds(500)), std::chrono::microseconds(800));
  answer(metrics, GamePage::Load, 90, at(milliseconds(1500)), std::chrono::microseconds(800));
  metrics.record(GamePage::Load, 200, GameResult::DamagedData, at(milliseconds(1600)), at(milliseconds(1601)));
  metrics.record(GamePage::Coupon, 200, GameResult::CouponTooManyTries, at(milliseconds(1700)),
                 at(milliseconds(1701)));
  StorageFigures storage;
  storage.postgresConnections = 7;
  const auto totals = metrics.totals();
  const HealthFigures health = healthOf(totals, metrics.recent(at(milliseconds(2500))), storage);
  EXPECT_DOUBLE_EQ(health.savesPerSecond, 15);
  EXPECT_DOUBLE_EQ(health.loadsPerSecond, 45.5);
  // All the requests took 0.8 or 1 ms and share the bucket from 0.5 to 1 ms, so the median is
  // placed between those bounds and need not be 0.8.
  EXPECT_GT(health.latencyP50Ms, 0.5);
  EXPECT_LE(health.latencyP50Ms, 1.0);
  EXPECT_EQ(health.failedRequests, 1u);
  EXPECT_EQ(health.couponTriesRefused, 1u);

  const Exposition parsed = parse(prometheusText(totals, health));
  EXPECT_DOUBLE_EQ(parsed.samples.at("stovanel_saves_per_second"), health.savesPerSecond);
  EXPECT_DOUBLE_EQ(parsed.samples.at("stovanel_loads_per_second"), health.loadsPerSecond);
  // The exposition gives seconds and the health page milliseconds.
  EXPECT_DOUBLE_EQ(parsed.samples.at("stovanel_latency_p50_seconds") * 1e3, health.latencyP50Ms);
  EXPECT_DOUBLE_EQ(parsed.samples.at("stovanel_latency_p99_seconds") * 1e3, health.latencyP99Ms);
  EXPECT_EQ(parsed.samples.at("stovanel_failed_requests_total{page=\"load\"}"), 1);
  EXPECT_EQ(parsed.samples.at("stovanel_coupon_tries_refused_total"), 1);
  EXPECT_EQ(parsed.samples.at("stovanel_postgres_connections"), 7);
  EXPECT_FALSE(parsed.types.contains("stovanel_sqlite_wal_bytes"));

  std::map<std::string, std::string> shown;
  for (const auto& figure : shownFigures(health)) shown[figure.name] = figure.text;
  // The latency texts are copied from shown, so only the other five are pinned to exact text.
  const std::map<std::string, std::string> expected = {
      {"saves_per_second", "15.0"},     {"loads_per_second", "45.5"},
      {"latency_p50_ms", shown["latency_p50_ms"]}, {"latency_p99_ms", shown["latency_p99_ms"]},
      {"failed_requests", "1"},         {"coupon_tries_refused", "1"},
      {"postgres_connections", "7"},
  };
  EXPECT_EQ(shown, expected);
}

TEST(MetricsHealthFigures, TheLastCheckpointReadsAsATime) {
  HealthFigures health;
  // An empty log is a figure with the value 0 and is shown, unlike a figure that is not set.
  health.storage.sqliteLogBytes = 0;
  // 0 stands for no checkpoint so far and must not be printed as the start of Unix time; other
  // values are Unix seconds shown in UTC.
  for (const auto& [at, text] : {std::pair<std::int64_t, const char*>{0, "never"},
                                 {1'798'070'400, "2026-12-24 00:00:00 UTC"}}) {
    health.storage.sqliteLastCheckpoint = at;
    std::map<std::string, std::string> shown;
    for (const auto& figure : shownFigures(health)) shown[figure.name] = figure.text;
    EXPECT_EQ(shown["sqlite_last_checkpoint"], text);
    EXPECT_EQ(shown["sqlite_log_bytes"], "0");
    EXPECT_FALSE(shown.contains("postgres_connections"));
  }
}

}  // namespace
