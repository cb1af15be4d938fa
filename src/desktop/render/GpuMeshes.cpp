/*
 * Uploads a mesh the first time get is asked for it and hands back the same copy afterwards.
 * Entries are keyed by address but hold only a weak pointer, so the cache never keeps a mesh
 * alive, and collect frees the copies whose mesh has gone. Changes made to a mesh after its upload
 * do not reach the GPU.
 */
#include "desktop/render/GpuMeshes.h"

#include <vector>

GpuMeshes::~GpuMeshes() {
  for (auto& [key, entry] : mlst_Meshes) {
    release(entry.gpu);
  }
}

void GpuMeshes::release(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vertexArray);
  glDeleteBuffers(1, &gpu.vertices);
  glDeleteBuffers(1, &gpu.indices);
  gpu = GpuMesh{};
}

// The reference stays good while other meshes are added, since the map does not move its entries,
// but not once collect erases this one.
const GpuMesh& GpuMeshes::get(const std::shared_ptr<const MeshData>& mesh) {
  auto it = mlst_Meshes.find(mesh.get());
  // The same address may belong to a newer mesh once the old one is gone.
  if (it != mlst_Meshes.end() && it->second.mesh.lock() == mesh) {
    return it->second.gpu;
  }
  if (it != mlst_Meshes.end()) {
    release(it->second.gpu);
  } else {
    it = mlst_Meshes.emplace(mesh.get(), Entry{}).first;
  }
  Entry& entry = it->second;
  entry.mesh = mesh;
  GpuMesh& gpu = entry.gpu;
  // Colours count only when there is one per vertex; otherwise each vertex is white, which leaves
  // the instance colour unchanged when multiplied.
  gpu.hasColours = mesh->colors.size() == mesh->positions.size() && !mesh->colors.empty();

  // Interleaved: position 3, normal 3, colour 4.
  std::vector<float> data;
  data.reserve(mesh->positions.size() * 10);
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const glm::vec3& p = mesh->positions[i];
    const glm::vec3 n = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec4 c = gpu.hasColours ? mesh->colors[i] : glm::vec4(1.0f);
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
  }
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // Ten floats make 40 bytes a vertex, with the normal at byte 12 and the colour at byte 24.
  const GLsizei stride = 10 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glGenBuffers(1, &gpu.indices);
  // The vertex array remembers this binding, so it must be made while the array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());

  // Instance attributes 3..8 come from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, mn_InstanceBuffer);
  const GLsizei instanceStride = kInstanceFloats * sizeof(float);
  for (int a = 0; a < 6; ++a) {
    const GLuint location = static_cast<GLuint>(3 + a);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<void*>(static_cast<std::size_t>(a) * 4 * sizeof(float)));
    // A divisor of 1 moves the attribute on once per instance, not per vertex.
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return gpu;
}

void GpuMeshes::collect() {
  for (auto it = mlst_Meshes.begin(); it != mlst_Meshes.end();) {
    if (it->second.mesh.expired()) {
      release(it->second.gpu);
      it = mlst_Meshes.erase(it);
    } else {
      ++it;
    }
  }
}
