#pragma once
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Scene.h"

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

// A camera of the scene. It looks along its object's forward (+z) axis; screen points
// are pixels from the bottom left, with z the distance in front of the camera.
class Camera : public BehaviourOf<Camera> {
 public:
  static constexpr const char* kTypeName = "Camera";

  bool orthographic = false;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // drawing order: lower first
  std::vector<std::string> cullingMask;  // layer names drawn; empty: every layer
  bool clearColor = true;  // clears colour and depth (else depth only)
  glm::vec4 backgroundColor{0.1f, 0.1f, 0.15f, 1.0f};

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  bool drawsLayer(int layer) const;
  float aspect() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  Ray screenPointToRay(const glm::vec3& screen) const;
  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;

  // The enabled cameras of the scene in drawing order.
  static std::vector<Camera*> allCameras();
};
