// One engine frame of the play scene with 500, 5,000 and 50,000 inert scene objects and
// 500 behaviours with per-frame work: the frame's cost must grow no faster than the
// object count, which `ns_per_object` shows (it should not rise with the count).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace {
// A behaviour with per-frame work of the size of the game's small behaviours.
class Ticker : public BehaviourOf<Ticker> {
 public:
  static constexpr const char* kTypeName = "BenchTicker";
  float angle = 0.0f;
  void update() override {
    angle += 1.0f;
    if (angle > 360.0f) angle -= 360.0f;
  }
};

void BM_PlaySceneFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int behaviours = static_cast<int>(state.range(1));
  Preferences::open(":memory:");
  Engine engine;
  engine.loadScene("SceneGame");
  SceneObject* holder = Scene::create("BenchObjects");
  for (int i = 0; i < objects; ++i) {
    SceneObject* o = Scene::create("inert", holder);
    if (i < behaviours) {
      o->addComponent<Ticker>();
    }
  }
  engine.step(1.0f / 60.0f);
  for (auto _ : state) {
    engine.step(1.0f / 60.0f);
  }
  state.counters["objects"] = objects;
  state.counters["behaviours"] = behaviours;
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  Preferences::close();
}
}  // namespace

BENCHMARK(BM_PlaySceneFrame)->Args({500, 500})->Args({5000, 500})->Args({50000, 500})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
