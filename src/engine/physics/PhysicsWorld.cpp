// The physics world's bookkeeping: which colliders belong to which body and part.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/physics/PhysicsInternals.h"

using PhysicsInternals::partOf;

namespace {
// Gives the bare child when it is alone and exactly at the body's origin without rotation,
// otherwise the compound. A single collider with center (0, 0.5, 0) thus needs the compound. The
// child's shape is owned by its Member, so detach and syncMember must swap it out of the Bullet
// body before freeing it.
btCollisionShape* simplestShape(const PhysicsWorld::Part& part) {
  btCompoundShape& compound = *part.compound;
  if (compound.getNumChildShapes() == 1) {
    const btTransform& t = compound.getChildTransform(0);
    if (t.getOrigin().isZero() && t.getBasis() == btMatrix3x3::getIdentity()) {
      return compound.getChildShape(0);
    }
  }
  return &compound;
}

// Pairs Bullet should look at: the layers meet, they are not the same body, and
// something moves (two static colliders never meet; solid pairs need a dynamic body).
class PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    // An installed filter callback replaces Bullet's default group and mask test, so it is
    // repeated here. Both directions must agree.
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0 ||
        (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) {
      return false;
    }
    const auto* a = partOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const auto* b = partOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // Parts of one body overlap by design, such as a trigger around its own solid colliders, and
    // must not meet.
    if (a == nullptr || b == nullptr || a->body == b->body) {
      return false;
    }
    if (a->trigger || b->trigger) {
      return a->body->moving() || b->body->moving();
    }
    return a->body->dynamic() || b->body->dynamic();
  }
};
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : mp_Bullet(std::make_unique<Bullet>()), mp_Engine(&engine) {
  engine.impl().watchingChanges = true;
  Bullet& b = *mp_Bullet;
  b.configuration = std::make_unique<btDefaultCollisionConfiguration>();
  b.dispatcher = std::make_unique<btCollisionDispatcher>(b.configuration.get());
  b.broadphase = std::make_unique<btDbvtBroadphase>();
  b.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps plain pointers to these helpers, so they are made first and have to outlive
  // it.
  b.world = std::make_unique<btDiscreteDynamicsWorld>(b.dispatcher.get(), b.broadphase.get(), b.solver.get(),
                                                      b.configuration.get());
  b.filter = std::make_unique<PairFilter>();
  b.world->getPairCache()->setOverlapFilterCallback(b.filter.get());
  // What stands still keeps its box; whatever the engine moves by hand has it refreshed.
  b.world->setForceUpdateAllAabbs(false);
  b.world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  mlst_LayerMasks.fill(0xffffffffu);
}

PhysicsWorld::~PhysicsWorld() {
  mp_Engine->impl().watchingChanges = false;
  mp_Engine->impl().changedObjects.clear();
  // An id of zero marks a collider as unregistered; addCollider refuses one that still carries an
  // id.
  for (auto& [id, member] : mlst_Members) {
    member->collider->setPhysicsId(0);
  }
  // The Bullet world must let go of the rigid bodies before the parts that own them are freed.
  forEachBody([this](Body* body) {
    for (auto& [k, part] : body->parts) {
      removePartFromWorld(part.get());
    }
  });
}

// Only registers the collider and queues it. Its shape and part are made by place at the next
// bringUpToDate. A second call for the same collider does nothing.
void PhysicsWorld::addCollider(Collider* collider) {
  if (collider->physicsId() != 0) {
    return;
  }
  auto member = std::make_unique<Member>();
  member->collider = collider;
  member->id = mn_NextId++;
  member->object = collider->gameObject()->handle();
  collider->setPhysicsId(member->id);
  mlst_Pending.push_back(member->id);
  mlst_MembersOn[collider->gameObject()].push_back(member.get());
  mlst_Members.emplace(member->id, std::move(member));
}

// Frees the collider's shape and forgets its overlaps before the Member goes. Its id may still
// stand in mlst_Pending or mlst_Noted; liveMember then finds nothing and the entry is skipped.
void PhysicsWorld::removeCollider(Collider* collider) {
  const std::uint64_t id = collider->physicsId();
  auto it = mlst_Members.find(id);
  if (it == mlst_Members.end()) {
    return;
  }
  detach(it->second.get());
  m_Triggers.forget(id);
  if (auto on = mlst_MembersOn.find(collider->gameObject()); on != mlst_MembersOn.end()) {
    std::erase(on->second, it->second.get());
    if (on->second.empty()) {
      mlst_MembersOn.erase(on);
    }
  }
  collider->setPhysicsId(0);
  mlst_Members.erase(it);
}

