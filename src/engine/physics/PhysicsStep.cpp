// One frame of the physics world: sync, fixed steps, write-back, trigger callbacks.
#include <chrono>
#include <cmath>

#include "engine/BehaviourAccess.h"
#include "engine/EngineImpl.h"
#include "engine/physics/PhysicsInternals.h"

using PhysicsInternals::partOf;

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void notify(SceneObject* target, SceneObject* other, bool entered) {
  // Behaviours may be added or removed by the callbacks themselves: walk by index.
  for (size_t i = 0; i < target->behaviours().size(); ++i) {
    if (target->isLeaving() || other->isLeaving()) {
      return;
    }
    Behaviour* b = target->behaviours()[i].get();
    if (!b->isActiveAndEnabled()) {
      continue;
    }
    if (entered) {
      b->onTriggerEnter(other);
    } else {
      b->onTriggerStay(other);
    }
  }
}
}  // namespace

void PhysicsWorld::step(float dt, float) {
  const auto started = std::chrono::steady_clock::now();
  bringUpToDate();
  m_Stats.syncSeconds = secondsSince(started);

  const auto simulating = std::chrono::steady_clock::now();
  mf_Accumulator += dt;
  int steps = static_cast<int>(std::floor(mf_Accumulator / mf_FixedStep + 1e-3f));
  if (steps > kMaxSubSteps) {
    // A long frame drops the time it cannot catch up with rather than spiralling.
    steps = kMaxSubSteps;
    mf_Accumulator = 0.0f;
  } else {
    mf_Accumulator = std::max(0.0f, mf_Accumulator - static_cast<float>(steps) * mf_FixedStep);
  }
  for (int i = 0; i < steps; ++i) {
    for (Body* body : mlst_RigidOrder) {
      if (i == 0) {
        applyForces(body);
      }
    }
    mp_Bullet->world->stepSimulation(mf_FixedStep, 0, mf_FixedStep);
    for (Body* body : mlst_RigidOrder) {
      followDynamic(body);
    }
    collectOverlaps();
  }
  if (steps > 0) {
    for (Body* body : mlst_RigidOrder) {
      writeBack(body);
    }
  }
  m_Stats.simulateSeconds = secondsSince(simulating);

  const auto triggering = std::chrono::steady_clock::now();
  if (steps > 0) {
    deliverTriggers();
  }
  m_Stats.triggerSeconds = secondsSince(triggering);
  m_Stats.subSteps = steps;
  m_Stats.bulletObjects = mp_Bullet->world->getNumCollisionObjects();
  m_Stats.colliders = static_cast<int>(mlst_Members.size());
}

