/*
 * Stores a material's colours by name: two names have their own members, and any other goes into a
 * map that grows when set.
 */
#include "platform/Mesh.h"

glm::vec4 Material::getColor(const std::string& name) const {
  if (name == "_Color") {
    return mc_Color;
  }
  if (name == "_EmissionColor") {
    return mc_Emission;
  }
  const auto it = mlst_Others.find(name);
  // An unknown name reads as transparent black, the same as a stored zero; hasProperty tells the
  // two apart.
  return it != mlst_Others.end() ? it->second : glm::vec4(0.0f);
}

void Material::setColor(const std::string& name, const glm::vec4& value) {
  if (name == "_Color") {
    mc_Color = value;
  } else if (name == "_EmissionColor") {
    mc_Emission = value;
  } else {
    mlst_Others[name] = value;
  }
}

bool Material::hasProperty(const std::string& name) const {
  return name == "_Color" || name == "_EmissionColor" || mlst_Others.count(name) != 0;
}
