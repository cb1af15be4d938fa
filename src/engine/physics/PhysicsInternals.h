#pragma once
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/physics/BulletShapes.h"
#include "engine/physics/PhysicsWorld.h"

// The Bullet objects of one world.
struct PhysicsWorld::Bullet {
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;
};

// One collider in the world.
struct PhysicsWorld::Member {
  Collider* collider = nullptr;
  std::uint64_t id = 0;
  ObjectHandle object;
  Part* part = nullptr;
  int childIndex = -1;
  int layer = 0;
  std::unique_ptr<BuiltShape> shape;
  // Pose relative to the body last given to Bullet.
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{0.0f};
  bool noted = false;  // its object changed: its pose in the body is measured again
};

// One Bullet object: the colliders of a body on one layer, solid or trigger.
struct PhysicsWorld::Part {
  Body* body = nullptr;
  bool trigger = false;
  int layer = 0;
  bool concave = false;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> object;
  std::vector<Member*> children;  // by compound child index
  bool inWorld = false;
  bool boundsDirty = false;
};

// A rigid body or the static colliders of one object.
struct PhysicsWorld::Body {
  Rigidbody* rigidbody = nullptr;  // none: static
  ObjectHandle handle;
  SceneObject* object = nullptr;
  // Parts by (trigger, layer, concave); concave meshes get one part each, numbered in
  // the order they were made (0 for the others).
  std::map<std::tuple<bool, int, std::uint64_t>, std::unique_ptr<Part>> parts;
  Part* dynamicPart = nullptr;  // the solid part a dynamic body is simulated by
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{0.0f};  // of its object in the world
  long syncedAt = -1;     // the sync that last measured all its colliders
  bool placed = false;
  bool kinematic = true;
  float mass = 0.0f;

  bool dynamic() const { return rigidbody != nullptr && !rigidbody->isKinematic; }
  bool moving() const { return rigidbody != nullptr; }
};

namespace PhysicsInternals {
inline PhysicsWorld::Part* partOf(const btCollisionObject* object) {
  return static_cast<PhysicsWorld::Part*>(object->getUserPointer());
}
}  // namespace PhysicsInternals
