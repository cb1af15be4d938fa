// The renderer's work per frame for the play scene with 500 and 5,000 blocks, on the world
// whose first object (the one a new game plays) is the heaviest model: the draw calls (a
// count, the same on every machine) must stay under 40, and the CPU time of a frame must
// grow no faster than the number of blocks. Runs offscreen on Mesa.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include <fmt/format.h>
#include <stovanel/BuildSettings.h>

#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "OffscreenGame.h"
#include "desktop/PngFile.h"
#include "desktop/render/Renderer.h"
#include "engine/Engine.h"
#include "platform/Input.h"
#include "platform/Mesh.h"
#include "platform/PreferenceStore.h"
#include "../tests/render/RenderScenes.h"

// Mesa's llvmpipe leaks a little when it unloads; a sanitizer build must not fail on it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct Measured {
  double microsecondsPerFrame = 0.0;
  double drawCalls = 0.0;
};
std::map<int, Measured>& measured() {
  static std::map<int, Measured> results;
  return results;
}

// The world whose first object has the most triangles.
WorldItem* heaviestWorld() {
  WorldManager* worlds = WorldManager::getInstance();
  WorldItem* heaviest = worlds->getItem(0);
  std::size_t most = 0;
  for (int w = 0; w < worlds->getCount(); ++w) {
    WorldItem* item = worlds->getItem(w);
    const SceneObject* t = WorldManager::getTemplate(item->mstr_WorldImage);
    const SceneObject* objects = t != nullptr ? t->find("objects") : nullptr;
    if (objects == nullptr || objects->childCount() == 0) continue;
    const auto* filter = objects->child(0)->getComponentInChildren<MeshFilter>(true);
    const std::size_t triangles = filter != nullptr ? filter->sharedMesh()->indices.size() / 3 : 0;
    if (triangles > most) {
      most = triangles;
      heaviest = item;
    }
  }
  return heaviest;
}

void BM_RenderPlayScene(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  OffscreenGame game(kWidth, kHeight);
  Engine& engine = *game.engine;
  // The catalogues a title scene would have made, and the heaviest world chosen.
  SceneObject* catalogues = Scene::create("Catalogues");
  catalogues->addComponent<WorldManager>();
  catalogues->addComponent<WeaponManager>();
  catalogues->addComponent<UpgradeManager>();
  GameData::getInstance()->worldMap().setWorkWorldItem(heaviestWorld());
  if (!game.window || !engine.loadScene("SceneGame")) {
    state.SkipWithError("no GL context or no play scene");
    return;
  }
  std::vector<const SceneObject*> kinds;
  for (int kind = 0; kind < 13; ++kind) {
    if (const SceneObject* t = Resources::load(fmt::format("Blocks/Block_{:02}", kind))) {
      kinds.push_back(t);
    }
  }
  SceneObject* holder = Scene::find("Play/ObjectPosition");
  if (kinds.empty() || holder == nullptr) {
    state.SkipWithError("the play scene's block templates or object holder are missing");
    return;
  }
  // Let the first object land, then give it a shell of the wanted number of blocks.
  engine.run(120);
  for (int i = 0; i < holder->childCount(); ++i) {
    if (holder->child(i)->name() == "block") {
      Scene::destroy(holder->child(i));
    }
  }
  RenderScenes::buildShell(holder, kinds, blocks, 2.0f);
  engine.step(1.0f / 60.0f);
  Renderer renderer(engine, BuildSettings::FontFile);
  renderer.render({kWidth, kHeight});
  glFinish();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    renderer.render({kWidth, kHeight});
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(took);
    seconds += took;
    // The GPU's share (llvmpipe's threads) is not the renderer's CPU work: wait for
    // it outside the measured time.
    glFinish();
  }
  // STOVANEL_RENDER_OUT=DIR keeps the frame to look at.
  if (const char* dir = std::getenv("STOVANEL_RENDER_OUT")) {
    PngFile::write(std::filesystem::path(dir) / fmt::format("bench-{}.png", blocks), renderer.readAll());
  }
  const RenderStats& stats = renderer.stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = stats.instances;
  state.counters["blocks"] = blocks;
  measured()[blocks] = {seconds * 1e6 / static_cast<double>(state.iterations()), static_cast<double>(stats.drawCalls)};
}
}  // namespace

BENCHMARK(BM_RenderPlayScene)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto& r = measured();
  if (r.count(500) == 0 || r.count(5000) == 0) {
    return 0;  // a filter left one out: nothing to compare
  }
  const double growth = r.at(5000).microsecondsPerFrame / r.at(500).microsecondsPerFrame;
  const bool fewCalls = r.at(500).drawCalls < 40 && r.at(5000).drawCalls < 40;
  const bool linear = growth <= 10.0;
  std::printf("draw calls: %.0f (500 blocks), %.0f (5,000 blocks): %s\n", r.at(500).drawCalls, r.at(5000).drawCalls,
              fewCalls ? "under 40" : "TOO MANY");
  std::printf("frame time grew x%.2f for x10 blocks: %s\n", growth, linear ? "no faster than the blocks" : "TOO FAST");
  return fewCalls && linear ? 0 : 1;
}
