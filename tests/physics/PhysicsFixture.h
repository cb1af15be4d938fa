/*
 * Builds the ground the physics tests stand on: an engine per test, helpers that put colliders and
 * bodies into its scene, and a behaviour that records trigger callbacks as text. A test places
 * objects, steps the engine with frames(), then reads the recorded events or casts rays. Objects
 * are created through Scene's static calls, so the helpers need the engine that SetUp makes.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Physics.h"

// Writes down the trigger callbacks its object hears: "enter:Other" / "stay:Other".
class TriggerLog : public BehaviourOf<TriggerLog> {
 public:
  static constexpr const char* kTypeName = "TriggerLog";
  std::vector<std::string> events;
  bool destroyOtherOnEnter = false;
  bool switchOffOtherOnEnter = false;
  void onTriggerEnter(SceneObject* other) override {
    // The name is read before either switch below can destroy or switch off the other object.
    events.push_back("enter:" + other->name());
    if (destroyOtherOnEnter) {
      Scene::destroy(other);
    }
    if (switchOffOtherOnEnter) {
      Scene::switchOff(other);
    }
  }
  void onTriggerStay(SceneObject* other) override { events.push_back("stay:" + other->name()); }
  // Matches the whole string, so "enter:Knife1" does not count "enter:Knife10".
  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) {
      n += e == event ? 1 : 0;
    }
    return n;
  }
};

// A fresh headless engine for each test; scene files a test writes are searched first.
class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running at the same time out of each other's
    // directories.
    dir = std::filesystem::temp_directory_path() / ("stovanel-physics-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "scenes");
    engine = std::make_unique<Engine>(EngineOptions{{dir, STOVANEL_ASSET_DIR}, 1234u});
  }
  void TearDown() override {
    engine.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // teardown.
    std::filesystem::remove_all(dir, ec);
  }
  void frames(int count) { engine->run(count); }
  void writeScene(const std::string& name, const std::string& text) {
    std::ofstream(dir / "scenes" / (name + ".json")) << text;
  }

  PhysicsWorld& world() { return engine->service<PhysicsWorld>(); }

  SceneObject* box(const std::string& name, const glm::vec3& position, const glm::vec3& size, bool trigger,
                   SceneObject* parent = nullptr) {
    SceneObject* o = Scene::create(name, parent);
    // Sets the position through setPosition even under a parent; tests wanting a place relative to
    // the parent call setLocalPosition afterwards.
    o->setPosition(position);
    auto* c = o->addComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return o;
  }
  Rigidbody* body(SceneObject* o, float mass = 1.0f, bool kinematic = false, bool gravity = true) {
    auto* rb = o->addComponent<Rigidbody>();
    rb->mass = mass;
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
  }

  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
};
