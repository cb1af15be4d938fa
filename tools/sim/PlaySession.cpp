#include "PlaySession.h"

#include <algorithm>
#include <chrono>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "engine/Engine.h"
#include "desktop/HouseAdvertService.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/AppLifecycle.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/PreferenceStore.h"
#include "play/PlayGoldUp.h"
#include "play/PlayState.h"
#include "play/PlayAttack.h"
#include "play/PlayTimeAttack.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"

#include <spdlog/spdlog.h>

namespace {
double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

PlaySession::PlaySession(const Options& options) : m_Options(options) {
  GameData::resetForNewGame();
  // Saves go where the game keeps them, in the given folder; without one, nowhere.
  if (options.dataFolder.empty()) {
    Preferences::open(":memory:");
  } else if (!Preferences::openDataFolder(options.dataFolder)) {
    spdlog::error("the data folder {} cannot be used", options.dataFolder.string());
    return;
  }
  std::vector<std::filesystem::path> roots;
  if (!options.tables.empty()) {
    roots = {options.tables, STOVANEL_ASSET_DIR, STOVANEL_BUILD_ASSET_DIR};
  }
  mp_Engine = std::make_unique<Engine>(EngineOptions{roots, options.seed});
  Device::setPlatform(RuntimePlatform::Android);
  // The desktop's stand-in for a phone's adverts, as the game plays them there.
  if (options.adverts) {
    Adverts::install(std::make_unique<HouseAdvertService>(options.rewardedSeconds));
  }
  InputFeed::setScreenSize(720, 1280);
  // The managers every scene brings, as the title scene has them: each catalogue the
  // save holds is there to load and to write.
  Scene::instantiate(Resources::load("Managers/Managers"));
  // An earlier run's save in the folder is played on, as the title scene loads it.
  GameData::getInstance()->load();
  // The bot reads no hints: a hint's popup would hold the play until someone closed it.
  GameData::getInstance()->flags().setTutorialEnable(false);
  if (options.smallestBlocks) {
    for (WorldItem& world : WorldManager::getInstance()->mlst_Worlds) {
      world.mf_BlockSizeMax = world.mf_BlockSizeMin;
    }
  }
  GameData* data = GameData::getInstance();
  mn_GoldTotalStart = data->getGoldTotal();
  mn_BlocksStart = data->getBlockBreak();
  mn_TouchesStart = data->getTouchCount();
  mn_ObjectsStart = data->getObjectCount();
  playWorld(options.world);
}

bool PlaySession::playWorld(int world) {
  mp_Game = nullptr;
  WorldManager* worlds = WorldManager::getInstance();
  WorldItem* item = worlds->getItem(world);
  if (item == nullptr) {
    return false;
  }
  m_Options.world = world;
  worlds->clearRewardRefresh();
  GameData* data = GameData::getInstance();
  data->worldMap().setWorkWorldItem(item);
  data->save();
  if (!mp_Engine->loadScene("SceneGame")) {
    return false;
  }
  mp_Game = SceneGame::getInstance();
  mn_HitsCounted = 0;
  return mp_Game != nullptr;
}

PlaySession::~PlaySession() {
  // The run ends as the game quits: what was played since the last timed save is kept.
  if (ok()) {
    AppLifecycle::notify(AppLifecycle::Event::WillQuit);
  }
  mp_Engine.reset();
  Preferences::close();
  GameData::resetForNewGame();
}

void PlaySession::tap() {
  const PlayState& state = mp_Game->get<PlayState>();
  const Camera* main = state.mainCamera() != nullptr ? state.mainCamera()->getComponent<Camera>() : nullptr;
  if (main == nullptr || state.objectHolder() == nullptr) {
    return;
  }
  const glm::vec3 at = main->worldToScreenPoint(state.objectHolder()->position());
  const int finger = mn_NextFinger++;
  InputFeed::touch(finger, TouchPhase::Began, {at.x, at.y});
  mlst_Released.push_back(finger);
  ++m_Totals.taps;
}

void PlaySession::frame() {
  if (!ok()) {
    return;
  }
  for (int finger : mlst_Released) {
    InputFeed::touch(finger, TouchPhase::Ended, {0.0f, 0.0f});
  }
  mlst_Released.clear();
  // Taps due by the end of this frame, counted from the start so none drift away.
  const auto due = static_cast<long>(static_cast<double>(m_Totals.frames + 1) * m_Options.tapsPerSecond / 60.0 + 1e-9);
  while (m_Totals.taps < due) {
    tap();
  }
  const double started = now();
  mp_Engine->step(1.0f / 60.0f);
  m_Totals.frameSeconds += now() - started;
  const auto& physics = mp_Engine->service<PhysicsWorld>().lastStats();
  m_Totals.physicsSeconds += physics.syncSeconds + physics.simulateSeconds + physics.triggerSeconds;
  ++m_Totals.frames;
  SceneGame* game = SceneGame::getInstance();
  if (game != mp_Game) {
    // The scene changed: what the last one counted (as read last frame) is kept.
    m_EarlierModes = modesOf(m_EarlierModes, m_SceneModes);
    m_SceneModes = {};
    mn_HitsCounted = 0;
  }
  mp_Game = game;
  if (mp_Game == nullptr) {
    return;
  }
  m_SceneModes = modesIn(*mp_Game);
  countThrowsAndHits();
}

namespace {
// Replaces `last` by `now`, sorted, and returns how many of `now` it lacked; `now` is
// left empty for the next frame.
long countNew(std::vector<const SceneObject*>& last, std::vector<const SceneObject*>& now) {
  std::sort(now.begin(), now.end());
  long fresh = 0;
  for (const SceneObject* o : now) {
    fresh += std::binary_search(last.begin(), last.end(), o) ? 0 : 1;
  }
  last.swap(now);
  now.clear();
  return fresh;
}
}  // namespace

void PlaySession::countThrowsAndHits() {
  for (SceneObject* root : Scene::roots()) {
    // Knives put away for the next throws wait switched off.
    if (!root->activeSelf() || root->getComponent<Weapon>() == nullptr) {
      continue;
    }
    if (const auto* body = root->getComponent<Rigidbody>(); body != nullptr && !body->isKinematic) {
      mlst_Seen.push_back(root);
    }
  }
  m_Totals.throws += countNew(mlst_Throws, mlst_Seen);
  // Close hits share one damage number: the play scene counts them one by one.
  const long shown = mp_Game->get<PlayAttack>().hitsShown();
  m_Totals.hits += shown - mn_HitsCounted;
  mn_HitsCounted = shown;
}

PlaySession::Totals PlaySession::modesIn(const SceneGame& game) {
  Totals t;
  const PlayTimeAttack& timeAttack = game.get<PlayTimeAttack>();
  t.timeAttackWon = timeAttack.challengesWon();
  t.timeAttackLost = timeAttack.challengesLost();
  t.timeAttackGold = timeAttack.goldPaid();
  t.bonusGold = timeAttack.bonusGoldPaid();
  t.goldUpModes = game.get<PlayGoldUp>().bought();
  return t;
}

PlaySession::Totals PlaySession::modesOf(Totals a, const Totals& b) {
  a.timeAttackWon += b.timeAttackWon;
  a.timeAttackLost += b.timeAttackLost;
  a.timeAttackGold += b.timeAttackGold;
  a.bonusGold += b.bonusGold;
  a.goldUpModes += b.goldUpModes;
  return a;
}

PlaySession::Totals PlaySession::totals() const {
  Totals t = m_Totals;
  const Totals modes = modesOf(m_EarlierModes, m_SceneModes);
  t.timeAttackWon = modes.timeAttackWon;
  t.timeAttackLost = modes.timeAttackLost;
  t.timeAttackGold = modes.timeAttackGold;
  t.bonusGold = modes.bonusGold;
  t.goldUpModes = modes.goldUpModes;
  const GameData* data = GameData::getInstance();
  t.blocksBroken = static_cast<long>(data->getBlockBreak() - mn_BlocksStart);
  t.goldEarned = data->getGoldTotal() - mn_GoldTotalStart;
  // Real collections only (as recorded and saved), not gold objects or time-attack wins.
  t.objectsCompleted = data->getObjectCount() - mn_ObjectsStart;
  return t;
}
