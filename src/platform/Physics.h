#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bounds.h"
#include "platform/Camera.h"
#include "platform/Scene.h"

class Rigidbody;

// How addForce/addTorque act. Force: a force applied for one physics step (the change
// of velocity is force / mass × step). Impulse: an instant change of momentum.
enum class ForceMode { Force, Impulse };

// A body driven by the physics world. Colliders on its object and on its children
// (down to the next body) make up its shape.
class Rigidbody : public BehaviourOf<Rigidbody> {
 public:
  static constexpr const char* kTypeName = "Rigidbody";

  float mass = 1.0f;
  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;
  // Moved by its transform, not by forces; pushes dynamic bodies, never pushed.
  bool isKinematic = false;

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& value);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const glm::vec3& value);

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  // Engine side: forces waiting for the next physics step and the body's velocities.
  struct Pending {
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
    glm::vec3 impulse{0.0f};
    glm::vec3 angularImpulse{0.0f};
    std::optional<glm::vec3> velocity;
    std::optional<glm::vec3> angularVelocity;
  };
  Pending& pending() { return m_Pending; }
  void setSimulatedVelocity(const glm::vec3& linear, const glm::vec3& angular) {
    m_Velocity = linear;
    m_AngularVelocity = angular;
  }

 private:
  Pending m_Pending;
  glm::vec3 m_Velocity{0.0f};
  glm::vec3 m_AngularVelocity{0.0f};
};

// The shape of a collider as the physics world builds it, in the collider object's
// own (unscaled) space; the object's world scale is applied on top.
struct ColliderShape {
  enum class Kind { Box, Sphere, Convex, Mesh };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};                  // box
  float radius = 0.5f;                   // sphere
  std::vector<glm::vec3> vertices;       // convex and mesh
  std::vector<std::uint32_t> triangles;  // mesh: three indices a triangle
};

// A collision shape on a scene object. A trigger reports overlaps (onTriggerEnter on
// the first step of an overlap, onTriggerStay on every later one, to the behaviours of
// both objects) and stops nothing.
class Collider : public Behaviour {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};

  virtual ColliderShape shape() const = 0;
  // The world-space box around the collider (empty at the object's position while the
  // collider is off).
  Bounds bounds() const;
  // The body this collider belongs to: on its object or the nearest parent; none for a
  // static collider.
  Rigidbody* attachedRigidbody() const;

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  // Engine side: the number the physics world knows this collider by (0: not in it).
  std::uint64_t physicsId() const { return mn_PhysicsId; }
  void setPhysicsId(std::uint64_t id) { mn_PhysicsId = id; }

 protected:
  Collider() = default;
  Collider(const Collider& other) : Behaviour(other), isTrigger(other.isTrigger), center(other.center) {}

 private:
  std::uint64_t mn_PhysicsId = 0;
};

template <typename T>
class ColliderOf : public Collider {
 public:
  std::unique_ptr<Behaviour> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
  const char* typeName() const override { return T::kTypeName; }
};

class BoxCollider : public ColliderOf<BoxCollider> {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  glm::vec3 size{1.0f};
  ColliderShape shape() const override;
  void fields(FieldVisitor& v) override;
};

class SphereCollider : public ColliderOf<SphereCollider> {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  float radius = 0.5f;
  ColliderShape shape() const override;
  void fields(FieldVisitor& v) override;
};

// A collider from a mesh: its convex hull when `convex`, else the triangles themselves
// (static or kinematic use only; a dynamic body needs a convex shape). Without
// vertices of its own it takes the mesh of the object's MeshFilter.
class MeshCollider : public ColliderOf<MeshCollider> {
 public:
  static constexpr const char* kTypeName = "MeshCollider";
  bool convex = false;
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> triangles;

  // Replaces the mesh; takes effect at the next physics step.
  void setMesh(std::vector<glm::vec3> meshVertices, std::vector<std::uint32_t> meshTriangles);
  ColliderShape shape() const override;
  void fields(FieldVisitor& v) override;
};

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

namespace Physics {
inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
// The mask of the named layers.
std::uint32_t layerMask(const std::vector<std::string>& layerNames);
// The nearest collider the ray meets within `maxDistance` on the layers of the mask
// (triggers included).
std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask = kAllLayers);
// The collision matrix: whether colliders on the two layers meet (every pair does
// until told otherwise). Triggers follow it too.
void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool getIgnoreLayerCollision(int layerA, int layerB);
glm::vec3 gravity();
void setGravity(const glm::vec3& value);
}  // namespace Physics

// Layer settings laid out with a scene: each entry "LAYER_A/LAYER_B" stops those two
// layers meeting.
class PhysicsLayerSettings : public BehaviourOf<PhysicsLayerSettings> {
 public:
  static constexpr const char* kTypeName = "PhysicsLayerSettings";
  std::vector<std::string> ignore;
  void fields(FieldVisitor& v) override;
  void awake() override;
};
