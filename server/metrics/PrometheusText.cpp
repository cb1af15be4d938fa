/*
 * Writes the metrics as Prometheus text. The counters and the histogram come from the totals since
 * start, and the gauges come from the health figures. Exposition gathers the text: a family's
 * header goes in first, its samples follow directly, and take() ends the work. The overload that
 * takes the metrics and the database makes the readings itself and hands them to the other one.
 */
#include "server/metrics/PrometheusText.h"

#include <iterator>

#include <fmt/format.h>

namespace {

// The pages in the order their samples are written. The assertion below catches a page added to
// the count but not here; it does not notice one listed twice.
constexpr std::array kPages = {GamePage::Save,   GamePage::Load,  GamePage::PushRegist, GamePage::PushUnregist,
                               GamePage::Coupon, GamePage::Promo, GamePage::Other};
static_assert(kPages.size() == kGamePageCount);

// Call family once per metric name and then its samples, because the format wants one header per
// name with its samples grouped beneath it.
class Exposition {
 public:
  void family(const char* name, const char* type, const char* help) {
    fmt::format_to(std::back_inserter(text_), "# HELP {} {}\n# TYPE {} {}\n", name, help, name, type);
  }
  // Labels arrive already formatted and are written without escaping, so callers must pass valid
  // label text. With labels page="save" and value 3, the line reads name{page="save"} 3; the
  // doubled braces in the format string are literal ones.
  template <typename Value>
  void sample(std::string_view name, std::string_view labels, Value value) {
    if (labels.empty()) {
      fmt::format_to(std::back_inserter(text_), "{} {}\n", name, value);
    } else {
      fmt::format_to(std::back_inserter(text_), "{}{{{}}} {}\n", name, labels, value);
    }
  }
  // Moves the text out, so it is the last call on the object.
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

std::string pageLabel(GamePage page) { return fmt::format("page=\"{}\"", gamePageName(page)); }

// Prometheus buckets are cumulative while the stored counts are per bucket, hence the running sum.
// Counts of 3, 2 and 1 in the first three buckets are written as 3, 5 and 6.
void histogram(Exposition& out, const ServerMetrics::Totals& totals) {
  constexpr const char* kName = "stovanel_request_duration_seconds";
  out.family(kName, "histogram", "Time taken to answer a game-port request, by page.");
  for (const GamePage page : kPages) {
    const auto& shown = totals.page(page);
    const std::string label = pageLabel(page);
    std::uint64_t cumulative = 0;
    for (std::size_t bucket = 0; bucket < kLatencyBoundsNs.size(); ++bucket) {
      cumulative += shown.latency[bucket];
      out.sample(fmt::format("{}_bucket", kName), fmt::format("{},le=\"{}\"", label, latencyBoundSeconds(bucket)),
                 cumulative);
    }
    // The last stored bucket has no bound of its own and goes out as +Inf. The same sum serves as
    // _count, so the two agree as the format requires.
    cumulative += shown.latency.back();
    out.sample(fmt::format("{}_bucket", kName), label + ",le=\"+Inf\"", cumulative);
    out.sample(fmt::format("{}_sum", kName), label, shown.latencySeconds);
    out.sample(fmt::format("{}_count", kName), label, cumulative);
  }
}

// With no value even the header is left out, so a figure the database lacks does not appear as 0.
template <typename Value>
void gauge(Exposition& out, const char* name, const char* help, const std::optional<Value>& value) {
  if (!value) return;
  out.family(name, "gauge", help);
  out.sample(name, "", *value);
}

}  // namespace

std::string prometheusText(const ServerMetrics::Totals& totals, const HealthFigures& health) {
  Exposition out;
  out.family("stovanel_requests_total", "counter", "Requests answered on the game port since start, by page.");
  for (const GamePage page : kPages) out.sample("stovanel_requests_total", pageLabel(page), totals.page(page).requests());
  out.family("stovanel_failed_requests_total", "counter",
             "Game-port requests that could not be served (an HTTP error, or a game answer reporting a "
             "bad request, damaged or oversized data or a server fault), by page.");
  for (const GamePage page : kPages) {
    out.sample("stovanel_failed_requests_total", pageLabel(page), totals.page(page).failed);
  }
  histogram(out, totals);
  out.family("stovanel_coupon_tries_refused_total", "counter",
             "Coupon tries refused because the player or address sent too many wrong codes.");
  out.sample("stovanel_coupon_tries_refused_total", "", totals.couponTriesRefused);
  gauge(out, "stovanel_saves_per_second", "Saves answered per second over the last minute.",
        std::optional(health.savesPerSecond));
  gauge(out, "stovanel_loads_per_second", "Loads answered per second over the last minute.",
        std::optional(health.loadsPerSecond));
  // The health figures hold milliseconds, but the metric is named in seconds.
  gauge(out, "stovanel_latency_p50_seconds", "Median game-port latency over the last minute.",
        std::optional(health.latencyP50Ms / 1e3));
  gauge(out, "stovanel_latency_p99_seconds", "99th percentile of game-port latency over the last minute.",
        std::optional(health.latencyP99Ms / 1e3));
  gauge(out, "stovanel_sqlite_wal_bytes", "Size of the SQLite write-ahead log.", health.storage.sqliteLogBytes);
  gauge(out, "stovanel_sqlite_last_checkpoint_timestamp_seconds",
        "Unix time of the last write-ahead log checkpoint; 0 while there was none.", health.storage.sqliteLastCheckpoint);
  gauge(out, "stovanel_postgres_connections", "Connections open to the PostgreSQL database.",
        health.storage.postgresConnections);
  return out.take();
}

std::string prometheusText(const ServerMetrics& metrics, Database& database) {
  // One copy of the totals feeds both healthOf and the text; gatherHealth would read the counters
  // a second time.
  const auto totals = metrics.totals();
  const auto health = healthOf(totals, metrics.recent(ServerMetrics::Clock::now()), readStorageFigures(database));
  return prometheusText(totals, health);
}
