#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/metrics/ServerMetrics.h"
#include "server/metrics/StorageFigures.h"

class Database;

// The console's health page: the last minute's rates and latency, the failures and
// refused coupon tries since start, and the database's own figures (SQLite's or
// PostgreSQL's; the other's are none). /metrics gives the same figures.
struct HealthFigures {
  double savesPerSecond = 0;
  double loadsPerSecond = 0;
  double latencyP50Ms = 0;
  double latencyP99Ms = 0;
  std::uint64_t failedRequests = 0;
  std::uint64_t couponTriesRefused = 0;
  StorageFigures storage;
};

HealthFigures healthOf(const ServerMetrics::Totals& totals, const ServerMetrics::Recent& recent,
                       const StorageFigures& storage);
HealthFigures gatherHealth(const ServerMetrics& metrics, Database& database,
                           ServerMetrics::Clock::time_point now = ServerMetrics::Clock::now());

// One figure as the page shows it: its name (the page's data-figure), what it is called
// there, and its text.
struct ShownFigure {
  std::string name;
  std::string label;
  std::string text;
};
// The figures there are, in the page's order, as text: rates to a tenth, milliseconds to
// a hundredth, the last checkpoint as a UTC time or "never".
std::vector<ShownFigure> shownFigures(const HealthFigures& figures);
