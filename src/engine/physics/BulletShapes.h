#pragma once
#include <btBulletCollisionCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/Physics.h"

inline btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 fromBullet(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat fromBullet(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(toBullet(rotation), toBullet(position));
}

// A Bullet shape built from a collider's description at a given world scale, with the
// mesh data it points into.
class BuiltShape {
 public:
  // A triangle mesh's tree is built on the unscaled mesh: given the shape the collider
  // had before (at another scale), the same mesh keeps the tree already built for it.
  BuiltShape(const ColliderShape& description, const glm::vec3& scale, const BuiltShape* before = nullptr);
  BuiltShape(const BuiltShape&) = delete;
  BuiltShape& operator=(const BuiltShape&) = delete;

  btCollisionShape* shape() const { return mp_Shape.get(); }
  // Triangle meshes are never merged with other colliders into one compound.
  bool isConcave() const { return mbln_Concave; }

 private:
  struct Mesh {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> data;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
  };
  std::shared_ptr<const Mesh> mp_Mesh;
  std::unique_ptr<btCollisionShape> mp_Shape;
  bool mbln_Concave = false;
};
