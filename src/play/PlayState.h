#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Scene.h"
#include "play/PauseReasons.h"

class WorldItem;

enum class GAMESTATE : std::int32_t { READY = 0, NORMAL = 1, NEWOBJECT = 2, TIMEATTACK_RESULT = 3 };

// What the parts of the play controller share: the state of the loop, the world in play,
// the scene's cameras and holders, and the one set of reasons play is paused.
class PlayState : public BehaviourOf<PlayState> {
 public:
  static constexpr const char* kTypeName = "PlayState";

  void fields(FieldVisitor& v) override;
  void start() override;
  void onDestroy() override;

  GAMESTATE gameState() const { return mn_GameState; }
  void setGameState(GAMESTATE state) { mn_GameState = state; }
  WorldItem* world() const { return mp_WorldItem; }
  void setWorld(WorldItem* world) { mp_WorldItem = world; }
  // A time-attack challenge is running.
  bool isTimeAttack() const { return mbln_TimeAttackMode; }
  void setTimeAttack(bool running) { mbln_TimeAttackMode = running; }

  // Pause: play holds while any reason is set.
  void pause(PauseReason reason) { m_Pause.add(reason); }
  void resume(PauseReason reason) { m_Pause.remove(reason); }
  bool isPause() const { return m_Pause.any(); }
  bool isPausedBy(PauseReason reason) const { return m_Pause.has(reason); }
  // The loading panel is up: timed modes wait for the network, play itself goes on.
  bool isLoading() const { return mp_PauseUI != nullptr && mp_PauseUI->activeSelf(); }

  SceneObject* mainCamera() const { return mp_MainCamera; }
  SceneObject* uiCamera() const { return mp_UICamera; }
  // The spinning holder of the object's shell of blocks.
  SceneObject* objectHolder() const { return mp_ObjectPosition; }
  // The interface's parent of coins and damage numbers.
  SceneObject* effectLayer() const { return mUI_Effect; }
  // Plays one of the screen's flashes at an interface point.
  void flash(int effect, const glm::vec3& at) const;

  // A world point as the play camera sees it, moved onto the interface at depth 0.
  glm::vec3 worldToUIPoint(const glm::vec3& world) const;
  // The point `distance` along the play camera's ray through an interface marker.
  glm::vec3 alongRayThroughUI(const SceneObject* marker, float distance) const;
  // Puts a coin or damage number at an interface point, on its parent's plane, at scale 1.
  static void placeOnUI(SceneObject* object, const glm::vec3& point);

 private:
  void followPopupsAndPanels();

  GAMESTATE mn_GameState = GAMESTATE::READY;
  WorldItem* mp_WorldItem = nullptr;
  bool mbln_TimeAttackMode = false;
  PauseReasons m_Pause;
  SceneObject* mp_PauseUI = nullptr;
  SceneObject* mp_MainCamera = nullptr;
  SceneObject* mp_UICamera = nullptr;
  SceneObject* mp_ObjectPosition = nullptr;
  SceneObject* mUI_Effect = nullptr;
  SceneObject* mp_TouchFX = nullptr;
};
