/*
 * Turns server metrics and storage figures into the health page's numbers and then into display
 * text. Rates and latency come from the recent window, while failures and refused coupon tries
 * come from the totals since start. gatherHealth takes the readings and healthOf combines them
 * without reading anything itself.
 */
#include "server/metrics/HealthFigures.h"

#include <ctime>

#include <fmt/chrono.h>
#include <fmt/format.h>

HealthFigures healthOf(const ServerMetrics::Totals& totals, const ServerMetrics::Recent& recent,
                       const StorageFigures& storage) {
  HealthFigures figures;
  figures.savesPerSecond = recent.perSecond(GamePage::Save);
  figures.loadsPerSecond = recent.perSecond(GamePage::Load);
  // latencyQuantile answers in seconds, so 0.0025 becomes 2.5 here and "2.50" in shownFigures.
  figures.latencyP50Ms = latencyQuantile(recent.latency, 0.50) * 1e3;
  figures.latencyP99Ms = latencyQuantile(recent.latency, 0.99) * 1e3;
  figures.failedRequests = totals.failed();
  figures.couponTriesRefused = totals.couponTriesRefused;
  figures.storage = storage;
  return figures;
}

HealthFigures gatherHealth(const ServerMetrics& metrics, Database& database, ServerMetrics::Clock::time_point now) {
  return healthOf(metrics.totals(), metrics.recent(now), readStorageFigures(database));
}

std::vector<ShownFigure> shownFigures(const HealthFigures& figures) {
  std::vector<ShownFigure> shown = {
      {"saves_per_second", "Saves a second", fmt::format("{:.1f}", figures.savesPerSecond)},
      {"loads_per_second", "Loads a second", fmt::format("{:.1f}", figures.loadsPerSecond)},
      {"latency_p50_ms", "Latency p50 (ms)", fmt::format("{:.2f}", figures.latencyP50Ms)},
      {"latency_p99_ms", "Latency p99 (ms)", fmt::format("{:.2f}", figures.latencyP99Ms)},
      {"failed_requests", "Failed requests", std::to_string(figures.failedRequests)},
      {"coupon_tries_refused", "Coupon tries refused", std::to_string(figures.couponTriesRefused)},
  };
  // The test is for presence, not value: a log of 0 bytes still gets its row, and a database
  // without this figure gets none.
  if (figures.storage.sqliteLogBytes) {
    shown.push_back({"sqlite_log_bytes", "SQLite log (bytes)", std::to_string(*figures.storage.sqliteLogBytes)});
  }
  if (figures.storage.sqliteLastCheckpoint) {
    const std::int64_t at = *figures.storage.sqliteLastCheckpoint;
    shown.push_back({"sqlite_last_checkpoint", "Last checkpoint",
                     at == 0 ? "never" : fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", fmt::gmtime(static_cast<std::time_t>(at)))});
  }
  if (figures.storage.postgresConnections) {
    shown.push_back({"postgres_connections", "PostgreSQL connections", std::to_string(*figures.storage.postgresConnections)});
  }
  return shown;
}
