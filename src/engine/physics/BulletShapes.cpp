/*
 * Turns a collider's description and world scale into a Bullet shape. Boxes, spheres and hulls
 * have the scale worked into their measures, while a triangle mesh keeps an unscaled tree under a
 * scaling wrapper. That lets a rescaled collider take over the tree of its previous shape when the
 * mesh is the same.
 */
#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Bullet's default margin of 0.04 swallows small blocks: keep it a tenth of the box.
btScalar marginFor(const btVector3& halfExtents) {
  // A smallest half extent of 0.2 gives 0.02; 1.0 would give 0.1 and is held at 0.04.
  const btScalar smallest = std::min({halfExtents.x(), halfExtents.y(), halfExtents.z()});
  return std::clamp(smallest * btScalar(0.1), btScalar(0.001), btScalar(0.04));
}

glm::vec3 absolute(const glm::vec3& v) { return glm::vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

// The same numbers to the bit, so the tree built on them would come out the same.
bool sameBits(const std::vector<btScalar>& a, const std::vector<btScalar>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(btScalar)) == 0;
}
}  // namespace

BuiltShape::BuiltShape(const ColliderShape& d, const glm::vec3& rawScale, const BuiltShape* before) {
  // Signs are dropped, so a mirrored scale gives the same shape as the plain one.
  const glm::vec3 scale = absolute(rawScale);
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half = toBullet(absolute(d.size) * scale * 0.5f).absolute();
      // A flat box still gets some thickness: a half extent of 0 becomes 0.0001.
      const btVector3 safe(std::max(half.x(), btScalar(1e-4)), std::max(half.y(), btScalar(1e-4)),
                           std::max(half.z(), btScalar(1e-4)));
      auto box = std::make_unique<btBoxShape>(safe);
      box->setMargin(marginFor(safe));
      mp_Shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // Spheres stay round: the largest axis of the scale wins.
      const float s = std::max({scale.x, scale.y, scale.z});
      mp_Shape = std::make_unique<btSphereShape>(std::max(std::fabs(d.radius) * s, 1e-4f));
      break;
    }
    case ColliderShape::Kind::Convex: {
      auto hull = std::make_unique<btConvexHullShape>();
      for (const glm::vec3& v : d.vertices) {
        // False puts off the bounds update, which recalcLocalAabb then does once for all points.
        hull->addPoint(toBullet(v * scale), false);
      }
      hull->recalcLocalAabb();
      mp_Shape = std::move(hull);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      // Leftover indices are cut off: 7 indices give 2 triangles and use 6.
      const size_t triangleCount = d.triangles.size() / 3;
      bool valid = triangleCount > 0 && !d.vertices.empty();
      for (std::uint32_t index : d.triangles) {
        // Bullet would read past the vertices on an index out of range, so one bad index rejects
        // the mesh.
        valid = valid && index < d.vertices.size();
      }
      if (!valid) {
        // A mesh without usable triangles collides with nothing rather than crashing.
        mp_Shape = std::make_unique<btEmptyShape>();
        break;
      }
      auto mesh = std::make_shared<Mesh>();
      mesh->vertices.reserve(d.vertices.size() * 3);
      for (const glm::vec3& v : d.vertices) {
        mesh->vertices.insert(mesh->vertices.end(), {v.x, v.y, v.z});
      }
      mesh->indices.assign(d.triangles.begin(), d.triangles.begin() + static_cast<long>(triangleCount * 3));
      if (before != nullptr && before->mp_Mesh != nullptr && sameBits(before->mp_Mesh->vertices, mesh->vertices) &&
          before->mp_Mesh->indices == mesh->indices) {
        // Both shapes now share the mesh, so its tree lives until the last of them goes.
        mp_Mesh = before->mp_Mesh;
      } else {
        // Bullet keeps pointers into these vectors rather than copies, so they must not change or
        // be freed while the tree is in use.
        mesh->data = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangleCount), mesh->indices.data(), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(d.vertices.size()), mesh->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        mesh->bvh = std::make_unique<btBvhTriangleMeshShape>(mesh->data.get(), true);
        mp_Mesh = std::move(mesh);
      }
      mp_Shape = std::make_unique<btScaledBvhTriangleMeshShape>(mp_Mesh->bvh.get(), toBullet(scale));
      mbln_Concave = true;
      break;
    }
  }
}
