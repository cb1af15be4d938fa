#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "desktop/render/DrawCounter.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/GpuMeshes.h"

class Camera;
class RenderRegistry;

// The lights a camera's meshes are drawn with.
struct SceneLighting {
  int count = 0;
  std::array<glm::vec3, 2> direction{};
  std::array<glm::vec3, 2> color{};
  glm::vec3 ambient{0.45f};
};

// Draws the enabled mesh renderers a camera sees: one instanced draw per mesh and
// shader for the opaque ones, then the transparent ones from far to near (still
// instanced where neighbours in that order share mesh and shader).
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  void draw(const Camera& camera, const std::array<bool, 32>& layers, const RenderRegistry& registry,
            const SceneLighting& lighting, RenderStats& stats);
  // Frees the GPU copies of meshes no longer used; once a frame.
  void endFrame() { m_Meshes.collect(); }

 private:
  enum Look { Standard, DoubleSided, Unlit, Transparent, LookCount };
  struct Instance {
    float data[GpuMeshes::kInstanceFloats];
  };
  struct Group {
    std::shared_ptr<const MeshData> mesh;
    Look look = Standard;
    std::vector<Instance> instances;
  };
  struct Far {
    float distance;
    std::shared_ptr<const MeshData> mesh;
    Instance instance;
  };
  static Look lookOf(const Material& material);
  void submit(const std::shared_ptr<const MeshData>& mesh, Look look, const Instance* instances, std::size_t count, RenderStats& stats);

  GLuint mn_InstanceBuffer = 0;
  GpuMeshes m_Meshes;
  std::unique_ptr<GlProgram> mp_Program;
  // Reused from frame to frame so a steady scene allocates nothing.
  std::vector<Group> mlst_Groups;
  std::vector<Far> mlst_Transparent;
};
