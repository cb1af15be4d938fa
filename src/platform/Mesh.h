#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Bounds.h"
#include "platform/Scene.h"

// Triangles of a mesh on the CPU side: positions, normals, optional vertex colours,
// and indices (three per triangle a, b, c, with cross(b - a, c - a) pointing out of
// the front face). Shared by every renderer that shows it and by mesh colliders.
struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;  // empty, or one per position (multiplies the material colour)
  std::vector<std::uint32_t> indices;
  Bounds bounds;  // in the mesh's own space

  // Recomputes `bounds` from the positions.
  void refreshBounds();
};

// Builds primitive meshes centred on the origin. The physics code builds mesh
// colliders from the same data: MeshFilter::sharedMesh() of the object, or these.
namespace MeshBuilder {
MeshData box(const glm::vec3& size);
MeshData sphere(float radius, int segments, int rings);
// Upright (along +y), with caps.
MeshData cylinder(float radius, float height, int segments);
// Base at -height/2, tip at +height/2.
MeshData cone(float radius, float height, int segments);
// Lying in the x-z plane.
MeshData torus(float radius, float tubeRadius, int segments, int tubeSegments);
// In the x-y plane, facing -z (towards a camera that looks along +z).
MeshData quad(const glm::vec2& size);
// Triangles given as flat lists: xyz per vertex, three indices per triangle, and
// optionally rgba per vertex; flat normals are computed per triangle.
MeshData fromTriangles(const std::vector<float>& xyz, const std::vector<int>& triangles,
                       const std::vector<float>& rgba = {});
}  // namespace MeshBuilder

// The mesh of a scene object: a primitive with sizes and segments, or vertex data.
// Scene files: {"type": "MeshFilter", "shape": "box", "size": [1, 1, 1]}; shapes
// "box" (size), "sphere" (radius, segments, rings), "cylinder" and "cone" (radius,
// height, segments), "torus" (radius, tubeRadius, segments, rings), "quad" (size x, y),
// "triangles" (vertices: flat xyz list, triangles: flat index list, vertexColors: flat
// rgba list or empty), "model" (model: a binary glTF file under Resources, node: the
// name of the object's node in it). Equal descriptions share one mesh.
class MeshFilter : public BehaviourOf<MeshFilter> {
 public:
  static constexpr const char* kTypeName = "MeshFilter";

  std::string shape = "box";
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 1.0f;
  float tubeRadius = 0.15f;
  int segments = 24;
  int rings = 12;
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<float> vertexColors;
  std::string model;
  std::string node;

  void fields(FieldVisitor& v) override;

  // The mesh of the description, built (or found among the shared ones) on first use
  // and again after refresh(); an unknown shape gives an empty mesh and one log line.
  std::shared_ptr<const MeshData> sharedMesh() const;
  // Shows a mesh made in code instead of the description.
  void setMesh(std::shared_ptr<const MeshData> mesh);
  // The description changed: build again on next use.
  void refresh() {
    mp_Mesh.reset();
    mbln_Custom = false;
  }

 private:
  mutable std::shared_ptr<const MeshData> mp_Mesh;
  bool mbln_Custom = false;
};

// Colours of a surface by property name and the shader that draws it. Every renderer
// owns its material, so changing one block's emission leaves the others alone.
// Shaders: "Standard" (lit, back faces culled), "DoubleSided" (lit, both faces),
// "Unlit" (flat colour), "Transparent" (lit, blended by the colour's alpha).
class Material {
 public:
  std::string shader = "Standard";

  // "_Color" (the base colour) and "_EmissionColor" (light the surface gives off,
  // added on top: the white hit flash of a block) are drawn; other names are kept.
  glm::vec4 getColor(const std::string& name) const;
  void setColor(const std::string& name, const glm::vec4& value);
  bool hasProperty(const std::string& name) const;

  glm::vec4 color() const { return getColor("_Color"); }
  void setColor(const glm::vec4& value) { setColor("_Color", value); }
  glm::vec4 emission() const { return getColor("_EmissionColor"); }
  bool transparent() const { return shader == "Transparent"; }
  bool doubleSided() const { return shader == "DoubleSided"; }
  bool lit() const { return shader != "Unlit"; }

 private:
  glm::vec4 mc_Color{1.0f};
  glm::vec4 mc_Emission{0.0f, 0.0f, 0.0f, 1.0f};
  std::map<std::string, glm::vec4> mlst_Others;
};

// Draws the object's MeshFilter mesh with its material, on the object's render layer.
// Scene files: {"type": "MeshRenderer", "color": [r,g,b,a], "emissionColor": [r,g,b,a],
// "shader": "Standard"}.
class MeshRenderer : public BehaviourOf<MeshRenderer> {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";

  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& other);

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;

  // This renderer's own material.
  Material& material() { return m_Material; }
  const Material& material() const { return m_Material; }
  // The mesh drawn (the MeshFilter's on the same object); none without a filter.
  std::shared_ptr<const MeshData> mesh() const;
  // The mesh's box in world space; empty (zero size at the object) without a mesh.
  Bounds bounds() const;

 private:
  friend class RenderRegistry;
  Material m_Material;
  int mn_Slot = -1;  // place in the engine's list of drawn renderers; copies start unlisted
};

// A directional light shining along its object's forward axis. The scene's ambient
// light is the brightest `ambient` of its active lights; with no light at all the
// renderer lights from over the camera's shoulder so nothing turns black.
class Light : public BehaviourOf<Light> {
 public:
  static constexpr const char* kTypeName = "Light";

  glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};
  float intensity = 1.0f;
  glm::vec4 ambient{0.42f, 0.44f, 0.5f, 1.0f};

  void fields(FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  glm::vec3 direction() const;

 private:
  friend class RenderRegistry;
};
