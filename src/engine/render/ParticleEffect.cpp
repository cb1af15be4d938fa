/*
 * Emits and moves the sparks of one effect. play() opens emission with a burst of `count`; each
 * simulate() then ages and moves the live sparks, drops the expired ones, emits the whole sparks
 * owed and adds the next share of `rate` to the debt. While enabled, the effect sits in the
 * registry, whose step drives simulate() and lends one random state to its effects in turn.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/RenderRegistry.h"
#include "platform/Effects.h"

STOVANEL_REGISTER_BEHAVIOUR(ParticleEffect)

namespace {
// A small generator of our own (xorshift) so sparks never draw from the game's dice.
float unit(unsigned& state) {
  // A state of zero would stay zero under these shifts, so the seed must be something else.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // The low 24 bits fit a float exactly, and the result can be 0 and also exactly 1.
  return static_cast<float>(state & 0xffffffu) / static_cast<float>(0xffffffu);
}

float between(const glm::vec2& range, unsigned& state) { return range.x + (range.y - range.x) * unit(state); }

// A direction within `spread` degrees of `axis`, evenly over that cap of the sphere.
glm::vec3 within(const glm::vec3& axis, float spread, unsigned& state) {
  // A spread of 0 gives a cosine of 1 and so the axis itself, 90 gives 0 and a half sphere, 180
  // gives -1 and the whole sphere.
  const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
  // Drawing the cosine evenly spreads directions evenly by area; drawing the angle evenly would
  // crowd them around the axis.
  const float cosTheta = 1.0f - unit(state) * (1.0f - cosMax);
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = glm::two_pi<float>() * unit(state);
  const glm::vec3 w = glm::length(axis) > 0.0f ? glm::normalize(axis) : glm::vec3(0.0f, 1.0f, 0.0f);
  // The helper must not be parallel to w, or the cross product would vanish and could not be
  // normalized. Near the vertical the x axis takes over.
  const glm::vec3 helper = std::abs(w.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 u = glm::normalize(glm::cross(helper, w));
  const glm::vec3 v = glm::cross(w, u);
  return u * (std::cos(phi) * sinTheta) + v * (std::sin(phi) * sinTheta) + w * cosTheta;
}
}  // namespace

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : BehaviourOf<ParticleEffect>(other),
      count(other.count),
      rate(other.rate),
      duration(other.duration),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      lifetime(other.lifetime),
      speed(other.speed),
      size(other.size),
      direction(other.direction),
      spread(other.spread),
      gravity(other.gravity),
      drag(other.drag),
      colors(other.colors),
      shape(other.shape),
      additive(other.additive) {}

void ParticleEffect::fields(FieldVisitor& v) {
  v.field("count", count);
  v.field("rate", rate);
  v.field("duration", duration);
  v.field("loop", loop);
  v.field("playOnEnable", playOnEnable);
  v.field("lifetime", lifetime);
  v.field("speed", speed);
  v.field("size", size);
  v.field("direction", direction);
  v.field("spread", spread);
  v.field("gravity", gravity);
  v.field("drag", drag);
  v.field("colors", colors);
  v.field("shape", shape);
  v.field("additive", additive);
}

void ParticleEffect::onEnable() {
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->add(this);
  }
  if (playOnEnable) {
    play();
  }
}

void ParticleEffect::onDisable() {
  clear();
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->remove(this);
  }
}

void ParticleEffect::play() {
  mbln_Emitting = true;
  mf_Elapsed = 0.0f;
  // The burst is booked as a debt, not emitted here, so it appears at the next simulate(). Setting
  // the value also drops any fraction left from an earlier play.
  mf_Owed = static_cast<float>(std::max(count, 0));
}

// Sparks already in flight live out their time; clear() is what removes them at once.
void ParticleEffect::stop() { mbln_Emitting = false; }

void ParticleEffect::clear() {
  mbln_Emitting = false;
  mlst_Particles.clear();
}

void ParticleEffect::emit(int sparks, unsigned& randomState) {
  const SceneObject* o = gameObject();
  // The x component of the world scale stands for all three axes, here and in simulate().
  const float scale = o->lossyScale().x;
  const glm::vec3 origin = o->position();
  const glm::vec3 axis = o->transformDirection(direction);
  // Colours lie flat, four floats each, and an incomplete last one is ignored: 10 floats make 2
  // colours.
  const std::size_t palette = colors.size() / 4;
  for (int i = 0; i < sparks; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = within(axis, spread, randomState) * between(speed, randomState) * scale;
    p.lifetime = std::max(between(lifetime, randomState), 0.01f);
    p.startSize = size.x * scale;
    p.endSize = size.y * scale;
    if (palette > 0) {
      // unit() can return exactly 1, which with 3 colours would pick index 3, so the index is held
      // at 2.
      const std::size_t pick = std::min(palette - 1, static_cast<std::size_t>(unit(randomState) * static_cast<float>(palette)));
      p.color = glm::vec4(colors[pick * 4], colors[pick * 4 + 1], colors[pick * 4 + 2], colors[pick * 4 + 3]);
    }
    mlst_Particles.push_back(p);
  }
}

void ParticleEffect::simulate(float dt, unsigned& randomState) {
  const float scale = gameObject()->lossyScale().x;
  // The floor at zero makes a strong drag or a long step halt a spark instead of reversing it. A
  // drag of 2 over 0.1 s leaves a factor of 0.8.
  const float slow = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : mlst_Particles) {
    p.age += dt;
    p.velocity.y -= gravity * scale * dt;
    p.velocity *= slow;
    p.position += p.velocity * dt;
  }
  // Expired sparks go before new ones are emitted, so a new spark first ages in the next step.
  std::erase_if(mlst_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!mbln_Emitting) {
    return;
  }
  mf_Elapsed += dt;
  // Only whole sparks are emitted and the fraction is carried over. At 6 per second and steps of
  // 0.25 s each step adds 1.5, so the rate alone gives 1 spark, then 2, then 1 again.
  const int now = static_cast<int>(mf_Owed);
  mf_Owed -= static_cast<float>(now);
  emit(now, randomState);
  // This check follows the emission, so an effect with zero duration still gives its burst before
  // it ends.
  if (mf_Elapsed < duration || loop) {
    mf_Owed += rate * dt;
  } else {
    mbln_Emitting = false;
  }
}
