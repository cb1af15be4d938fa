#include "PlainBulletFrame.h"

#include "engine/physics/BulletShapes.h"
#include "platform/Physics.h"
#include "play/Ground.h"

namespace {
// The layers a collider on `layer` meets, as the scene's collision matrix says.
int maskOf(int layer) {
  // Bullet takes the layers as a bit mask, one bit per layer: a layer that ignores just layer 3
  // gets all bits except the one worth 8.
  int mask = 0;
  for (int other = 0; other < 32; ++other) {
    if (!Physics::getIgnoreLayerCollision(layer, other)) {
      mask |= 1 << other;
    }
  }
  return mask;
}

// An object that is inactive or has a Rigidbody ends the descent with its whole subtree, since
// colliders below a body move with it. This also keeps the shell's blocks, held by the holder's
// body, from being added a second time as statics.
void collidersOutsideBodies(const SceneObject* object, std::vector<Collider*>& out) {
  if (!object->activeInHierarchy() || object->getComponent<Rigidbody>() != nullptr) {
    return;
  }
  for (const auto& b : object->behaviours()) {
    if (auto* c = dynamic_cast<Collider*>(b.get()); c != nullptr && c->isActiveAndEnabled()) {
      out.push_back(c);
    }
  }
  for (int i = 0; i < object->childCount(); ++i) {
    collidersOutsideBodies(object->child(i), out);
  }
}

bool touches(const btPersistentManifold* m) {
  for (int p = 0; p < m->getNumContacts(); ++p) {
    if (m->getContactPoint(p).getDistance() <= 0.0f) {
      return true;
    }
  }
  return false;
}
}  // namespace

PlainBulletFrame::PlainBulletFrame(const SceneObject* holder, std::vector<Throw> throws, int inFlight,
                                   float fixedStep)
    : mf_FixedStep(fixedStep), mlst_Throws(std::move(throws)) {
  m_World.setGravity(toBullet(Physics::gravity()));
  // What stands still keeps its box; Bullet refreshes those of the shell and the throws,
  // which never sleep, at each step.
  m_World.setForceUpdateAllAabbs(false);
  // The shell: every block's box a child of one compound, posed relative to the holder.
  mp_ShellShape = std::make_unique<btCompoundShape>(true);
  const glm::quat toHolder = glm::inverse(holder->rotation());
  int shellLayer = 0;
  for (int i = 0; i < holder->childCount(); ++i) {
    const SceneObject* block = holder->child(i);
    const auto* box = block->getComponent<BoxCollider>();
    if (box == nullptr || !block->activeInHierarchy()) {
      continue;
    }
    shellLayer = block->layer();
    const glm::vec3 scale = block->lossyScale();
    const glm::quat rotation = toHolder * block->rotation();
    const glm::vec3 at = toHolder * (block->position() - holder->position()) + rotation * (scale * box->center);
    mlst_Shapes.push_back(std::make_unique<BuiltShape>(box->shape(), scale));
    mp_ShellShape->addChildShape(toBullet(at, rotation), mlst_Shapes.back()->shape());
    ++mn_Blocks;
  }
  mp_Shell = std::make_unique<btRigidBody>(0.0f, nullptr, mp_ShellShape.get());
  mp_Shell->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  mp_Shell->setActivationState(DISABLE_DEACTIVATION);
  mp_Shell->setWorldTransform(toBullet(holder->position(), holder->rotation()));
  mp_Shell->setUserIndex(kShell);
  m_World.addRigidBody(mp_Shell.get(), 1 << shellLayer, maskOf(shellLayer));

  // What stands still: the object's mesh, the ground, the interface's buttons.
  std::vector<Collider*> statics;
  for (const SceneObject* root : Scene::roots()) {
    collidersOutsideBodies(root, statics);
  }
  for (Collider* c : statics) {
    const SceneObject* o = c->gameObject();
    const glm::vec3 scale = o->lossyScale();
    mlst_Shapes.push_back(std::make_unique<BuiltShape>(c->shape(), scale));
    addStatic(o, mlst_Shapes.back()->shape(),
              toBullet(o->position() + o->rotation() * (scale * c->center), o->rotation()), c->isTrigger,
              o->getComponent<Ground>() != nullptr ? kGround : kInert);
  }

  for (const Throw& t : mlst_Throws) {
    mlst_ThrowShapes.push_back(boxFor(t));
  }
  mlst_Knives.resize(static_cast<size_t>(inFlight));
  for (size_t i = 0; i < mlst_Knives.size(); ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, mlst_ThrowShapes.front());
    mlst_Knives[i].body = std::make_unique<btRigidBody>(info);
    mlst_Knives[i].body->setActivationState(DISABLE_DEACTIVATION);
    mlst_Knives[i].body->setUserIndex(static_cast<int>(i));
  }
}