// Rebuilds the collider by taking it out and queueing it again. It keeps its id, and its overlaps
// are not forgotten as they are in removeCollider.
void PhysicsWorld::refreshCollider(Collider* collider) {
  if (Member* m = liveMember(collider->physicsId())) {
    detach(m);
    mlst_Pending.push_back(m->id);
  }
}

void PhysicsWorld::addBody(Rigidbody* rigidbody) {
  if (mlst_RigidBodies.count(rigidbody) != 0) {
    return;
  }
  auto body = std::make_unique<Body>();
  body->rigidbody = rigidbody;
  body->object = rigidbody->gameObject();
  body->handle = body->object->handle();
  body->kinematic = rigidbody->isKinematic;
  body->mass = rigidbody->mass;
  ++mlst_BodyOwners[body->object];
  mlst_RigidOrder.push_back(body.get());
  mlst_RigidBodies.emplace(rigidbody, std::move(body));
  // Colliders already placed below this object now belong to it.
  std::vector<Collider*> below;
  rigidbody->gameObject()->getComponentsInChildren<Collider>(below, true);
  for (Collider* c : below) {
    if (Member* m = liveMember(c->physicsId()); m != nullptr && m->part != nullptr) {
      detach(m);
      mlst_Pending.push_back(m->id);
    }
  }
}

void PhysicsWorld::removeBody(Rigidbody* rigidbody) {
  auto it = mlst_RigidBodies.find(rigidbody);
  if (it == mlst_RigidBodies.end()) {
    return;
  }
  Body* body = it->second.get();
  std::vector<Member*> members;
  for (auto& [key, part] : body->parts) {
    members.insert(members.end(), part->children.begin(), part->children.end());
    // Out of the world first: its pairs go with it, once.
    removePartFromWorld(part.get());
  }
  for (Member* m : members) {
    detach(m);
    mlst_Pending.push_back(m->id);
  }
  if (auto owner = mlst_BodyOwners.find(body->object); owner != mlst_BodyOwners.end() && --owner->second == 0) {
    mlst_BodyOwners.erase(owner);
  }
  std::erase(mlst_RigidOrder, body);
  mlst_RigidBodies.erase(it);
}

// The nearest registered rigidbody wins, starting at the collider's own object. One not yet given
// to addBody is passed over.
Rigidbody* PhysicsWorld::attachedRigidbody(const Collider* collider) const {
  for (SceneObject* o = collider->gameObject(); o != nullptr; o = o->parent()) {
    if (auto* rb = o->getComponent<Rigidbody>(); rb != nullptr && mlst_RigidBodies.count(rb) != 0) {
      return rb;
    }
  }
  return nullptr;
}

PhysicsWorld::Member* PhysicsWorld::liveMember(std::uint64_t id) const {
  auto it = mlst_Members.find(id);
  return it == mlst_Members.end() ? nullptr : it->second.get();
}

PhysicsWorld::Member* PhysicsWorld::memberOf(const Part* part, int childIndex) const {
  // With one child the index is ignored: Bullet may have used the bare shape, which has no child
  // index, or a mesh, which reports a triangle instead.
  if (part->children.size() == 1) {
    return part->children.front();
  }
  if (childIndex < 0 || childIndex >= static_cast<int>(part->children.size())) {
    return nullptr;
  }
  return part->children[static_cast<size_t>(childIndex)];
}

void PhysicsWorld::processPending() {
  if (mlst_Pending.empty()) {
    return;
  }
  const auto pending = std::move(mlst_Pending);
  mlst_Pending.clear();
  for (std::uint64_t id : pending) {
    Member* m = liveMember(id);
    // An id can be queued twice or outlive its collider: one already placed, removed or without
    // its object is dropped here.
    if (m == nullptr || m->part != nullptr || m->object.get() == nullptr) {
      continue;
    }
    place(m);
  }
}

