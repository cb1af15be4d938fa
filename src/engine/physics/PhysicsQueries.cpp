// Ray casts, the collision matrix, gravity and the fixed step of the physics world.
#include <algorithm>

#include "engine/physics/PhysicsInternals.h"

using PhysicsInternals::partOf;

namespace {
// The nearest hit on the layers of the mask, with the compound child it hit.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
  // Both ends go to Bullet's closest-hit callback; only the layer test and the child index are
  // added here.
  NearestHit(const btVector3& from, const btVector3& to, std::uint32_t mask)
      : ClosestRayResultCallback(from, to), layerMask(mask) {}

  // Takes the place of Bullet's own group and mask test: a part is hit only if its layer's bit is
  // set, so a mask of 4 admits layer 2 alone. The range check keeps the shift defined. The solid
  // colliders of a dynamic body share one part, so the body object's layer decides for them.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* part = partOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return part != nullptr && part->layer >= 0 && part->layer < 32 && ((layerMask >> part->layer) & 1u) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound, Bullet passes the child index as m_triangleIndex; a plain shape brings no
    // local info and counts as child 0. Bullet calls this for ever nearer hits, so the last index
    // kept belongs to the nearest one.
    childIndex = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  std::uint32_t layerMask;
  int childIndex = 0;
};
}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  // Queries see this frame's moves and new colliders, not last step's.
  bringUpToDate();
  // The negated comparison also refuses a NaN distance; a zero direction could not be normalised
  // below.
  if (!(maxDistance > 0.0f) || glm::length(ray.direction) <= 0.0f) {
    return std::nullopt;
  }
  const glm::vec3 direction = glm::normalize(ray.direction);
  const btVector3 from = toBullet(ray.origin);
  const btVector3 to = toBullet(ray.origin + direction * maxDistance);
  NearestHit hit(from, to, layerMask);
  mp_Bullet->world->rayTest(from, to, hit);
  if (!hit.hasHit()) {
    return std::nullopt;
  }
  const Part* part = partOf(hit.m_collisionObject);
  const Member* member = part != nullptr ? memberOf(part, hit.childIndex) : nullptr;
  if (member == nullptr) {
    return std::nullopt;
  }
  RaycastHit out;
  out.collider = member->collider;
  out.object = member->collider->gameObject();
  out.point = fromBullet(hit.m_hitPointWorld);
  out.normal = fromBullet(hit.m_hitNormalWorld);
  // The fraction runs over the whole ray, so 0.25 of a 40 unit ray is 10 units.
  out.distance = hit.m_closestHitFraction * maxDistance;
  return out;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32 || ignoresLayerCollision(a, b) == ignore) {
    return;
  }
  // Both rows change to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of mask 3 and bit
  // 3 of mask 5.
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    if (ignore) {
      mlst_LayerMasks[static_cast<size_t>(x)] &= ~(1u << y);
    } else {
      mlst_LayerMasks[static_cast<size_t>(x)] |= 1u << y;
    }
  }
  // Bullet keeps filters per object: put every object in again with the new masks.
  readdAll();
}

void PhysicsWorld::sceneUnloading() {
  const bool changed = std::any_of(mlst_LayerMasks.begin(), mlst_LayerMasks.end(),
                                   [](std::uint32_t mask) { return mask != 0xffffffffu; });
  mlst_LayerMasks.fill(0xffffffffu);
  if (changed) {
    readdAll();
  }
}

bool PhysicsWorld::ignoresLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    return false;
  }
  return (mlst_LayerMasks[static_cast<size_t>(a)] & (1u << b)) == 0;
}

glm::vec3 PhysicsWorld::gravity() const { return fromBullet(mp_Bullet->world->getGravity()); }

void PhysicsWorld::setGravity(const glm::vec3& value) { mp_Bullet->world->setGravity(toBullet(value)); }

void PhysicsWorld::setFixedStep(float seconds) {
  // step divides by this value, so zero, negative and NaN are ignored and the former step stays.
  if (seconds > 0.0f) {
    mf_FixedStep = seconds;
  }
}
