// The rigid body behaviour, the Physics:: calls and the layer settings of a scene.
#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Physics.h"

STOVANEL_REGISTER_BEHAVIOUR(Rigidbody)
STOVANEL_REGISTER_BEHAVIOUR(PhysicsLayerSettings)

namespace {
// Needs a current engine: the pointer is used without a check, so onEnable and the Physics:: calls
// must run while one is set.
PhysicsWorld& world() { return Engine::current()->service<PhysicsWorld>(); }
}  // namespace

void Rigidbody::fields(FieldVisitor& v) {
  v.field("mass", mass);
  v.field("drag", drag);
  v.field("angularDrag", angularDrag);
  v.field("useGravity", useGravity);
  v.field("isKinematic", isKinematic);
}

void Rigidbody::onEnable() { world().addBody(this); }

void Rigidbody::onDisable() {
  // Unlike onEnable, this does nothing when the engine or its physics world is absent, so a body
  // can be switched off after either has gone.
  if (Engine* engine = Engine::current()) {
    if (PhysicsWorld* w = engine->findService<PhysicsWorld>()) {
      w->removeBody(this);
    }
  }
}

// Forces add up until the world takes them: two calls with (0, 10, 0) leave (0, 20, 0) pending.
// Any mode other than Force counts as an impulse.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  (mode == ForceMode::Force ? m_Pending.force : m_Pending.impulse) += force;
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  (mode == ForceMode::Force ? m_Pending.torque : m_Pending.angularImpulse) += torque;
}

// A velocity that was set and is still pending wins over the stored one, so a caller reads back
// what it just set.
glm::vec3 Rigidbody::velocity() const { return m_Pending.velocity.value_or(m_Velocity); }

void Rigidbody::setVelocity(const glm::vec3& value) {
  // Stored twice: the pending value is the request to the world, and m_Velocity keeps the getter's
  // answer the same once that request is cleared.
  m_Pending.velocity = value;
  m_Velocity = value;
}

glm::vec3 Rigidbody::angularVelocity() const { return m_Pending.angularVelocity.value_or(m_AngularVelocity); }

void Rigidbody::setAngularVelocity(const glm::vec3& value) {
  m_Pending.angularVelocity = value;
  m_AngularVelocity = value;
}

namespace Physics {
std::uint32_t layerMask(const std::vector<std::string>& layerNames) {
  std::uint32_t mask = 0;
  for (const std::string& name : layerNames) {
    const int layer = Layers::nameToLayer(name);
    // Shifting by a negative amount or by 32 and more is undefined, so such layers are left out.
    // Layers 0 and 3 give 9; an empty list gives 0.
    if (layer >= 0 && layer < 32) {
      mask |= 1u << layer;
    }
  }
  return mask;
}

std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  return world().raycast(ray, maxDistance, layerMask);
}

void ignoreLayerCollision(int layerA, int layerB, bool ignore) { world().ignoreLayerCollision(layerA, layerB, ignore); }

bool getIgnoreLayerCollision(int layerA, int layerB) { return world().ignoresLayerCollision(layerA, layerB); }

glm::vec3 gravity() { return world().gravity(); }

void setGravity(const glm::vec3& value) { world().setGravity(value); }
}  // namespace Physics

void PhysicsLayerSettings::fields(FieldVisitor& v) { v.field("ignore", ignore); }

void PhysicsLayerSettings::awake() {
  for (const std::string& entry : ignore) {
    // Splits at the first slash and trims nothing: "a/b/c" pairs "a" with "b/c", and a space
    // beside the slash becomes part of the name.
    const auto slash = entry.find('/');
    if (slash == std::string::npos) {
      spdlog::warn("ERROR : layer pair without '/': {}", entry);
      // A malformed entry costs only itself; the pairs after it are still applied.
      continue;
    }
    Physics::ignoreLayerCollision(Layers::nameToLayer(entry.substr(0, slash)),
                                  Layers::nameToLayer(entry.substr(slash + 1)));
  }
}
