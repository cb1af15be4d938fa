// Play-scene speed: simulated seconds per wall second with the tapping bot, the split
// of a frame between the physics step and the game logic, and a frame with a shell of
// 3,000 blocks and 50 throws in flight.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "PlaySession.h"
#include "catalog/WorldManager.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Physics.h"
#include "play/Block.h"
#include "play/PlayAttack.h"
#include "play/PlayShell.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"

namespace {
PlaySession::Options smallestBlocks() {
  PlaySession::Options o;
  o.world = 0;
  o.seed = 7;
  o.tapsPerSecond = 10.0;
  o.smallestBlocks = true;
  return o;
}

// A session on world 0's smallest blocks with no tapping bot, its object's shell of about
// 3,000 blocks built and made unbreakable so that it stays whole however long the run.
std::unique_ptr<PlaySession> sessionWithWholeShell() {
  PlaySession::Options o = smallestBlocks();
  o.tapsPerSecond = 0.0;
  auto session = std::make_unique<PlaySession>(o);
  for (int i = 0; i < 40; ++i) {
    session->frame();
  }
  SceneGame* game = session->game();
  game->get<PlayShell>().cmd_Select_Object(0.113f);
  std::vector<Block*> blocks;
  game->get<PlayState>().objectHolder()->getComponentsInChildren<Block>(blocks);
  for (Block* b : blocks) {
    b->mn_HP = 1 << 30;
  }
  return session;
}

// Ten simulated seconds a run; reports how many run in one wall second, and the frame
// split averaged over the run.
void BM_SimulatedSecondsPerWallSecond(benchmark::State& state) {
  PlaySession session(smallestBlocks());
  double simulated = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 600; ++i) {
      session.frame();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    simulated += 10.0;
  }
  const PlaySession::Totals t = session.totals();
  state.counters["sim_per_wall"] = simulated / wall;
  state.counters["physics_ms"] = t.physicsSeconds * 1000.0 / static_cast<double>(t.frames);
  state.counters["logic_ms"] = (t.frameSeconds - t.physicsSeconds) * 1000.0 / static_cast<double>(t.frames);
  state.counters["blocks_broken"] = static_cast<double>(t.blocksBroken);
}
BENCHMARK(BM_SimulatedSecondsPerWallSecond)->Unit(benchmark::kMillisecond)->Iterations(6);

// The heaviest frame the game makes: about 3,000 blocks around the object and 50 throws
// in the air, topped up every frame as throws land.
void BM_FrameWith3000BlocksAnd50Throws(benchmark::State& state) {
  const auto owned = sessionWithWholeShell();
  PlaySession& session = *owned;
  SceneGame* game = session.game();
  auto inFlight = [] {
    int n = 0;
    for (SceneObject* root : Scene::roots()) {
      const auto* body = root->getComponent<Rigidbody>();
      n += root->getComponent<Weapon>() != nullptr && body != nullptr && !body->isKinematic && !root->isDestroyed();
    }
    return n;
  };
  auto topUp = [&] {
    for (int n = inFlight(); n < 50; ++n) {
      game->get<PlayAttack>().cmd_Attack();
    }
  };
  for (int i = 0; i < 120; ++i) {
    topUp();
    session.frame();
  }
  int throwsSeen = 0;
  for (auto _ : state) {
    state.PauseTiming();
    topUp();
    throwsSeen += inFlight();
    state.ResumeTiming();
    session.engine().step(1.0f / 60.0f);
  }
  const auto& stats = session.engine().service<PhysicsWorld>().lastStats();
  state.counters["blocks"] = static_cast<double>(game->get<PlayShell>().blockMax());
  state.counters["throws_in_flight"] = static_cast<double>(throwsSeen) / static_cast<double>(state.iterations());
  state.counters["colliders"] = stats.colliders;
  state.counters["bullet_objects"] = stats.bulletObjects;
}
BENCHMARK(BM_FrameWith3000BlocksAnd50Throws)->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frame split: physics step against everything else.
void BM_FrameSplit3000Blocks(benchmark::State& state) {
  const auto owned = sessionWithWholeShell();
  PlaySession& session = *owned;
  SceneGame* game = session.game();
  double physics = 0.0;
  double total = 0.0;
  for (auto _ : state) {
    for (int n = 0; n < 2; ++n) {
      game->get<PlayAttack>().cmd_Attack();
    }
    const auto started = std::chrono::steady_clock::now();
    session.engine().step(1.0f / 60.0f);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& s = session.engine().service<PhysicsWorld>().lastStats();
    physics += s.syncSeconds + s.simulateSeconds + s.triggerSeconds;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["physics_ms"] = physics * 1000.0 / frames;
  state.counters["logic_ms"] = (total - physics) * 1000.0 / frames;
  state.counters["logic_under_physics"] = (total - physics) < physics ? 1.0 : 0.0;
}
BENCHMARK(BM_FrameSplit3000Blocks)->Unit(benchmark::kMillisecond)->Iterations(600);
}  // namespace

BENCHMARK_MAIN();
