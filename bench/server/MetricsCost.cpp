// What counting one game request costs the worker that answered it, alone and with many
// workers recording at once (the game port runs dozens), beside the tenth of a
// millisecond and more that the answer itself takes; and what one /metrics text costs.
#include <benchmark/benchmark.h>

#include <chrono>

#include "server/metrics/HealthFigures.h"
#include "server/metrics/PrometheusText.h"
#include "server/metrics/ServerMetrics.h"

namespace {

ServerMetrics& shared() {
  static ServerMetrics metrics;
  return metrics;
}

void recordOneRequest(benchmark::State& state) {
  ServerMetrics& metrics = shared();
  const auto page = state.thread_index() % 2 == 0 ? GamePage::Save : GamePage::Load;
  for (auto _ : state) {
    const auto started = ServerMetrics::Clock::now();
    metrics.record(page, 200, GameResult::Ok, started, ServerMetrics::Clock::now());
  }
}
BENCHMARK(recordOneRequest)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();

void exposition(benchmark::State& state) {
  ServerMetrics metrics;
  const auto now = ServerMetrics::Clock::now();
  for (int i = 0; i < 100'000; ++i) metrics.record(GamePage::Save, 200, GameResult::Ok, now, now);
  for (auto _ : state) {
    const auto totals = metrics.totals();
    benchmark::DoNotOptimize(prometheusText(totals, healthOf(totals, metrics.recent(now), {})));
  }
}
BENCHMARK(exposition);

}  // namespace

BENCHMARK_MAIN();