// Carries the scene's state into Bullet. Poses, pending velocities and scales are compared body by
// body; then noted colliders are measured, bounds refreshed, and colliders that no longer fit
// their part detached and queued. Bodies that changed kind are rebuilt last. It can leave entries
// in mlst_Pending, which bringUpToDate places in a second round.
void PhysicsWorld::syncBodies() {
  ++mn_Syncs;
  noteChangedObjects();
  // Only collected during the walk: detaching changes the very maps and child lists being walked,
  // and can free a static body.
  std::vector<Body*> rebuild;
  std::vector<Member*> moved;
  forEachBody([&](Body* body) {
    SceneObject* o = body->handle.get();
    if (o == nullptr) {
      return;
    }
    if (Rigidbody* rb = body->rigidbody) {
      // The kind decides the Bullet flags, the mass and how colliders are grouped into parts, so a
      // change needs new parts. Mass counts only for a dynamic body; the others are given zero.
      if (body->kinematic != rb->isKinematic || (body->dynamic() && body->mass != rb->mass)) {
        rebuild.push_back(body);
        body->syncedAt = mn_Syncs;
        return;
      }
    }
    const glm::vec3 position = o->position();
    const glm::quat rotation = o->rotation();
    const bool fresh = !body->placed;
    // An exact comparison works because writeBack stores the pose as read back from the object.
    // Simulated motion therefore doesn't count as a move made by hand.
    const bool shifted = fresh || position != body->position || rotation != body->rotation;
    body->position = position;
    body->rotation = rotation;
    body->placed = true;
    if (shifted) {
      const btTransform t = toBullet(position, rotation);
      for (auto& [k, part] : body->parts) {
        part->object->setWorldTransform(t);
        part->object->setInterpolationWorldTransform(t);
        // Moving leaves the compound's own box alone: only its place in the world changes.
        if (part->inWorld) {
          mp_Bullet->world->updateSingleAabb(part->object.get());
        }
        if (body->dynamic()) {
          part->object->activate(true);
        }
      }
    }
    if (body->dynamic() && body->dynamicPart != nullptr) {
      btRigidBody* d = body->dynamicPart->object.get();
      Rigidbody* rb = body->rigidbody;
      Rigidbody::Pending& p = rb->pending();
      if (p.velocity) {
        d->setLinearVelocity(toBullet(*p.velocity));
        p.velocity.reset();
        d->activate(true);
      }
      if (p.angularVelocity) {
        d->setAngularVelocity(toBullet(*p.angularVelocity));
        p.angularVelocity.reset();
        d->activate(true);
      }
      // Set again at each sync, so edits to drag, useGravity or the world's gravity reach the body
      // without being tracked.
      d->setDamping(std::clamp(rb->drag, 0.0f, 1.0f), std::clamp(rb->angularDrag, 0.0f, 1.0f));
      d->setGravity(rb->useGravity ? mp_Bullet->world->getGravity() : btVector3(0.0f, 0.0f, 0.0f));
    }
    // New colliders in it or a new scale: every collider is measured again.
    const glm::vec3 scale = o->lossyScale();
    if (fresh || scale != body->scale) {
      body->scale = scale;
      syncMembers(body, moved);
    }
  });
  for (std::uint64_t id : mlst_Noted) {
    Member* m = liveMember(id);
    if (m == nullptr) {
      continue;
    }
    m->noted = false;
    // A body measured in this sync has already covered its colliders; measuring one twice could
    // also list it twice in moved.
    if (m->part != nullptr && m->part->body->syncedAt != mn_Syncs) {
      syncMember(m->part->body, m->part, m, moved);
    }
  }
  mlst_Noted.clear();
  forEachBody([this](Body* body) { refreshBounds(body); });
  // Colliders that changed layer or moved to another body are placed again.
  for (Member* m : moved) {
    detach(m);
    mlst_Pending.push_back(m->id);
  }
  for (Body* body : rebuild) {
    // The body changed kind (kinematic or mass): put its colliders in again.
    std::vector<Member*> members;
    for (auto& [k, part] : body->parts) {
      members.insert(members.end(), part->children.begin(), part->children.end());
    }
    for (Member* m : members) {
      detach(m);
    }
    // detach keeps a dynamic part even when it is empty, so it has to leave the Bullet world here
    // before clear frees it.
    for (auto& [k, part] : body->parts) {
      removePartFromWorld(part.get());
    }
    body->parts.clear();
    body->kinematic = body->rigidbody->isKinematic;
    body->mass = body->rigidbody->mass;
    body->placed = false;
    for (Member* m : members) {
      place(m);
    }
    // place made the new Bullet bodies at the old pose and cleared placed. The current pose and
    // scale are stored before syncMembers, which measures colliders against them.
    body->position = body->object->position();
    body->rotation = body->object->rotation();
    body->scale = body->object->lossyScale();
    body->placed = true;
    for (auto& [k, part] : body->parts) {
      part->object->setWorldTransform(toBullet(body->position, body->rotation));
    }
    std::vector<Member*> strays;
    syncMembers(body, strays);
    for (Member* m : strays) {
      detach(m);
      mlst_Pending.push_back(m->id);
    }
  }
}

void PhysicsWorld::noteChangedObjects() {
  std::vector<ObjectHandle> changed = std::move(mp_Engine->impl().changedObjects);
  mp_Engine->impl().changedObjects.clear();
  // The flags are cleared in a pass of their own, also for objects already marked destroyed, which
  // the second pass leaves out.
  for (const ObjectHandle& h : changed) {
    if (SceneObject* o = h.get()) {
      BehaviourAccess::changeNoted(o) = false;
    }
  }
  for (const ObjectHandle& h : changed) {
    if (SceneObject* o = h.get(); o != nullptr && !o->isDestroyed()) {
      noteColliders(o);
    }
  }
}

