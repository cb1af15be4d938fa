/*
 * Connects a mesh-drawing behaviour to the list of things to draw: it enters the registry when
 * enabled and leaves it when disabled. The geometry is not kept here but looked up through the
 * MeshFilter of the same object at each call, and the world bounds are worked out from that
 * lookup.
 */
#include "engine/render/RenderRegistry.h"
#include "platform/Mesh.h"

STOVANEL_REGISTER_BEHAVIOUR(MeshRenderer)

MeshRenderer::MeshRenderer(const MeshRenderer& other) : BehaviourOf<MeshRenderer>(other), m_Material(other.m_Material) {}

void MeshRenderer::fields(FieldVisitor& v) {
  // The visitor works on local copies, so a colour it changes reaches the material only through
  // the write-back at the end.
  glm::vec4 color = m_Material.color();
  glm::vec4 emission = m_Material.emission();
  v.field("color", color);
  v.field("emissionColor", emission);
  v.field("shader", m_Material.shader);
  m_Material.setColor("_Color", color);
  m_Material.setColor("_EmissionColor", emission);
}

void MeshRenderer::onEnable() {
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->add(this);
  }
}

void MeshRenderer::onDisable() {
  if (RenderRegistry* registry = RenderRegistry::current()) {
    registry->remove(this);
  }
}

std::shared_ptr<const MeshData> MeshRenderer::mesh() const {
  const MeshFilter* filter = gameObject() != nullptr ? gameObject()->getComponent<MeshFilter>() : nullptr;
  return filter != nullptr ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const std::shared_ptr<const MeshData> data = mesh();
  if (!data || data->positions.empty()) {
    return Bounds{gameObject() != nullptr ? gameObject()->position() : glm::vec3(0.0f), glm::vec3(0.0f)};
  }
  // mesh() gives data only when there is an object, so gameObject() needs no second check here.
  return data->bounds.transformed(gameObject()->localToWorldMatrix());
}
