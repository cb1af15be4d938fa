/*
 * Copies a running scene's shell, static colliders and recorded throws into a separate Bullet
 * world and steps it. The constructor reads the scene once; after that frame needs just the
 * holder's pose and a step count. Each frame relaunches the slots marked landed, moves the shell,
 * steps, and reads the poses back. sortContacts runs after each step and sets the landed marks
 * that the next frame acts on. The world holds plain pointers, so shapes and bodies are owned here
 * and must outlive their time in it.
 */
#include "PlainBulletFrame.h"

#include "engine/physics/BulletShapes.h"
#include "platform/Physics.h"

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

bool isTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}
}  // namespace

PlainBulletFrame::PlainBulletFrame(const SceneObject* holder, std::vector<Throw> throws, int inFlight,
                                   float fixedStep)
    : mf_FixedStep(fixedStep), mlst_Throws(std::move(throws)) {
  m_World.setGravity(toBullet(Physics::gravity()));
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
    // The compound is a single body with a single layer, so the layer of the last block added
    // stands for the whole shell.
    shellLayer = block->layer();
    const glm::vec3 scale = block->lossyScale();
    const glm::quat rotation = toHolder * block->rotation();
    // Moves the block into the holder's frame and adds the box's own centre offset. With no
    // rotation, a block 3 along x from the holder with scale 2 and centre (0, 1, 0) lands at (3,
    // 2, 0).
    const glm::vec3 at = toHolder * (block->position() - holder->position()) + rotation * (scale * box->center);
    mlst_Shapes.push_back(std::make_unique<BuiltShape>(box->shape(), scale));
    mp_ShellShape->addChildShape(toBullet(at, rotation), mlst_Shapes.back()->shape());
    ++mn_Blocks;
  }
  mp_Shell = std::make_unique<btRigidBody>(0.0f, nullptr, mp_ShellShape.get());
  mp_Shell->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  mp_Shell->setActivationState(DISABLE_DEACTIVATION);
  mp_Shell->setWorldTransform(toBullet(holder->position(), holder->rotation()));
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
              toBullet(o->position() + o->rotation() * (scale * c->center), o->rotation()), c->isTrigger);
  }
  // Slots start out as landed, so the first frame launches them all and each has a body by the
  // time poses are read.
  mlst_Flying.resize(static_cast<size_t>(inFlight));
}

PlainBulletFrame::~PlainBulletFrame() {
  // Goes from the end because removal moves the last object into the gap. The world must be empty
  // before the members go, as the bodies are destroyed before it.
  for (int i = m_World.getNumCollisionObjects() - 1; i >= 0; --i) {
    m_World.removeCollisionObject(m_World.getCollisionObjectArray()[i]);
  }
}

void PlainBulletFrame::addStatic(const SceneObject* object, btCollisionShape* shape, const btTransform& pose,
                                         bool trigger) {
  auto body = std::make_unique<btRigidBody>(0.0f, nullptr, shape);
  body->setWorldTransform(pose);
  if (trigger) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  m_World.addRigidBody(body.get(), 1 << object->layer(), maskOf(object->layer()));
  mlst_Statics.push_back(std::move(body));
}

void PlainBulletFrame::launch(int slot) {
  Flying& flying = mlst_Flying[static_cast<size_t>(slot)];
  // The recorded throws are used in rotation: with 3 of them, the fourth launch takes the first
  // again. The counter is never wrapped, so it is also the total launched.
  const Throw& t = mlst_Throws[mn_NextThrow++ % mlst_Throws.size()];
  if (flying.body) {
    m_World.removeRigidBody(flying.body.get());
  }
  // A new knife each throw, as the game makes one.
  ColliderShape box;
  box.size = t.boxSize;
  auto shape = std::make_unique<BuiltShape>(box, t.scale);
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  shape->shape()->calculateLocalInertia(t.mass, inertia);
  auto body = std::make_unique<btRigidBody>(t.mass, nullptr, shape->shape(), inertia);
  body->setWorldTransform(toBullet(t.position, t.rotation));
  body->setDamping(t.drag, t.angularDrag);
  body->setActivationState(DISABLE_DEACTIVATION);
  // Ties a contact back to its slot. The shell and statics keep Bullet's default of -1, which is
  // how sortContacts tells them from a throw.
  body->setUserIndex(slot);
  m_World.addRigidBody(body.get(), 1 << t.layer, maskOf(t.layer));
  // Bullet clears forces at the end of stepSimulation, so these push for the first fixed step
  // alone.
  body->applyCentralForce(toBullet(t.force));
  body->applyTorque(toBullet(t.torque));
  // The old body is freed before the old shape it points to.
  flying.body = std::move(body);
  flying.shape = std::move(shape);
  flying.landed = false;
}

void PlainBulletFrame::frame(const glm::vec3& holderPosition, const glm::quat& holderRotation, int subSteps) {
  for (size_t i = 0; i < mlst_Flying.size(); ++i) {
    if (mlst_Flying[i].landed) {
      launch(static_cast<int>(i));
    }
  }
  const btTransform shell = toBullet(holderPosition, holderRotation);
  mp_Shell->setWorldTransform(shell);
  // Bullet works out a kinematic body's velocity from the difference between these two transforms;
  // setting both alike makes the move a jump without velocity.
  mp_Shell->setInterpolationWorldTransform(shell);
  m_World.updateSingleAabb(mp_Shell.get());
  for (int i = 0; i < subSteps; ++i) {
    // With 0 as the maximum of substeps, Bullet takes exactly one step of the given length and
    // does no interpolation.
    m_World.stepSimulation(mf_FixedStep, 0, mf_FixedStep);
    sortContacts();
  }
  mlst_Positions.clear();
  mlst_Rotations.clear();
  for (const Flying& f : mlst_Flying) {
    const btTransform& t = f.body->getWorldTransform();
    mlst_Positions.push_back(fromBullet(t.getOrigin()));
    mlst_Rotations.push_back(fromBullet(t.getRotation()));
  }
  // This frame's pairs become the last frame's, and the swap lets both sets reuse their storage.
  std::swap(mlst_Touched, mlst_Touching);
  mlst_Touching.clear();
  mlst_Entered.clear();
}

void PlainBulletFrame::sortContacts() {
  const int count = m_Dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = m_Dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    if (!isTrigger(a) && !isTrigger(b)) {
      continue;
    }
    // The throw is the side that is not a trigger. If both are triggers, b is chosen, but it has
    // no slot and is dropped by the next check.
    const bool throwFirst = !isTrigger(a);
    const btCollisionObject* knife = throwFirst ? a : b;
    if (knife->getUserIndex() < 0) {
      continue;  // the shell passing over a button: no throw in it
    }
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      // Bullet keeps points of shapes that are near but still apart; a positive distance is not
      // yet a touch.
      if (point.getDistance() > 0.0f) {
        continue;
      }
      const int child = throwFirst ? point.m_index1 : point.m_index0;
      // The throw's address sits above the low 20 bits, which hold the block's child index plus
      // one, so an index of -1 becomes 0 and block 0 becomes 1.
      const auto key = (reinterpret_cast<std::uintptr_t>(knife) << 20) ^ static_cast<std::uint64_t>(child + 1);
      // A pair is new if this is its first contact in the frame and it did not touch in the last
      // one, so several points or substeps add it once.
      if (mlst_Touching.insert(key).second && mlst_Touched.count(key) == 0) {
        mlst_Entered.push_back(key);
      }
      mlst_Flying[static_cast<size_t>(knife->getUserIndex())].landed = true;
    }
  }
}
