#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_set>
#include <vector>

class BuiltShape;
class SceneObject;

// The play frame's physics written straight on Bullet with nothing of the engine around
// it: the yardstick the game's frame is measured against. It is built from a running play
// scene so that it steps the same bodies: the shell's blocks as the box children of one
// kinematic trigger compound, the scene's static colliders, and throws launched as the
// game launched them, each thrown again once it has landed.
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

  // One frame: landed throws launched again, the shell put where the game holds it now,
  // `subSteps` fixed steps each followed by the walk over the contacts that finds which
  // block each throw entered, and the throws' poses read back.
  void frame(const glm::vec3& holderPosition, const glm::quat& holderRotation, int subSteps);
  int blocks() const { return mn_Blocks; }
  long launched() const { return static_cast<long>(mn_NextThrow); }

 private:
  struct Flying {
    std::unique_ptr<BuiltShape> shape;
    std::unique_ptr<btRigidBody> body;
    bool landed = true;
  };
  void launch(int slot);
  void sortContacts();
  void addStatic(const SceneObject* object, btCollisionShape* shape, const btTransform& pose, bool trigger);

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
  size_t mn_NextThrow = 0;
  std::vector<Flying> mlst_Flying;
  std::vector<glm::vec3> mlst_Positions;
  std::vector<glm::quat> mlst_Rotations;
  // Which (throw, block) pairs touch now and touched on the last frame, and the new ones.
  std::unordered_set<std::uint64_t> mlst_Touching;
  std::unordered_set<std::uint64_t> mlst_Touched;
  std::vector<std::uint64_t> mlst_Entered;
  int mn_Blocks = 0;
};
