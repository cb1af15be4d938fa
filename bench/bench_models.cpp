// Reading every world's modelled objects from their glTF files, as the game does when it
// first shows them: all worlds together must take under 200 ms in a release build.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "platform/Mesh.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace {
constexpr int kWorlds = 15;

void BM_LoadAllWorldModels(benchmark::State& state) {
  Preferences::open(":memory:");
  Engine engine;
  std::vector<const MeshFilter*> modelled;
  for (int w = 0; w < kWorlds; ++w) {
    if (const SceneObject* world = Resources::load(fmt::format("Worlds/World_{:02d}", w))) {
      std::vector<MeshFilter*> filters;
      world->getComponentsInChildren<MeshFilter>(filters, true);
      for (const MeshFilter* f : filters) {
        if (f->shape == "model") modelled.push_back(f);
      }
    }
  }
  SceneObject* holder = Scene::create("BenchModels");
  for (auto _ : state) {
    // Fresh filters, and the meshes let go of after each round, so every round reads the files.
    std::vector<std::shared_ptr<const MeshData>> meshes;
    for (const MeshFilter* f : modelled) {
      auto* copy = Scene::create("model", holder)->addComponent<MeshFilter>();
      copy->shape = f->shape;
      copy->model = f->model;
      copy->node = f->node;
      meshes.push_back(copy->sharedMesh());
      Scene::destroy(copy->gameObject());
    }
    benchmark::DoNotOptimize(meshes.data());
    meshes.clear();
    engine.step(1.0f / 60.0f);
  }
  state.counters["objects"] = static_cast<double>(modelled.size());
  Preferences::close();
}
}  // namespace

BENCHMARK(BM_LoadAllWorldModels)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
