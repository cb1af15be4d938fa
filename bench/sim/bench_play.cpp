// Play-scene speed: simulated seconds per wall second of the tapper and the spender on
// worlds 0, 3, 8 and 14 at ten taps a second, the split of a frame between the physics
// step and the game logic, and a frame with a shell of 3,000 (and 6,000) blocks and 50
// throws in flight against plain Bullet stepping the same.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include "PlainBulletFrame.h"
#include "PlaySession.h"
#include "SimRuns.h"
#include "SpenderBot.h"
#include "core/GameData.h"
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
// What the benchmarks ask of the play controller, all in one place.
namespace play {
// Builds a new shell of blocks of the given size around the object and makes every block
// unbreakable, so that it stays whole however long the run.
void buildWholeShell(PlaySession& session, float blockRadius) {
  SceneGame* game = session.game();
  game->get<PlayShell>().selectObject(blockRadius);
  std::vector<Block*> blocks;
  game->get<PlayState>().objectHolder()->getComponentsInChildren<Block>(blocks);
  for (Block* b : blocks) {
    b->mn_HP = 1 << 30;
  }
}
int blockCount(PlaySession& session) { return session.game()->get<PlayShell>().blockMax(); }
// The object whose kinematic body holds the shell and spins it.
const SceneObject* shellHolder(PlaySession& session) { return session.game()->get<PlayState>().objectHolder(); }
void throwKnife(PlaySession& session) { session.game()->get<PlayAttack>().attack(); }
}  // namespace play

PlaySession::Options smallestBlocks() {
  PlaySession::Options o;
  o.world = 0;
  o.seed = 7;
  o.tapsPerSecond = 10.0;
  o.smallestBlocks = true;
  return o;
}

// A session on world 0's smallest blocks with no tapping bot and a whole shell of about
// `blocks` blocks around its object. The count a block size gives hangs on the object's
// size, so the size is found from the shells built: each next one's blocks are scaled by
// the root of how far the count was off, until it is within 2 %.
std::unique_ptr<PlaySession> sessionWithWholeShell(int blocks) {
  PlaySession::Options o = smallestBlocks();
  o.tapsPerSecond = 0.0;
  auto session = std::make_unique<PlaySession>(o);
  for (int i = 0; i < 40; ++i) {
    session->frame();
  }
  float radius = 0.113f * std::sqrt(3870.0f / static_cast<float>(blocks));
  for (int tries = 0; tries < 5; ++tries) {
    play::buildWholeShell(*session, radius);
    const float built = static_cast<float>(play::blockCount(*session));
    if (std::abs(built - static_cast<float>(blocks)) <= 0.02f * static_cast<float>(blocks)) {
      break;
    }
    radius *= std::sqrt(built / static_cast<float>(blocks));
  }
  return session;
}

bool isThrow(const SceneObject* root) {
  const auto* body = root->getComponent<Rigidbody>();
  return root->activeSelf() && root->getComponent<Weapon>() != nullptr && body != nullptr && !body->isKinematic &&
         !root->isDestroyed();
}

int throwsInFlight() {
  int n = 0;
  for (const SceneObject* root : Scene::roots()) {
    n += isThrow(root);
  }
  return n;
}

std::vector<ObjectHandle> throwsNow() {
  std::vector<ObjectHandle> throws;
  for (SceneObject* root : Scene::roots()) {
    if (isThrow(root)) {
      throws.push_back(root->handle());
    }
  }
  return throws;
}

long endedOf(const std::vector<ObjectHandle>& throws) {
  long ended = 0;
  for (const ObjectHandle& h : throws) {
    ended += h.get() == nullptr || h.get()->isDestroyed() || !h.get()->activeSelf();
  }
  return ended;
}

// Throws `count` knives, as many taps do.
void throwKnives(PlaySession& session, int count) {
  for (int i = 0; i < count; ++i) {
    play::throwKnife(session);
  }
}

// A throw the game has just made, before its first step pushes it.
PlainBulletFrame::Throw recordThrow(SceneObject* knife) {
  auto* body = knife->getComponent<Rigidbody>();
  const auto* box = knife->getComponent<BoxCollider>();
  PlainBulletFrame::Throw t;
  t.position = knife->position();
  t.rotation = knife->rotation();
  t.scale = knife->lossyScale();
  t.boxSize = box != nullptr ? box->size : glm::vec3(0.0f);
  t.layer = knife->layer();
  t.mass = body->mass;
  t.drag = body->drag;
  t.angularDrag = body->angularDrag;
  t.force = body->pending().force;
  t.torque = body->pending().torque;
  return t;
}

