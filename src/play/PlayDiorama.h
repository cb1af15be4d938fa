#pragma once
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "play/PlayPart.h"

// The world's diorama in the play scene: its instance kept out of sight until a show, its
// camera, and the objects still to collect in the order they will be played.
class PlayDiorama : public PlayPart<PlayDiorama> {
 public:
  static constexpr const char* kTypeName = "PlayDiorama";

  // One object of the diorama to play next: its slot there and its child number.
  struct NextObject {
    SceneObject* slot = nullptr;
    int index = -1;
  };

  // Makes the chosen world's diorama and shuffles its uncollected objects into play order.
  void loadResources();
  bool hasObjectsLeft() const { return !mlst_Objects.empty(); }
  // Takes the next object of the play order; none when the world is complete.
  NextObject takeNextObject();
  const std::vector<int>& playOrder() const { return mlst_ObjectIndices; }
  // Every object was collected before this visit began.
  bool wasCompleteAtLoad() const { return mbln_CompleteAtLoad; }

  SceneObject* worldObject() const { return mp_WorldObject; }
  SceneObject* worldCamera() const { return mp_WorldCamera; }
  glm::vec3 worldCameraOrigin() const { return mvec_WorldCameraOrigin; }
  float worldCameraSize() const { return mf_WorldCameraSize; }

 private:
  void findCamera();
  void listUncollected();
  void shufflePlayOrder();

  SceneObject* mp_WorldObject = nullptr;
  SceneObject* mp_WorldCamera = nullptr;
  glm::vec3 mvec_WorldCameraOrigin{0.0f};
  float mf_WorldCameraSize = 0.0f;
  std::vector<SceneObject*> mlst_Objects;
  std::vector<int> mlst_ObjectIndices;
  bool mbln_CompleteAtLoad = false;
};
