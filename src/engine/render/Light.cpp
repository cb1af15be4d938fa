/*
 * Keeps a light in the current render registry while it is enabled; without a registry, switching
 * it on or off does nothing.
 */
#include "engine/render/RenderRegistry.h"
#include "platform/Mesh.h"

STOVANEL_REGISTER_BEHAVIOUR(Light)

void Light::fields(FieldVisitor& v) {
  v.field("color", color);
  v.field("intensity", intensity);
  v.field("ambient", ambient);
}

void Light::onEnable() {
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->add(this);
  }
}

void Light::onDisable() {
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->remove(this);
  }
}

// Asked of the object on each call, so it follows the object's turns.
glm::vec3 Light::direction() const { return gameObject()->forward(); }
