#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class Engine;
class SceneGame;
class SceneObject;

// A headless run of the play scene on one world, with the managers every scene brings,
// a bot that taps the object, and the game saved in its data folder when it ends.
// Used by stovanel-sim and the play benchmarks.
class PlaySession {
 public:
  struct Options {
    int world = 0;
    std::uint32_t seed = 1;
    double tapsPerSecond = 0.0;
    // Every object of every world played built at its smallest block size.
    bool smallestBlocks = false;
    // Where the run loads and saves the game, as the game does in the player's data
    // folder; empty: an in-memory store that keeps nothing.
    std::filesystem::path dataFolder;
    // The desktop's house adverts, its stand-in for a phone's advertising service;
    // without it no advert ever loads.
    bool adverts = true;
    // Seconds a rewarded advert runs before it pays; 0: the desktop's short stand-in.
    int rewardedSeconds = 0;
    // A folder whose Resources/Datas/ holds data tables played instead of the game's own
    // (a tuner's candidate); empty: the game's tables.
    std::filesystem::path tables;
  };
  struct Totals {
    long frames = 0;
    long taps = 0;
    long throws = 0;
    long hits = 0;
    long blocksBroken = 0;
    long objectsCompleted = 0;
    std::int64_t goldEarned = 0;
    // The play modes: challenges won and lost, the gold their pools paid, the gold the
    // bonus offers of lost series paid, and gold-up modes bought with an advert.
    int timeAttackWon = 0;
    int timeAttackLost = 0;
    std::int64_t timeAttackGold = 0;
    std::int64_t bonusGold = 0;
    int goldUpModes = 0;
    double physicsSeconds = 0.0;  // wall time of the physics step
    double frameSeconds = 0.0;    // wall time of whole frames
  };

  explicit PlaySession(const Options& options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // False when the world or the play scene could not be loaded.
  bool ok() const { return mp_Game != nullptr; }
  // Runs one frame of 1/60 s with the bot's taps.
  void frame();
  // Goes to another world as a player does through the world map and the stage: the
  // income of completed worlds is counted again, the game saved, and play starts anew.
  bool playWorld(int world);
  int world() const { return m_Options.world; }
  double simulatedSeconds() const { return static_cast<double>(m_Totals.frames) / 60.0; }
  Totals totals() const;
  SceneGame* game() const { return mp_Game; }
  Engine& engine() { return *mp_Engine; }

 private:
  void tap();
  void countThrowsAndHits();
  // The mode counts of a play scene, and two sets of them added.
  static Totals modesIn(const SceneGame& game);
  static Totals modesOf(Totals a, const Totals& b);

  Options m_Options;
  std::unique_ptr<Engine> mp_Engine;
  SceneGame* mp_Game = nullptr;
  Totals m_Totals;
  // The modes of the play scenes before the current one, and of the current one.
  Totals m_EarlierModes;
  Totals m_SceneModes;
  int mn_NextFinger = 1;
  std::int64_t mn_GoldTotalStart = 0;
  std::int64_t mn_BlocksStart = 0;
  int mn_ObjectsStart = 0;
  int mn_TouchesStart = 0;
  // Last frame's throws, sorted, and this frame's as they are found.
  std::vector<const SceneObject*> mlst_Throws;
  std::vector<const SceneObject*> mlst_Seen;
  long mn_HitsCounted = 0;  // of the scene's hits shown, those already in the totals
  std::vector<int> mlst_Released;  // fingers that lift on the next frame
};