// place puts colliders at the body's origin, so a sync has to follow to measure them. That sync
// may queue colliders that changed layer or body, hence the second round; whatever the second sync
// queues waits for the next call.
void PhysicsWorld::bringUpToDate() {
  processPending();
  syncBodies();
  if (!mlst_Pending.empty()) {
    processPending();
    syncBodies();
  }
}

PhysicsWorld::Body* PhysicsWorld::staticBody(SceneObject* object) {
  auto& slot = mlst_StaticBodies[object];
  if (!slot) {
    slot = std::make_unique<Body>();
    slot->object = object;
    slot->handle = object->handle();
    mlst_StaticOrder.push_back(slot.get());
  }
  return slot.get();
}

PhysicsWorld::Body* PhysicsWorld::bodyFor(Collider* collider) {
  if (Rigidbody* rb = attachedRigidbody(collider)) {
    return mlst_RigidBodies.at(rb).get();
  }
  return staticBody(collider->gameObject());
}

PhysicsWorld::Part* PhysicsWorld::partFor(Body* body, bool trigger, int layer, bool concave) {
  // A dynamic body moves as one Bullet body: all its solid colliders share one part.
  const bool dynamicSolid = body->dynamic() && !trigger;
  const auto key = std::make_tuple(trigger, dynamicSolid ? -1 : layer, std::uint64_t{0});
  if (!concave || dynamicSolid) {
    auto& slot = body->parts[key];
    if (!slot) {
      slot = std::make_unique<Part>();
      slot->body = body;
      slot->trigger = trigger;
      slot->layer = dynamicSolid ? body->object->layer() : layer;
      slot->compound = std::make_unique<btCompoundShape>(true);
    }
    return slot.get();
  }
  auto part = std::make_unique<Part>();
  part->body = body;
  part->trigger = trigger;
  part->layer = layer;
  part->concave = true;
  part->compound = std::make_unique<btCompoundShape>(true, 1);
  Part* raw = part.get();
  body->parts[std::make_tuple(trigger, layer, mn_NextConcavePart++)] = std::move(part);
  return raw;
}

void PhysicsWorld::place(Member* m) {
  Collider* c = m->collider;
  SceneObject* object = c->gameObject();
  Body* body = bodyFor(c);
  m->layer = object->layer();
  m->scale = object->lossyScale();
  m->shape = std::make_unique<BuiltShape>(c->shape(), m->scale);
  Part* part = partFor(body, c->isTrigger, m->layer, m->shape->isConcave());
  m->part = part;
  // The children list and the compound both append, so this index fits both. The two must stay in
  // step, as memberOf turns Bullet's child index into a Member.
  m->childIndex = static_cast<int>(part->children.size());
  part->children.push_back(m);
  // The pose is measured at the next sync; start from the body's own frame.
  m->position = glm::vec3(0.0f);
  m->rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  part->compound->addChildShape(btTransform::getIdentity(), m->shape->shape());
  part->boundsDirty = true;
  // Makes the next sync treat the body as fresh and measure all its colliders.
  body->placed = false;
  if (!part->inWorld) {
    addPartToWorld(part);
  }
}

// Takes a collider out of its part and frees its shape, dropping a part or static body left empty.
// Both may be gone on return, so callers must not use them or walk their lists across this call. A
// dynamic part stays even when empty.
void PhysicsWorld::detach(Member* m) {
  Part* part = m->part;
  if (part == nullptr) {
    return;
  }
  const int index = m->childIndex;
  Body* body = part->body;
  if (part->children.size() == 1 && part != body->dynamicPart) {
    // Its last collider goes: it leaves the world before its shape does.
    removePartFromWorld(part);
  }
  // The Bullet body may use this shape directly; it goes back to the compound before the shape is
  // freed.
  if (part->object->getCollisionShape() == m->shape->shape()) {
    setShape(part, part->compound.get());
  }
  // Bullet moves the last child into the freed slot; mirror that.
  part->compound->removeChildShapeByIndex(index);
  // Removing A from A, B, C leaves C, B, with C now at index 0. If the last child itself goes, it
  // is assigned to itself and popped.
  part->children[static_cast<size_t>(index)] = part->children.back();
  part->children[static_cast<size_t>(index)]->childIndex = index;
  part->children.pop_back();
  part->boundsDirty = true;
  m->part = nullptr;
  m->childIndex = -1;
  m->shape.reset();
  if (part->children.empty() && part != body->dynamicPart) {
    removePartFromWorld(part);
    std::erase_if(body->parts, [part](const auto& kv) { return kv.second.get() == part; });
  }
  dropBodyIfEmpty(body);
}