// Queues the colliders whose pose in their body may have changed, going down through the children
// but stopping at objects that own a body. The noted flag keeps a collider from being queued twice
// when both it and a parent changed.
void PhysicsWorld::noteColliders(SceneObject* object) {
  // Its own colliders may have changed layer.
  if (auto on = mlst_MembersOn.find(object); on != mlst_MembersOn.end()) {
    for (Member* m : on->second) {
      if (!m->noted) {
        m->noted = true;
        mlst_Noted.push_back(m->id);
      }
    }
  }
  // Below a body its colliders keep their place in it; the body's own move is seen
  // by comparing its pose.
  if (mlst_BodyOwners.count(object) != 0) {
    return;
  }
  for (int i = 0; i < object->childCount(); ++i) {
    noteColliders(object->child(i));
  }
}

void PhysicsWorld::syncMembers(Body* body, std::vector<Member*>& moved) {
  body->syncedAt = mn_Syncs;
  for (auto& [key, part] : body->parts) {
    for (Member* m : part->children) {
      syncMember(body, part.get(), m, moved);
    }
  }
  refreshBounds(body);
}

void PhysicsWorld::syncMember(Body* body, Part* part, Member* m, std::vector<Member*>& moved) {
  SceneObject* owner = body->object;
  const glm::vec3 ownerScale = body->scale;
  SceneObject* c = m->collider->gameObject();
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale = ownerScale;
  if (c->layer() != m->layer) {
    moved.push_back(m);
    return;
  }
  if (c == owner) {
    // On the body's own object: nothing to measure.
  } else if (c->parent() == owner) {
    // The shell's blocks: their local values are all that is needed.
    position = ownerScale * c->localPosition();
    rotation = c->localRotation();
    scale = ownerScale * c->localScale();
  } else if (c->isChildOf(owner)) {
    const glm::quat toOwner = glm::inverse(body->rotation);
    position = toOwner * (c->position() - body->position);
    rotation = toOwner * c->rotation();
    scale = c->lossyScale();
  } else {
    moved.push_back(m);
    return;
  }
  bool changed = position != m->position || rotation != m->rotation;
  if (scale != m->scale) {
    auto rebuilt = std::make_unique<BuiltShape>(m->collider->shape(), scale, m->shape.get());
    part->compound->getChildList()[m->childIndex].m_childShape = rebuilt->shape();
    if (part->object->getCollisionShape() == m->shape->shape()) {
      setShape(part, rebuilt->shape());
    }
    m->shape = std::move(rebuilt);
    m->scale = scale;
    changed = true;
  }
  if (changed) {
    m->position = position;
    m->rotation = rotation;
    const glm::vec3 offset = position + rotation * (scale * m->collider->center);
    part->compound->updateChildTransform(m->childIndex, toBullet(offset, rotation), false);
    part->boundsDirty = true;
  }
}

// Finishes what syncMember, place and detach put off. The order matters: the shape is chosen first
// because the inertia and the world box are both taken from it.
void PhysicsWorld::refreshBounds(Body* body) {
  for (auto& [key, part] : body->parts) {
    if (!part->boundsDirty) {
      continue;
    }
    part->boundsDirty = false;
    part->compound->recalculateLocalAabb();
    chooseShape(part.get());
    if (part.get() == body->dynamicPart && part->compound->getNumChildShapes() > 0) {
      btVector3 inertia(0.0f, 0.0f, 0.0f);
      // Bullet treats zero mass as static, so a dynamic body keeps at least this much.
      const btScalar mass = std::max(body->rigidbody->mass, 1e-4f);
      part->object->getCollisionShape()->calculateLocalInertia(mass, inertia);
      part->object->setMassProps(mass, inertia);
      part->object->updateInertiaTensor();
    }
    if (part->inWorld) {
      mp_Bullet->world->updateSingleAabb(part->object.get());
    }
  }
}

