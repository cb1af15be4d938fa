/*
 * Finds the running engine's registry, keeps the list of lights free of duplicates, and advances
 * the effects and then the flash emitters.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

RenderRegistry::RenderRegistry(Engine&) {}

RenderRegistry* RenderRegistry::current() {
  Engine* engine = Engine::current();
  return engine != nullptr ? &engine->service<RenderRegistry>() : nullptr;
}

void RenderRegistry::add(Light* light) {
  // Lights are found by searching the list, not through mn_Slot as the other kinds are.
  if (std::find(mlst_Lights.begin(), mlst_Lights.end(), light) == mlst_Lights.end()) {
    mlst_Lights.push_back(light);
  }
}

void RenderRegistry::remove(Light* light) { std::erase(mlst_Lights, light); }

void RenderRegistry::step(float dt, float unscaledDt) {
  for (ParticleEffect* effect : mlst_Effects) {
    effect->simulate(dt, mn_RandomState);
  }
  for (ScreenFlashEmitter* emitter : mlst_Emitters) {
    emitter->simulate(unscaledDt);
  }
}
