// Value cells against plain fields: get, set and add must cost the same whatever the
// value and allocate nothing. Each cell row reports its allocations per operation; the
// plain rows beside them are the times to set the cells' against.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "core/SecureValue.h"

namespace {
// Covers the whole process, the benchmark library included, and is never reset, so a reader takes
// the difference of two loads.
std::atomic<long> g_Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
template <typename Cell, typename T>
void cellWork(benchmark::State& state, T start, T step) {
  Cell cell;
  cell.set(start);
  // Read after the cell is built and first set, so only allocations from the loop onward count.
  const long before = g_Allocations.load();
  for (auto _ : state) {
    cell.add(step);
    T v = cell.get();
    benchmark::DoNotOptimize(v);
    cell.set(v);
  }
  // One operation is a whole round of add, get and set.
  state.counters["allocations_per_op"] =
      benchmark::Counter(static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations()));
}

template <typename T>
void plainWork(benchmark::State& state, T start, T step) {
  T field = start;
  for (auto _ : state) {
    // Makes the compiler assume the field may have changed, so it cannot fold the additions into
    // one.
    benchmark::DoNotOptimize(field);
    field = static_cast<T>(field + step);
    T v = field;
    benchmark::DoNotOptimize(v);
    field = v;
  }
}

void BM_PlainLong(benchmark::State& s) { plainWork<std::int64_t>(s, 0, 1); }
void BM_SVLongSmall(benchmark::State& s) { cellWork<SVLong, std::int64_t>(s, 0, 1); }
// Steps of 7 use up the 1,000,000 of headroom, so the 142,858th add passes INT64_MAX.
void BM_SVLongHuge(benchmark::State& s) { cellWork<SVLong, std::int64_t>(s, INT64_MAX - 1000000, 7); }
// The very first add passes INT32_MAX.
void BM_SVIntWrapping(benchmark::State& s) { cellWork<SVInt, std::int32_t>(s, INT32_MAX, 1); }
void BM_PlainFloat(benchmark::State& s) { plainWork<float>(s, 0.0f, 0.016f); }
void BM_SVFloat(benchmark::State& s) { cellWork<SVFloat, float>(s, 0.0f, 0.016f); }
// Floats near 3.0e38 lie about 2.0e31 apart, so in float arithmetic a step of 1.0e30 rounds away
// and the sum never reaches infinity.
void BM_SVFloatHuge(benchmark::State& s) { cellWork<SVFloat, float>(s, 3.0e38f, 1.0e30f); }
void BM_SVDouble(benchmark::State& s) { cellWork<SVDouble, double>(s, 0.0, 0.016); }
}  // namespace

BENCHMARK(BM_PlainLong);
BENCHMARK(BM_SVLongSmall);
BENCHMARK(BM_SVLongHuge);
BENCHMARK(BM_SVIntWrapping);
BENCHMARK(BM_PlainFloat);
BENCHMARK(BM_SVFloat);
BENCHMARK(BM_SVFloatHuge);
BENCHMARK(BM_SVDouble);
BENCHMARK_MAIN();
