#pragma once
#include <vector>

#include "engine/Engine.h"
#include "platform/Effects.h"
#include "platform/Mesh.h"

// What an engine has to draw: its enabled renderers, lights, particle effects and
// flash emitters, kept as they are switched on and off. An engine service; it also
// moves the sparks and flashes once a frame (after the update, in game time for
// sparks, real time for flashes).
class RenderRegistry : public FrameSystem {
 public:
  static constexpr Engine::Phase kPhase = Engine::Phase::AfterUpdate;

  explicit RenderRegistry(Engine& engine);
  // The running engine's registry, made on first use; none without an engine.
  static RenderRegistry* current();

  void add(MeshRenderer* renderer) { insert(mlst_Renderers, renderer); }
  void remove(MeshRenderer* renderer) { erase(mlst_Renderers, renderer); }
  void add(ParticleEffect* effect) { insert(mlst_Effects, effect); }
  void remove(ParticleEffect* effect) { erase(mlst_Effects, effect); }
  void add(ScreenFlashEmitter* emitter) { insert(mlst_Emitters, emitter); }
  void remove(ScreenFlashEmitter* emitter) { erase(mlst_Emitters, emitter); }
  void add(Light* light);
  void remove(Light* light);

  const std::vector<MeshRenderer*>& renderers() const { return mlst_Renderers; }
  const std::vector<ParticleEffect*>& effects() const { return mlst_Effects; }
  const std::vector<ScreenFlashEmitter*>& emitters() const { return mlst_Emitters; }
  const std::vector<Light*>& lights() const { return mlst_Lights; }

  void step(float dt, float unscaledDt) override;

 private:
  // Swap-removal keeps thousands of blocks cheap to switch off.
  template <typename T>
  static void insert(std::vector<T*>& list, T* item) {
    if (item->mn_Slot >= 0) {
      return;
    }
    item->mn_Slot = static_cast<int>(list.size());
    list.push_back(item);
  }
  template <typename T>
  static void erase(std::vector<T*>& list, T* item) {
    const int slot = item->mn_Slot;
    if (slot < 0 || slot >= static_cast<int>(list.size()) || list[static_cast<std::size_t>(slot)] != item) {
      return;
    }
    list[static_cast<std::size_t>(slot)] = list.back();
    list[static_cast<std::size_t>(slot)]->mn_Slot = slot;
    list.pop_back();
    item->mn_Slot = -1;
  }

  std::vector<MeshRenderer*> mlst_Renderers;
  std::vector<ParticleEffect*> mlst_Effects;
  std::vector<ScreenFlashEmitter*> mlst_Emitters;
  std::vector<Light*> mlst_Lights;
  // The sparks' own random numbers, so effects never shift the game's draws.
  unsigned mn_RandomState = 0x9e3779b9u;
};
