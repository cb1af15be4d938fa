// What a save costs, step by step, with every world, weapon level, upgrade and tutorial
// step of the shipped tables in the document: building the document, its Base64 and
// digest, and the durable write of the three entries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "ScratchFolder.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesText.h"
#include "core/SaveDigest.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"

namespace {

// One engine with the catalogues of the shipped tables, played to the end, saving into a
// folder of its own that goes with it. Each benchmark makes its own: the preference store
// lives on the thread, so a game kept to the program's exit would close a store the
// thread had already taken down.
struct FullGame {
  FullGame() {
    SceneObject* catalogues = Scene::create("Catalogues");
    catalogues->addComponent<UpgradeManager>();
    WorldManager* worlds = catalogues->addComponent<WorldManager>();
    WeaponManager* weapons = catalogues->addComponent<WeaponManager>();
    TutorialManager* tutorials = catalogues->addComponent<TutorialManager>();
    for (WorldItem& world : worlds->mlst_Worlds) {
      world.mbln_Open = true;
      world.mbln_SNSPosting = true;
      for (int i = world.mn_GoodsMax - 1; i >= 0; --i) {
        world.mlst_Completes.push_back(i);
      }
    }
    weapons->msv_WeaponLevel.set(static_cast<int>(weapons->mlst_Weapons.size()) - 1);
    for (UpgradeGroup& group : UpgradeManager::getInstance()->mlst_Upgrades) {
      group.setLevel(static_cast<int>(group.mlst_Items.size()) - 1);
    }
    for (TutorialItem& step : tutorials->mlst_Tutorials) {
      step.mbln_Complete = true;
    }
    GameData* game = GameData::getInstance();
    game->setGold(9'223'372'036'854'775'807LL);
    game->setGoldTotal(9'223'372'036'854'775'807LL);
    game->setPlayTime(987654.3f);
    opened = !folder.path().empty() && Preferences::openDataFolder(folder.path());
  }
  // The store closes before its folder goes.
  ~FullGame() { Preferences::close(); }
  FullGame(const FullGame&) = delete;
  FullGame& operator=(const FullGame&) = delete;

  ScratchFolder folder{"stovanel-bench-save"};
  Engine engine;
  bool opened = false;
};

void BM_SaveBuildDocument(benchmark::State& state) {
  FullGame game;
  std::string document;
  for (auto _ : state) {
    document = GameData::getInstance()->save_string();
    benchmark::DoNotOptimize(document);
  }
  state.counters["document_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_SaveBuildDocument);

void BM_SaveEncodeAndDigest(benchmark::State& state) {
  FullGame game;
  const std::string document = GameData::getInstance()->save_string();
  std::string encoded;
  for (auto _ : state) {
    encoded = KesText::Base64Encode(document);
    benchmark::DoNotOptimize(SaveDigest::make(encoded, 5));
  }
  state.counters["stored_bytes"] = static_cast<double>(encoded.size());
}
BENCHMARK(BM_SaveEncodeAndDigest);

void BM_SaveCommittedWrite(benchmark::State& state) {
  FullGame game;
  if (!game.opened) {
    state.SkipWithError("the preference store cannot be opened");
    return;
  }
  const std::string encoded = KesText::Base64Encode(GameData::getInstance()->save_string());
  // Two alternating key indices: SQLite skips rewriting a row whose bytes did not
  // change, and a real save always changes the digest.
  const std::string digests[2] = {SaveDigest::make(encoded, 4), SaveDigest::make(encoded, 5)};
  int turn = 0;
  for (auto _ : state) {
    Preferences::store()->commit({{"DATA", encoded},
                                  {"DATA_encryption_check", digests[turn]},
                                  {"DATA_used_key", std::int64_t{4 + turn}}});
    turn = 1 - turn;
  }
}
BENCHMARK(BM_SaveCommittedWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveWhole(benchmark::State& state) {
  FullGame game;
  if (!game.opened) {
    state.SkipWithError("the preference store cannot be opened");
    return;
  }
  for (auto _ : state) {
    GameData::getInstance()->save();
  }
}
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMicrosecond);

void BM_LoadWhole(benchmark::State& state) {
  FullGame game;
  if (!game.opened) {
    state.SkipWithError("the preference store cannot be opened");
    return;
  }
  GameData::getInstance()->save();
  for (auto _ : state) {
    benchmark::DoNotOptimize(GameData::getInstance()->load());
  }
}
BENCHMARK(BM_LoadWhole)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