void PhysicsWorld::applyForces(Body* body) {
  Rigidbody::Pending& p = body->rigidbody->pending();
  if (body->dynamic() && body->dynamicPart != nullptr) {
    btRigidBody* d = body->dynamicPart->object.get();
    d->applyCentralForce(toBullet(p.force));
    d->applyTorque(toBullet(p.torque));
    d->applyCentralImpulse(toBullet(p.impulse));
    d->applyTorqueImpulse(toBullet(p.angularImpulse));
    if (p.force != glm::vec3(0.0f) || p.torque != glm::vec3(0.0f) || p.impulse != glm::vec3(0.0f) ||
        p.angularImpulse != glm::vec3(0.0f)) {
      d->activate(true);
    }
  }
  // Kinematic bodies ignore forces, as static ones do.
  p.force = p.torque = p.impulse = p.angularImpulse = glm::vec3(0.0f);
}

void PhysicsWorld::followDynamic(Body* body) {
  if (!body->dynamic() || body->dynamicPart == nullptr) {
    return;
  }
  const btTransform& t = body->dynamicPart->object->getWorldTransform();
  for (auto& [k, part] : body->parts) {
    if (part.get() != body->dynamicPart) {
      part->object->setWorldTransform(t);
      mp_Bullet->world->updateSingleAabb(part->object.get());
    }
  }
}

void PhysicsWorld::writeBack(Body* body) {
  if (!body->dynamic() || body->dynamicPart == nullptr) {
    return;
  }
  SceneObject* o = body->handle.get();
  if (o == nullptr || o->isDestroyed()) {
    return;
  }
  const btRigidBody* d = body->dynamicPart->object.get();
  const btTransform& t = d->getWorldTransform();
  BehaviourAccess::placeBySimulation(o, fromBullet(t.getOrigin()), fromBullet(t.getRotation()));
  // Keep what the transform reads back, so the next sync sees no teleport.
  body->position = o->position();
  body->rotation = o->rotation();
  body->rigidbody->setSimulatedVelocity(fromBullet(d->getLinearVelocity()), fromBullet(d->getAngularVelocity()));
}

void PhysicsWorld::collectOverlaps() {
  btDispatcher* dispatcher = mp_Bullet->world->getDispatcher();
  const int count = dispatcher->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const Part* a = partOf(manifold->getBody0());
    const Part* b = partOf(manifold->getBody1());
    if (a == nullptr || b == nullptr || !(a->trigger || b->trigger)) {
      continue;
    }
    // A manifold's points mostly name the same pair of children: each pair once.
    bool touched = false;
    int lastIndex0 = 0;
    int lastIndex1 = 0;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > 0.0f || (touched && point.m_index0 == lastIndex0 && point.m_index1 == lastIndex1)) {
        continue;
      }
      touched = true;
      lastIndex0 = point.m_index0;
      lastIndex1 = point.m_index1;
      // In a compound, the point's index is the child: which block was entered.
      const Member* ma = memberOf(a, point.m_index0);
      const Member* mb = memberOf(b, point.m_index1);
      if (ma != nullptr && mb != nullptr) {
        m_Triggers.touch(ma->id, mb->id);
      }
    }
  }
}

void PhysicsWorld::deliverTriggers() {
  m_Triggers.finish([this](const TriggerTracker::Pair& pair, bool entered) {
    Member* a = liveMember(pair.a);
    Member* b = liveMember(pair.b);
    if (a == nullptr || b == nullptr) {
      return;
    }
    SceneObject* oa = a->object.get();
    SceneObject* ob = b->object.get();
    if (oa == nullptr || ob == nullptr || oa->isLeaving() || ob->isLeaving()) {
      return;
    }
    // The trigger's own object hears of it first.
    if (a->collider->isTrigger || !b->collider->isTrigger) {
      notify(oa, ob, entered);
      notify(ob, oa, entered);
    } else {
      notify(ob, oa, entered);
      notify(oa, ob, entered);
    }
  });
}
