/*
 * Turns a collider's description into a Bullet shape with the world scale built in and its sign
 * dropped. The collider's center is not applied here, so the user of the shape has to place it.
 * Triangle meshes also keep their own copies of the vertices and indices, because Bullet only
 * points into them.
 */
#include "engine/physics/BulletShapes.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

namespace {
// Bullet's default margin of 0.04 swallows small blocks: keep it a tenth of the box.
btScalar marginFor(const btVector3& halfExtents) {
  // Half extents of 0.1, 0.5 and 0.5 give a margin of 0.01; for 1, 1 and 1 the tenth is 0.1 and is
  // cut to 0.04.
  const btScalar smallest = std::min({halfExtents.x(), halfExtents.y(), halfExtents.z()});
  return std::clamp(smallest * btScalar(0.1), btScalar(0.001), btScalar(0.04));
}

glm::vec3 absolute(const glm::vec3& v) { return glm::vec3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
}  // namespace

BuiltShape::BuiltShape(const ColliderShape& d, const glm::vec3& rawScale) {
  const glm::vec3 scale = absolute(rawScale);
  switch (d.kind) {
    case ColliderShape::Kind::Box: {
      const btVector3 half = toBullet(absolute(d.size) * scale * 0.5f).absolute();
      // A box flattened to zero on an axis still gets a little thickness.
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
        // False puts off the bounding box, which is then computed once after the last point.
        hull->addPoint(toBullet(v * scale), false);
      }
      hull->recalcLocalAabb();
      mp_Shape = std::move(hull);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      // Leftover indices make no triangle: 7 indices give 2 triangles. The check below still
      // covers them, so one index out of range anywhere empties the mesh.
      const size_t triangleCount = d.triangles.size() / 3;
      bool valid = triangleCount > 0 && !d.vertices.empty();
      for (std::uint32_t index : d.triangles) {
        valid = valid && index < d.vertices.size();
      }
      if (!valid) {
        // A mesh without usable triangles collides with nothing rather than crashing.
        mp_Shape = std::make_unique<btEmptyShape>();
        break;
      }
      mlst_Vertices.reserve(d.vertices.size() * 3);
      for (const glm::vec3& v : d.vertices) {
        mlst_Vertices.insert(mlst_Vertices.end(), {v.x, v.y, v.z});
      }
      mlst_Indices.assign(d.triangles.begin(), d.triangles.begin() + static_cast<long>(triangleCount * 3));
      mp_MeshData = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(triangleCount), mlst_Indices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(d.vertices.size()), mlst_Vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      mp_Bvh = std::make_unique<btBvhTriangleMeshShape>(mp_MeshData.get(), true);
      // The tree is built over unscaled vertices and this wrapper applies the scale. It points to
      // mp_Bvh, which is declared earlier in the class and so is destroyed later.
      mp_Shape = std::make_unique<btScaledBvhTriangleMeshShape>(mp_Bvh.get(), toBullet(scale));
      mbln_Concave = true;
      break;
    }
  }
}
