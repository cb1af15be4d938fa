// The collider behaviours and world-space bounds.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"

STOVANEL_REGISTER_BEHAVIOUR(BoxCollider)
STOVANEL_REGISTER_BEHAVIOUR(SphereCollider)
STOVANEL_REGISTER_BEHAVIOUR(MeshCollider)

namespace {
PhysicsWorld* world() {
  Engine* engine = Engine::current();
  return engine != nullptr ? &engine->service<PhysicsWorld>() : nullptr;
}
}  // namespace

void Collider::fields(FieldVisitor& v) {
  v.field("isTrigger", isTrigger);
  v.field("center", center);
}

void Collider::onEnable() {
  if (PhysicsWorld* w = world()) {
    w->addCollider(this);
  }
}

// There may be no engine or no physics world by now, and then there is nothing to remove from.
void Collider::onDisable() {
  if (Engine* engine = Engine::current()) {
    if (PhysicsWorld* w = engine->findService<PhysicsWorld>()) {
      w->removeCollider(this);
    }
  }
}

Rigidbody* Collider::attachedRigidbody() const {
  PhysicsWorld* w = Engine::current() != nullptr ? Engine::current()->findService<PhysicsWorld>() : nullptr;
  return w != nullptr ? w->attachedRigidbody(this) : nullptr;
}

// Gives the world-axis box around the shape. A collider that is not active and enabled, or has no
// points, gets a box of zero size at the object's position.
Bounds Collider::bounds() const {
  const SceneObject* o = gameObject();
  if (!isActiveAndEnabled()) {
    return Bounds{o->position(), glm::vec3(0.0f)};
  }
  const ColliderShape s = shape();
  const glm::mat4 m = o->localToWorldMatrix();
  auto world = [&](const glm::vec3& local) { return glm::vec3(m * glm::vec4(local, 1.0f)); };
  if (s.kind == ColliderShape::Kind::Sphere) {
    const glm::vec3 scale = glm::abs(o->lossyScale());
    // The largest scale axis sets the radius, as in BuiltShape: radius 0.5 under scale (1, 2, 3)
    // gives 1.5.
    const float r = std::fabs(s.radius) * std::max({scale.x, scale.y, scale.z});
    return Bounds{world(s.center), glm::vec3(r)};
  }
  std::vector<glm::vec3> points;
  if (s.kind == ColliderShape::Kind::Box) {
    const glm::vec3 h = glm::abs(s.size) * 0.5f;
    // The three low bits of i choose the sign on each axis, so i = 5 is the corner +x, -y, +z and
    // the loop visits all eight.
    for (int i = 0; i < 8; ++i) {
      points.push_back(s.center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
  } else {
    points = s.vertices;
  }
  if (points.empty()) {
    return Bounds{o->position(), glm::vec3(0.0f)};
  }
  // Starts from a real point; starting from zero would stretch the box to the world origin.
  glm::vec3 lo = world(points.front());
  glm::vec3 hi = lo;
  for (const glm::vec3& p : points) {
    const glm::vec3 w = world(p);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return Bounds::fromMinMax(lo, hi);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

void BoxCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("size", size);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

void SphereCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("radius", radius);
}

// Replaces the collider's own mesh. With a non-zero physicsId the physics world is asked to
// refresh, since a shape built earlier holds copies of the old vertices.
void MeshCollider::setMesh(std::vector<glm::vec3> meshVertices, std::vector<std::uint32_t> meshTriangles) {
  vertices = std::move(meshVertices);
  triangles = std::move(meshTriangles);
  if (physicsId() != 0) {
    if (PhysicsWorld* w = world()) {
      w->refreshCollider(this);
    }
  }
}

// The collider's own vertices win over the mesh of a MeshFilter on the same object, and the two
// are never mixed. With neither, the shape has no points, and BuiltShape makes an empty shape of a
// non-convex one.
ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = convex ? ColliderShape::Kind::Convex : ColliderShape::Kind::Mesh;
  s.center = center;
  if (!vertices.empty()) {
    s.vertices = vertices;
    s.triangles = triangles;
  } else if (const auto* filter = gameObject()->getComponent<MeshFilter>()) {
    if (const auto mesh = filter->sharedMesh()) {
      s.vertices = mesh->positions;
      s.triangles = mesh->indices;
    }
  }
  // A hull is built from points alone.
  if (convex) {
    s.triangles.clear();
  }
  return s;
}

// The visitor gets flat lists of numbers and may change them, so vertices and triangles are
// rebuilt from those lists afterwards. When it changes nothing, the vertices come back as they
// were.
void MeshCollider::fields(FieldVisitor& v) {
  Collider::fields(v);
  v.field("convex", convex);
  std::vector<float> flat;
  flat.reserve(vertices.size() * 3);
  for (const glm::vec3& p : vertices) {
    flat.insert(flat.end(), {p.x, p.y, p.z});
  }
  std::vector<int> indices(triangles.begin(), triangles.end());
  v.field("vertices", flat);
  v.field("triangles", indices);
  vertices.clear();
  // Only whole triples become vertices: 7 numbers give 2, and the last is dropped.
  for (size_t i = 0; i + 2 < flat.size(); i += 3) {
    vertices.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
  }
  triangles.clear();
  for (int index : indices) {
    // Converted to unsigned, -1 would become 4294967295, so negative indices are left out.
    if (index >= 0) {
      triangles.push_back(static_cast<std::uint32_t>(index));
    }
  }
}
