#pragma once
#include "play/PlayPart.h"

// The play scene's controller: its loop and state machine. The other concerns of play
// are parts beside it on the same object (state, diorama, shell, attack, gold, fever,
// completion, sub weapons, level-up, upgrades, the interstitial between purchases, time
// attack, auto attack, gold-up mode, the pause menu and the sign-in it offers); the loop
// drives them in the game's order.
class SceneGame : public PlayPart<SceneGame> {
 public:
  static constexpr const char* kTypeName = "SceneGame";
  static thread_local SceneGame* pInstance;
  static SceneGame* getInstance() { return pInstance; }

  // A part of the controller, for the pieces of the scene outside it (blocks, coins,
  // sub weapons) and for tests.
  template <typename Part>
  Part& get() const {
    return part<Part>();
  }

  void fields(FieldVisitor& v) override;
  // Named calls: the pause menu's quit button.
  void registerMethods() override;
  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

  // The object in play is complete: a time-attack win, the show of a real object, or the
  // next gold object.
  void objectComplete(bool blnRealObject);
  // Back to the stage scene (the pause menu's quit, also the world-completion exit).
  void cmd_Pause_Quit();

  // Seconds still to wait before the first object is built.
  float waiting() const { return mf_GameStateWaiting; }

 private:
  void ensureParts();
  void applyDeveloperFlags();
  void hideDeveloperButtons();
  void showRunningBuffs();
  void spinObject();
  void updateReady(float dt);
  void updateNormal();

  float mf_GameStateWaiting = 0.5f;
  SceneObject* mp_UpgradeBuff = nullptr;
  SceneObject* mp_GoldBuff = nullptr;
};
