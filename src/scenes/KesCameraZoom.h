#pragma once
#include "platform/Scene.h"

// Two-finger pinch zoom of the camera on its object (the mouse wheel on the desktop),
// within the limits its scene sets.
class KesCameraZoom : public BehaviourOf<KesCameraZoom> {
 public:
  static constexpr const char* kTypeName = "KesCameraZoom";

  float perspectiveZoomSpeed = 0.5f;
  float orthoZoomSpeed = 0.001f;
  float mf_OrthoZoomMin = 0.0f;
  float mf_OrthoZoomMax = 0.0f;

  void fields(FieldVisitor& v) override;
  void update() override;

  // The orthographic size after fingers closed by `pinch` pixels (negative: opened).
  float zoomedSize(float size, float pinch) const;
  // The field of view after the same pinch, within 0.1 to 179.9 degrees.
  float zoomedFieldOfView(float fieldOfView, float pinch) const;

 private:
  void zoom(float pinch);
};
