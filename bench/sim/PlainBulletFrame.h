#pragma once
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class BuiltShape;
class SceneObject;

// The play frame's physics written straight on Bullet, as lean as a program of its own
// would be: the yardstick the game's frame is measured against. It is built from a
// running play scene so that it steps the same bodies: the shell's blocks as the box
// children of one kinematic trigger compound, the scene's static colliders, and throws
// launched as the game launched them. A throw ends as the game ends it: at its first
// touch of a block, or on its second frame in the ground; the next frame launches it
// again. Its knives are made once and launched again and again; what it keeps of each
// step is only what the game asks of its physics: which throws ended, which block each
// one entered, and where every throw is.
class PlainBulletFrame {
 public:
  // One throw as the game made it, read from its knife before its first step.
  struct Throw {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 boxSize{1.0f};
    int layer = 0;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    glm::vec3 force{0.0f};
    glm::vec3 torque{0.0f};
  };

  // `holder`: the object whose kinematic body holds the shell; `throws`: the throws to
  // launch in turn, `inFlight` of them at once.
  PlainBulletFrame(const SceneObject* holder, std::vector<Throw> throws, int inFlight, float fixedStep);
  ~PlainBulletFrame();
  PlainBulletFrame(const PlainBulletFrame&) = delete;
  PlainBulletFrame& operator=(const PlainBulletFrame&) = delete;

  // One frame: ended throws launched again, the shell put where the game holds it now,
  // `subSteps` fixed steps each followed by the walk over the contacts that finds the
  // throws that ended, and the throws' poses read back.
  void frame(const glm::vec3& holderPosition, const glm::quat& holderRotation, int subSteps);
  int blocks() const { return mn_Blocks; }
  long launched() const { return mn_Launched; }
  long blocksEntered() const { return mn_BlocksEntered; }

 private:
  // What a static or kinematic collider does to a throw that touches it.
  enum Role : int { kInert = -1, kShell = -2, kGround = -3 };
  struct Knife {
    std::unique_ptr<btRigidBody> body;
    bool flying = false;
    bool ended = false;
    bool inGround = false;      // touched the ground on this frame's steps
    bool wasInGround = false;   // and on the last frame's
  };
  void launch(Knife& knife);
  void walkContacts();
  void addStatic(const SceneObject* object, btCollisionShape* shape, const btTransform& pose, bool trigger,
                 Role role);
  btCollisionShape* boxFor(const Throw& t);

  btDefaultCollisionConfiguration m_Configuration;
  btCollisionDispatcher m_Dispatcher{&m_Configuration};
  btDbvtBroadphase m_Broadphase;
  btSequentialImpulseConstraintSolver m_Solver;
  btDiscreteDynamicsWorld m_World{&m_Dispatcher, &m_Broadphase, &m_Solver, &m_Configuration};
  float mf_FixedStep;
  std::vector<std::unique_ptr<BuiltShape>> mlst_Shapes;
  std::vector<std::unique_ptr<btRigidBody>> mlst_Statics;
  std::unique_ptr<btCompoundShape> mp_ShellShape;
  std::unique_ptr<btRigidBody> mp_Shell;
  std::vector<Throw> mlst_Throws;
  // Each recorded throw's box, made once: boxes of the same size are one shape.
  std::vector<std::unique_ptr<btBoxShape>> mlst_Boxes;
  std::vector<btCollisionShape*> mlst_ThrowShapes;
  size_t mn_NextThrow = 0;
  long mn_Launched = 0;
  long mn_BlocksEntered = 0;
  std::vector<Knife> mlst_Knives;
  std::vector<int> mlst_Entered;  // this frame's entered blocks, by compound child
  std::vector<glm::vec3> mlst_Positions;
  std::vector<glm::quat> mlst_Rotations;
  int mn_Blocks = 0;
};