void PhysicsWorld::dropBodyIfEmpty(Body* body) {
  if (body->rigidbody != nullptr || !body->parts.empty()) {
    return;
  }
  std::erase(mlst_StaticOrder, body);
  mlst_StaticBodies.erase(body->object);
}

void PhysicsWorld::addPartToWorld(Part* part) {
  Body* body = part->body;
  const bool simulated = body->dynamic() && !part->trigger;
  btScalar mass = 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (simulated) {
    // The inertia stays zero here; boundsDirty has refreshBounds compute it once the colliders are
    // measured.
    mass = std::max(body->rigidbody->mass, 1e-4f);
    body->dynamicPart = part;
  }
  // Made with its shape of the moment, so a new throw never has pairs to clean.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, simplestShape(*part), inertia);
  part->object = std::make_unique<btRigidBody>(info);
  btRigidBody* o = part->object.get();
  o->setUserPointer(part);
  int flags = o->getCollisionFlags();
  if (part->trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  // The triggers of a dynamic body are kinematic too: followDynamic carries them along, not the
  // solver.
  if (body->moving() && !simulated) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  o->setCollisionFlags(flags);
  if (body->moving()) {
    // Bullet refreshes only the boxes of active objects in this world, so bodies that can move are
    // kept from sleeping.
    o->setActivationState(DISABLE_DEACTIVATION);
  }
  o->setWorldTransform(toBullet(body->position, body->rotation));
  const int layer = std::clamp(part->layer, 0, 31);
  const int group = 1 << layer;
  const int mask = static_cast<int>(mlst_LayerMasks[static_cast<size_t>(layer)]);
  mp_Bullet->world->addRigidBody(o, group, mask);
  part->inWorld = true;
  part->boundsDirty = true;
}

// Can be called again for a part already out. The Bullet body itself is kept, and clearing
// dynamicPart lets detach erase the part once it is empty.
void PhysicsWorld::removePartFromWorld(Part* part) {
  if (part->inWorld && part->object) {
    mp_Bullet->world->removeRigidBody(part->object.get());
  }
  part->inWorld = false;
  if (part->body->dynamicPart == part) {
    part->body->dynamicPart = nullptr;
  }
}

void PhysicsWorld::readdAll() {
  forEachBody([this](Body* body) {
    for (auto& [k, part] : body->parts) {
      btRigidBody* o = part->object.get();
      if (part->inWorld && o != nullptr) {
        // addPartToWorld makes a new rigid body, so pose and velocities are copied first; the pose
        // passes through body->position and body->rotation, which it reads.
        const btVector3 v = o->getLinearVelocity();
        const btVector3 w = o->getAngularVelocity();
        const btTransform t = o->getWorldTransform();
        removePartFromWorld(part.get());
        body->position = fromBullet(t.getOrigin());
        body->rotation = fromBullet(t.getRotation());
        addPartToWorld(part.get());
        part->object->setLinearVelocity(v);
        part->object->setAngularVelocity(w);
      }
    }
  });
}

void PhysicsWorld::chooseShape(Part* part) { setShape(part, simplestShape(*part)); }

void PhysicsWorld::setShape(Part* part, btCollisionShape* shape) {
  btRigidBody* o = part->object.get();
  if (o->getCollisionShape() == shape) {
    return;
  }
  const btCollisionShape* old = o->getCollisionShape();
  // The pairs Bullet keeps were made for the old shape; a convex shape of the same kind
  // is met the same way.
  const bool sameKind = old->isConvex() && shape->isConvex() && old->getShapeType() == shape->getShapeType();
  o->setCollisionShape(shape);
  // Cached pairs hold a collision algorithm picked for the old shape type. A box replaced by
  // another box can keep them; a box replaced by a compound has them cleaned so that Bullet picks
  // anew.
  if (part->inWorld && !sameKind && o->getBroadphaseHandle() != nullptr) {
    mp_Bullet->world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                                                      mp_Bullet->dispatcher.get());
  }
}
