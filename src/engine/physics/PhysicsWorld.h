#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/TriggerTracker.h"
#include "platform/Physics.h"

class btCollisionShape;
class btDiscreteDynamicsWorld;

// The one Bullet world of an engine. Colliders and bodies register themselves when they
// are switched on; new ones are added in one batch at the next step. A body's colliders
// (on its object and on children down to the next body) become the children of one
// compound per layer and trigger kind, so a shell of thousands of blocks under one
// kinematic body costs one Bullet object, and the child index names the block.
class PhysicsWorld : public FrameSystem {
 public:
  static constexpr Engine::Phase kPhase = Engine::Phase::Physics;
  static constexpr float kDefaultFixedStep = 1.0f / 120.0f;
  static constexpr int kMaxSubSteps = 32;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // Syncs moved transforms into Bullet, runs the fixed steps due, writes the dynamic
  // bodies back and delivers the trigger callbacks.
  void step(float dt, float unscaledDt) override;
  // The collision matrix belongs to a scene: the next one starts with every pair meeting.
  void sceneUnloading() override;

  void addCollider(Collider* collider);
  void removeCollider(Collider* collider);
  // The collider's shape changed: it is rebuilt at the next step.
  void refreshCollider(Collider* collider);
  void addBody(Rigidbody* body);
  void removeBody(Rigidbody* body);
  Rigidbody* attachedRigidbody(const Collider* collider) const;

  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask);

  void ignoreLayerCollision(int a, int b, bool ignore);
  bool ignoresLayerCollision(int a, int b) const;
  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& value);
  float fixedStep() const { return mf_FixedStep; }
  void setFixedStep(float seconds);

  // What the last frame's physics cost, for profiles.
  struct Stats {
    double syncSeconds = 0.0;
    double simulateSeconds = 0.0;
    double triggerSeconds = 0.0;
    int subSteps = 0;
    int bulletObjects = 0;
    int colliders = 0;
  };
  const Stats& lastStats() const { return m_Stats; }

  struct Member;
  struct Part;
  struct Body;

 private:
  void processPending();
  // Pending colliders in, every pose synced; again for those that moved house.
  void bringUpToDate();
  void place(Member* member);
  void detach(Member* member);
  Body* bodyFor(Collider* collider);
  Body* staticBody(SceneObject* object);
  Part* partFor(Body* body, bool trigger, int layer, bool concave);
  void addPartToWorld(Part* part);
  void removePartFromWorld(Part* part);
  void dropBodyIfEmpty(Body* body);
  void readdAll();
  void syncBodies();
  // Colliders whose objects changed since the last sync are measured again; the others
  // keep their place in their body, so a spinning shell costs only its holder's pose.
  void noteChangedObjects();
  void noteColliders(SceneObject* object);
  void syncMembers(Body* body, std::vector<Member*>& moved);
  void syncMember(Body* body, Part* part, Member* m, std::vector<Member*>& moved);
  void refreshBounds(Body* body);
  // A part of one collider at its body's own place is simulated as that collider's shape
  // alone, which Bullet meets without going through a compound; else as the compound.
  void chooseShape(Part* part);
  void setShape(Part* part, btCollisionShape* shape);
  void applyForces(Body* body);
  void followDynamic(Body* body);
  void writeBack(Body* body);
  void collectOverlaps();
  void deliverTriggers();
  Member* memberOf(const Part* part, int childIndex) const;
  Member* liveMember(std::uint64_t id) const;
  // The moving bodies, then the static ones, each in the order they were made.
  template <typename F>
  void forEachBody(F fn) {
    for (Body* body : mlst_RigidOrder) {
      fn(body);
    }
    for (Body* body : mlst_StaticOrder) {
      fn(body);
    }
  }

  struct Bullet;
  std::unique_ptr<Bullet> mp_Bullet;
  std::unordered_map<std::uint64_t, std::unique_ptr<Member>> mlst_Members;
  std::unordered_map<const Rigidbody*, std::unique_ptr<Body>> mlst_RigidBodies;
  std::unordered_map<const SceneObject*, std::unique_ptr<Body>> mlst_StaticBodies;
  // The bodies in the order they were made: Bullet hears of them in that order, so its
  // pairs, and the trigger callbacks that follow them, do not hang on heap addresses.
  std::vector<Body*> mlst_RigidOrder;
  std::vector<Body*> mlst_StaticOrder;
  std::vector<std::uint64_t> mlst_Pending;
  std::vector<std::uint64_t> mlst_Noted;
  // The colliders on each object, and the objects that carry a body.
  std::unordered_map<const SceneObject*, std::vector<Member*>> mlst_MembersOn;
  std::unordered_map<const SceneObject*, int> mlst_BodyOwners;
  long mn_Syncs = 0;
  Engine* mp_Engine;
  std::uint64_t mn_NextId = 1;
  std::uint64_t mn_NextConcavePart = 1;
  std::array<std::uint32_t, 32> mlst_LayerMasks;
  float mf_FixedStep = kDefaultFixedStep;
  float mf_Accumulator = 0.0f;
  TriggerTracker m_Triggers;
  Stats m_Stats;
};
