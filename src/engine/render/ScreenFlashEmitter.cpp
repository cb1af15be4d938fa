/*
 * Keeps the short-lived flashes of one emitter. play() builds a flash from the fixed look of its
 * effect number and the emitter's own size and colour, and simulate() ages the flashes and drops
 * those that have run their time. The emitter is in the registry while enabled, and disabling it
 * discards its flashes.
 */
#include <algorithm>

#include "engine/render/RenderRegistry.h"
#include "platform/Effects.h"

STOVANEL_REGISTER_BEHAVIOUR(ScreenFlashEmitter)

namespace {
struct FlashLook {
  float duration;
  float size;  // times the emitter's size
};

FlashLook look(int effect) {
  switch (effect) {
    case 2: return {0.6f, 3.0f};
    case 3: return {0.5f, 4.0f};
    default: return {0.35f, 1.0f};
  }
}
}  // namespace

ScreenFlashEmitter::ScreenFlashEmitter(const ScreenFlashEmitter& other)
    : BehaviourOf<ScreenFlashEmitter>(other), size(other.size), color(other.color) {}

void ScreenFlashEmitter::fields(FieldVisitor& v) {
  v.field("size", size);
  v.field("color", color);
}

void ScreenFlashEmitter::onEnable() {
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->add(this);
  }
}

void ScreenFlashEmitter::onDisable() {
  mlst_Flashes.clear();
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->remove(this);
  }
}

void ScreenFlashEmitter::play(int effect, const glm::vec2& point) {
  // A number outside 1 to 3 is played and stored as effect 1, which takes the default look.
  const int known = effect >= 1 && effect <= 3 ? effect : 1;
  const FlashLook l = look(known);
  ScreenFlash flash;
  flash.effect = known;
  // The point gives x and y; the depth is that of the emitter's object.
  flash.position = glm::vec3(point, gameObject()->position().z);
  flash.duration = l.duration;
  // An emitter of size 2 at scale 1 shows effect 3 at 2 * 4 = 8.
  flash.size = size * l.size * gameObject()->lossyScale().x;
  flash.color = color;
  // Each star turns a little differently, from where it appears on the screen.
  flash.spin = static_cast<float>(static_cast<int>((point.x * 97.0f + point.y * 61.0f) * 10.0f) % 360);
  mlst_Flashes.push_back(flash);
}

void ScreenFlashEmitter::simulate(float unscaledDt) {
  for (ScreenFlash& f : mlst_Flashes) {
    f.age += unscaledDt;
  }
  std::erase_if(mlst_Flashes, [](const ScreenFlash& f) { return f.age >= f.duration; });
}
