#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <optional>

#include "platform/Scene.h"

// A piece of the frame that lives beside the scene: physics, tweens, audio, rendering.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void step(float dt, float unscaledDt) = 0;
  // The scene is about to be replaced: drop what belongs to it.
  virtual void sceneUnloading() {}
};

struct EngineOptions {
  // Folders searched in order for scenes/ and Resources/; empty: the source and build
  // asset folders.
  std::vector<std::filesystem::path> assetRoots;
  std::uint32_t seed = 0;
};

// The headless engine: owns the running scene, the clock, the input of the frame and
// the scheduler, and runs one frame in the fixed order: input, physics, update,
// tweens/delayed calls/routines, late update, destruction, scene swap.
class Engine {
 public:
  enum class Phase { Physics, AfterUpdate, AfterFrame };

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that the game's static calls reach: the newest one this thread created,
  // or on a thread that created none, the newest one created on any thread.
  static Engine* current();

  // Loads a scene at once (for the first scene of a run); later changes go through
  // Scene::loadScene and happen between frames.
  bool loadScene(const std::string& name);
  // Runs one frame of `dt` unscaled seconds.
  void step(float dt);
  // Runs `frames` frames of 1/60 s.
  void run(int frames, float dt = 1.0f / 60.0f);

  void addSystem(Phase phase, FrameSystem* system);
  void removeSystem(FrameSystem* system);

  // A per-engine service (physics world, tweens, audio), made on first use, stepped in
  // its phase and owned by the engine; it outlives every scene object. T is built as
  // T(Engine&) and names its phase in `static constexpr Engine::Phase kPhase`.
  template <typename T>
  T& service() {
    auto it = mlst_Services.find(std::type_index(typeid(T)));
    if (it == mlst_Services.end()) {
      auto made = std::make_unique<T>(*this);
      addSystem(T::kPhase, made.get());
      mlst_ServiceOrder.push_back(std::type_index(typeid(T)));
      it = mlst_Services.emplace(std::type_index(typeid(T)), std::move(made)).first;
    }
    return static_cast<T&>(*it->second);
  }
  template <typename T>
  T* findService() {
    auto it = mlst_Services.find(std::type_index(typeid(T)));
    return it == mlst_Services.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  const std::vector<std::filesystem::path>& assetRoots() const { return mlst_AssetRoots; }
  std::optional<std::filesystem::path> findAsset(const std::string& relative) const;

  // Names called on an object (sent, invoked or delayed) that no behaviour of it
  // registered, in the order first seen; each is logged once as a warning. A call sent
  // to nobody is a fault the game would never show, so tests read this list.
  const std::vector<std::string>& unansweredCalls() const;

  struct Impl;
  Impl& impl() { return *mp_Impl; }

 private:
  std::vector<std::filesystem::path> mlst_AssetRoots;
  std::unique_ptr<Impl> mp_Impl;
  std::unordered_map<std::type_index, std::unique_ptr<FrameSystem>> mlst_Services;
  std::vector<std::type_index> mlst_ServiceOrder;
};
