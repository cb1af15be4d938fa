// Every scene's whole frame (the game's step, the drawing and the software renderer's
// finish) on this machine, against the game's frame rate; and a cold start of the real
// `stovanel` to the title's first drawn frame, which should take under a second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <stovanel/BuildSettings.h>

#include "../tests/e2e/GameProcess.h"
#include "../tests/support/Catalogues.h"
#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "OffscreenGame.h"
#include "ScratchFolder.h"
#include "desktop/render/Renderer.h"
#include "engine/Engine.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"

// Mesa's llvmpipe leaks a little when it unloads; a sanitizer build must not fail on it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
const char* const kScenes[] = {"SceneLobby", "SceneWorld", "SceneStage", "SceneGame"};

void BM_SceneFrame(benchmark::State& state) {
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  OffscreenGame game(kWidth, kHeight);
  Engine& engine = *game.engine;
  // The catalogues the title makes, every hint seen, the first world chosen.
  Catalogues::make().seeEveryHint();
  GameData::getInstance()->worldMap().setWorkWorldItem(WorldManager::getInstance()->getItem(0));
  if (!game.window || !engine.loadScene(scene)) {
    state.SkipWithError("no GL context or no such scene");
    return;
  }
  Renderer renderer(engine, BuildSettings::FontFile);
  const float dt = 1.0f / static_cast<float>(Device::targetFrameRate());
  for (int i = 0; i < 90; ++i) {
    engine.step(dt);
    renderer.render({kWidth, kHeight});
  }
  glFinish();
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    engine.step(dt);
    renderer.render({kWidth, kHeight});
    glFinish();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["target_fps"] = Device::targetFrameRate();
  state.counters["draw_calls"] = renderer.stats().drawCalls;
}

void BM_ColdStartToTheTitlesFirstFrame(benchmark::State& state) {
  const ScratchFolder scratch("stovanel-bench-start");
  const std::filesystem::path& folder = scratch.path();
  if (folder.empty()) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path script = folder / "first-frame.txt";
  std::ofstream(script) << "shot first\n";
  for (auto _ : state) {
    std::filesystem::remove_all(folder / "save");
    const auto begin = std::chrono::steady_clock::now();
    GameProcess game({"--data", (folder / "save").string(), "--window", "720x1280", "--input-script",
                      script.string(), "--shots", folder.string()});
    if (!game.waitForLog("script: shot first", std::chrono::seconds(60))) {
      state.SkipWithError("the title never drew its first frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
}
}  // namespace

BENCHMARK(BM_SceneFrame)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartToTheTitlesFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