PlainBulletFrame::~PlainBulletFrame() {
  // Goes from the end because removal moves the last object into the gap. The world must be empty
  // before the members go, as the bodies are destroyed before it.
  for (int i = m_World.getNumCollisionObjects() - 1; i >= 0; --i) {
    m_World.removeCollisionObject(m_World.getCollisionObjectArray()[i]);
  }
}

btCollisionShape* PlainBulletFrame::boxFor(const Throw& t) {
  const btVector3 half = toBullet(glm::abs(t.boxSize * t.scale) * 0.5f);
  for (const auto& box : mlst_Boxes) {
    if (box->getHalfExtentsWithMargin() == half) {
      return box.get();
    }
  }
  mlst_Boxes.push_back(std::make_unique<btBoxShape>(half));
  return mlst_Boxes.back().get();
}

void PlainBulletFrame::addStatic(const SceneObject* object, btCollisionShape* shape, const btTransform& pose,
                                 bool trigger, Role role) {
  auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shape);
  body->setWorldTransform(pose);
  if (trigger) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  body->setUserIndex(role);
  m_World.addRigidBody(body.get(), 1 << object->layer(), maskOf(object->layer()));
  mlst_Statics.push_back(std::move(body));
}

void PlainBulletFrame::launch(Knife& knife) {
  const size_t which = mn_NextThrow++ % mlst_Throws.size();
  const Throw& t = mlst_Throws[which];
  btRigidBody& body = *knife.body;
  if (knife.flying) {
    m_World.removeRigidBody(&body);
  }
  body.setCollisionShape(mlst_ThrowShapes[which]);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  body.getCollisionShape()->calculateLocalInertia(t.mass, inertia);
  body.setMassProps(t.mass, inertia);
  body.updateInertiaTensor();
  const btTransform pose = toBullet(t.position, t.rotation);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body.clearForces();
  body.setDamping(t.drag, t.angularDrag);
  m_World.addRigidBody(&body, 1 << t.layer, maskOf(t.layer));
  body.applyCentralForce(toBullet(t.force));
  body.applyTorque(toBullet(t.torque));
  knife.flying = true;
  knife.ended = knife.inGround = knife.wasInGround = false;
  ++mn_Launched;
}

void PlainBulletFrame::frame(const glm::vec3& holderPosition, const glm::quat& holderRotation, int subSteps) {
  for (Knife& knife : mlst_Knives) {
    if (!knife.flying || knife.ended) {
      launch(knife);
    }
  }
  const btTransform shell = toBullet(holderPosition, holderRotation);
  mp_Shell->setWorldTransform(shell);
  mp_Shell->setInterpolationWorldTransform(shell);
  mlst_Entered.clear();
  for (int i = 0; i < subSteps; ++i) {
    m_World.stepSimulation(mf_FixedStep, 0, mf_FixedStep);
    walkContacts();
  }
  mn_BlocksEntered += static_cast<long>(mlst_Entered.size());
  mlst_Positions.clear();
  mlst_Rotations.clear();
  for (Knife& knife : mlst_Knives) {
    const btTransform& t = knife.body->getWorldTransform();
    mlst_Positions.push_back(fromBullet(t.getOrigin()));
    mlst_Rotations.push_back(fromBullet(t.getRotation()));
    // The ground takes a throw on its second frame in it, as the game's floor does.
    if (subSteps > 0) {
      knife.ended = knife.ended || (knife.inGround && knife.wasInGround);
      knife.wasInGround = knife.inGround;
      knife.inGround = false;
    }
  }
}

void PlainBulletFrame::walkContacts() {
  const int count = m_Dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = m_Dispatcher.getManifoldByIndexInternal(i);
    const int a = m->getBody0()->getUserIndex();
    const int b = m->getBody1()->getUserIndex();
    // A throw against the shell or the ground; the throw's index is not negative.
    const bool throwFirst = a >= 0;
    const int knifeIndex = throwFirst ? a : b;
    const int role = throwFirst ? b : a;
    if (knifeIndex < 0 || (role != kShell && role != kGround)) {
      continue;
    }
    Knife& knife = mlst_Knives[static_cast<size_t>(knifeIndex)];
    if (knife.ended || !touches(m)) {
      continue;
    }
    if (role == kGround) {
      knife.inGround = true;
      continue;
    }
    // In the compound, the point's index is the child: the block entered.
    const btManifoldPoint& point = m->getContactPoint(0);
    mlst_Entered.push_back(throwFirst ? point.m_index1 : point.m_index0);
    knife.ended = true;
  }
}
