#pragma once
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/Mesh.h"

// One mesh on the GPU: its vertex array with positions, normals and colours, the index
// buffer, and the per-instance attributes read from the instance buffer bound with it.
struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  GLsizei indexCount = 0;
  bool hasColours = false;
};

// The GPU copies of the meshes drawn, made on first draw and let go with their mesh.
class GpuMeshes {
 public:
  // Per instance: the model matrix (4 columns), the colour and the emission colour.
  static constexpr int kInstanceFloats = 24;

  explicit GpuMeshes(GLuint instanceBuffer) : mn_InstanceBuffer(instanceBuffer) {}
  ~GpuMeshes();
  GpuMeshes(const GpuMeshes&) = delete;
  GpuMeshes& operator=(const GpuMeshes&) = delete;

  const GpuMesh& get(const std::shared_ptr<const MeshData>& mesh);
  // Lets go of the copies whose mesh no renderer holds any more.
  void collect();

 private:
  struct Entry {
    std::weak_ptr<const MeshData> mesh;
    GpuMesh gpu;
  };
  static void release(GpuMesh& gpu);
  GLuint mn_InstanceBuffer;
  std::unordered_map<const MeshData*, Entry> mlst_Meshes;
};