// The shell built, 50 throws in the air and the game's frames run until the flow of
// throws is steady; the throws the game made on the way are recorded.
std::vector<PlainBulletFrame::Throw> warmUp(PlaySession& session, int inFlight) {
  std::vector<PlainBulletFrame::Throw> made;
  for (int i = 0; i < 120; ++i) {
    throwKnives(session, inFlight - throwsInFlight());
    for (SceneObject* root : Scene::roots()) {
      if (isThrow(root) && root->getComponent<Rigidbody>()->pending().force != glm::vec3(0.0f)) {
        made.push_back(recordThrow(root));
      }
    }
    session.frame();
  }
  return made;
}

// Where a benchmark's games keep their saves: in memory when the machine has it, as the
// scaling benchmark does, so the disk's syncs are not taken for the simulator's speed.
std::filesystem::path benchDataRoot() {
  const std::filesystem::path shm = "/dev/shm";
  return (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) / "stovanel-bench-play";
}

// One bot's game as `stovanel-sim --bot tapper|spender --world W --taps-per-second 10
// --seed 1` plays it from a fresh save in a fresh data folder: the spender twelve
// simulated minutes, buying as it goes so that the later, larger objects are played too;
// the tapper eight, as it leaves the world-complete message open (and play stopped) once
// it has collected world 3's objects, at about nine minutes. Each iteration is a whole
// new game; the time is that of its frames and the bot's looks, not of loading the scene.
// A game whose gold total stops rising for a simulated minute is not being played (a
// popup left open, a pause) and fails the benchmark.
void BM_SimulatedSecondsPerWallSecond(benchmark::State& state) {
  constexpr long kFramesAMinute = 60 * 60;
  const bool spending = state.range(0) == 1;
  const long minutes = spending ? 12 : 8;
  PlaySession::Options options;
  options.world = static_cast<int>(state.range(1));
  options.seed = 1;
  options.tapsPerSecond = 10.0;
  const std::filesystem::path root = benchDataRoot();
  double simulated = 0.0;
  double wall = 0.0;
  PlaySession::Totals totals;
  for (auto _ : state) {
    options.dataFolder = SimRuns::freshFolder(root, options.seed);
    PlaySession session(options);
    if (!session.ok()) {
      state.SkipWithError("the world cannot be played");
      break;
    }
    SpenderBot spender;
    std::int64_t goldTotal = GameData::getInstance()->getGoldTotal();
    bool stalled = false;
    const auto started = std::chrono::steady_clock::now();
    for (long minute = 0; minute < minutes && !stalled; ++minute) {
      for (long i = 0; i < kFramesAMinute; ++i) {
        session.frame();
        if (spending && session.game() != nullptr) {
          spender.act(*session.game());
        }
      }
      const std::int64_t now = GameData::getInstance()->getGoldTotal();
      stalled = now <= goldTotal;
      goldTotal = now;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(seconds);
    wall += seconds;
    simulated += session.simulatedSeconds();
    totals = session.totals();
    if (stalled) {
      state.SkipWithError("the gold total stopped rising: the game is not being played");
      break;
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  state.SetLabel(spending ? "spender" : "tapper");
  state.counters["sim_per_wall"] = simulated / wall;
  state.counters["physics_ms"] = totals.physicsSeconds * 1000.0 / static_cast<double>(totals.frames);
  state.counters["logic_ms"] = (totals.frameSeconds - totals.physicsSeconds) * 1000.0 / static_cast<double>(totals.frames);
  state.counters["bots_ms"] = (wall / static_cast<double>(state.iterations()) - totals.frameSeconds) * 1000.0 /
                              static_cast<double>(totals.frames);
  state.counters["blocks_broken"] = static_cast<double>(totals.blocksBroken);
  state.counters["objects_completed"] = static_cast<double>(totals.objectsCompleted);
}
BENCHMARK(BM_SimulatedSecondsPerWallSecond)
    ->ArgNames({"spender", "world"})
    ->ArgsProduct({{0, 1}, {0, 3, 8, 14}})
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

// The frames measured at each shell size, so the larger can be set against the smaller.
struct FrameCost {
  double gameMs = 0.0;
  double bulletMs = 0.0;
};
std::map<int, FrameCost> g_FrameCosts;

// The heaviest frame the game makes: a shell of about 3,000 (or 6,000) blocks around the
// object and 50 throws in the air, topped up every frame as throws end, against the same
// bodies stepped by plain Bullet. Each side's time is its whole frame with the throws it
// makes in it: the game's knives thrown and its engine stepped; plain Bullet's knives
// launched and the world stepped. Counting the throws in the air is the benchmark's, not
// the game's, and is left out. The two run frame about frame, so the machine's load falls
// on both alike.
void BM_FrameWithBlocksAnd50Throws(benchmark::State& state) {
  constexpr int kInFlight = 50;
  const int nominal = static_cast<int>(state.range(0));
  const auto owned = sessionWithWholeShell(nominal);
  PlaySession& session = *owned;
  PlainBulletFrame plain(play::shellHolder(session), warmUp(session, kInFlight), kInFlight,
                         session.engine().service<PhysicsWorld>().fixedStep());
  const long launchedBefore = plain.launched();
  const long enteredBefore = plain.blocksEntered();
  using Clock = std::chrono::steady_clock;
  double game = 0.0;
  double bullet = 0.0;
  long throwsSeen = 0;
  long thrown = 0;
  long ended = 0;
  for (auto _ : state) {
    const int toThrow = kInFlight - throwsInFlight();
    thrown += toThrow;
    const auto throwing = Clock::now();
    throwKnives(session, toThrow);
    const auto thrownAt = Clock::now();
    const std::vector<ObjectHandle> inAir = throwsNow();
    throwsSeen += static_cast<long>(inAir.size());
    const auto started = Clock::now();
    session.engine().step(1.0f / 60.0f);
    const auto stepped = Clock::now();
    const SceneObject* holder = play::shellHolder(session);
    plain.frame(holder->position(), holder->rotation(), session.engine().service<PhysicsWorld>().lastStats().subSteps);
    const auto done = Clock::now();
    ended += endedOf(inAir);
    const double gameSeconds = std::chrono::duration<double>((thrownAt - throwing) + (stepped - started)).count();
    game += gameSeconds;
    bullet += std::chrono::duration<double>(done - stepped).count();
    state.SetIterationTime(gameSeconds);
  }
  const double frames = static_cast<double>(state.iterations());
  const FrameCost cost{game * 1000.0 / frames, bullet * 1000.0 / frames};
  g_FrameCosts[nominal] = cost;
  state.counters["blocks"] = play::blockCount(session);
  state.counters["bullet_blocks"] = plain.blocks();
  state.counters["throws_in_flight"] = static_cast<double>(throwsSeen) / frames;
  // Throws end as fast on both sides: the game's own throws (its fever and sub weapons)
  // add to the taps' in the air, and plain Bullet launches again whatever ended.
  state.counters["tapped_per_frame"] = static_cast<double>(thrown) / frames;
  state.counters["ended_per_frame"] = static_cast<double>(ended) / frames;
  state.counters["bullet_ended_per_frame"] = static_cast<double>(plain.launched() - launchedBefore) / frames;
  state.counters["bullet_blocks_entered_per_frame"] =
      static_cast<double>(plain.blocksEntered() - enteredBefore) / frames;
  state.counters["game_ms"] = cost.gameMs;
  state.counters["bullet_ms"] = cost.bulletMs;
  state.counters["game_over_bullet"] = cost.gameMs / cost.bulletMs;
  if (auto half = g_FrameCosts.find(nominal / 2); half != g_FrameCosts.end()) {
    // Growth with the blocks: twice the blocks should cost at most twice the frame.
    state.counters["game_growth_from_half"] = cost.gameMs / half->second.gameMs;
    state.counters["bullet_growth_from_half"] = cost.bulletMs / half->second.bulletMs;
  }
}
BENCHMARK(BM_FrameWithBlocksAnd50Throws)->Arg(3000)->Arg(6000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

// The same frame at about 3,000 blocks and 50 throws in the air, split: the physics step
// (syncing, Bullet's steps and the trigger callbacks it delivers) against everything else
// the frame does, the knives' throwing included.
void BM_FrameSplit3000BlocksAnd50Throws(benchmark::State& state) {
  constexpr int kInFlight = 50;
  const auto owned = sessionWithWholeShell(3000);
  PlaySession& session = *owned;
  warmUp(session, kInFlight);
  double physics = 0.0;
  double total = 0.0;
  for (auto _ : state) {
    const int toThrow = kInFlight - throwsInFlight();
    const auto started = std::chrono::steady_clock::now();
    throwKnives(session, toThrow);
    session.engine().step(1.0f / 60.0f);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto& s = session.engine().service<PhysicsWorld>().lastStats();
    physics += s.syncSeconds + s.simulateSeconds + s.triggerSeconds;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["blocks"] = play::blockCount(session);
  state.counters["physics_ms"] = physics * 1000.0 / frames;
  state.counters["logic_ms"] = (total - physics) * 1000.0 / frames;
  state.counters["logic_under_physics"] = (total - physics) < physics ? 1.0 : 0.0;
}
BENCHMARK(BM_FrameSplit3000BlocksAnd50Throws)->Unit(benchmark::kMillisecond)->Iterations(600);
}  // namespace

BENCHMARK_MAIN();
