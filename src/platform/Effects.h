#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Scene.h"

// One spark of a particle effect, in world space.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 0.1f;
  float endSize = 0.0f;

  float life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
  float size() const { return startSize + (endSize - startSize) * life(); }
};

// A burst of coloured sparks (hits, breaks, the clear effect). Plays when enabled:
// `count` sparks at once, then `rate` per second for `duration` seconds (or for ever
// with `loop`). Sparks leave along `direction` (local) within `spread` degrees
// (180: every way), slow down by `drag`, fall by `gravity`, shrink from size.x to
// size.y and fade out. Speeds and sizes scale with the object's scale. They move in
// game time and live in world space, so moving the effect leaves them where they were.
// Shapes: "dot" (soft round), "square", "star", "streak" (stretched along the flight).
class ParticleEffect : public BehaviourOf<ParticleEffect> {
 public:
  static constexpr const char* kTypeName = "ParticleEffect";

  int count = 20;
  float rate = 0.0f;
  float duration = 0.0f;
  bool loop = false;
  bool playOnEnable = true;
  glm::vec2 lifetime{0.4f, 0.8f};
  glm::vec2 speed{2.0f, 4.0f};
  glm::vec2 size{0.25f, 0.0f};
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float spread = 180.0f;
  float gravity = 4.0f;
  float drag = 1.0f;
  // Flat rgba list: each spark takes one of these colours at random.
  std::vector<float> colors{1.0f, 1.0f, 1.0f, 1.0f};
  std::string shape = "dot";
  bool additive = true;

  ParticleEffect() = default;
  ParticleEffect(const ParticleEffect& other);

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  void play();
  // Stops emitting; sparks in flight live out their time.
  void stop();
  void clear();
  bool isEmitting() const { return mbln_Emitting; }
  // Emitting, or sparks still in flight.
  bool isAlive() const { return mbln_Emitting || !mlst_Particles.empty(); }
  const std::vector<Particle>& particles() const { return mlst_Particles; }

  // Moves the sparks by one frame; the engine's particle system calls it.
  void simulate(float dt, unsigned& randomState);

 private:
  friend class RenderRegistry;
  void emit(int sparks, unsigned& randomState);

  std::vector<Particle> mlst_Particles;
  bool mbln_Emitting = false;
  float mf_Elapsed = 0.0f;
  float mf_Owed = 0.0f;  // part of a spark owed by `rate` from earlier frames
  int mn_Slot = -1;
};

// One flash of the 2D screen-effect emitter, in the UI's world space.
struct ScreenFlash {
  int effect = 1;
  glm::vec3 position{0.0f};
  float age = 0.0f;
  float duration = 0.4f;
  float size = 1.0f;
  glm::vec4 color{1.0f};
  float spin = 0.0f;  // degrees, drawn once per flash

  float life() const { return duration > 0.0f ? age / duration : 1.0f; }
};

// Plays a numbered flash at a point of the UI (a point of the world as the UI camera
// sees it; the emitter's own z is kept). Effects: 1 a quick ring (taps), 2 a big star
// burst, 3 a soft glow (fever start); any other number plays as 1. Flashes run in real
// time, so a pause or time scale does not freeze them. `size` is in world units of the
// UI, scaled by the object's scale.
class ScreenFlashEmitter : public BehaviourOf<ScreenFlashEmitter> {
 public:
  static constexpr const char* kTypeName = "ScreenFlashEmitter";

  float size = 0.3f;
  glm::vec4 color{1.0f, 0.95f, 0.7f, 1.0f};

  ScreenFlashEmitter() = default;
  ScreenFlashEmitter(const ScreenFlashEmitter& other);

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  void play(int effect, const glm::vec2& point);
  const std::vector<ScreenFlash>& flashes() const { return mlst_Flashes; }
  void simulate(float unscaledDt);

 private:
  friend class RenderRegistry;
  std::vector<ScreenFlash> mlst_Flashes;
  int mn_Slot = -1;
};
