/*
 * Gives a mesh filter its mesh: one set by hand, or one built from its described shape. A
 * description becomes a text key, and filters with equal keys on the same thread share one mesh
 * for as long as any of them holds it. Only a key without a living mesh leads to a build, which
 * uses the shape builders or a node of a model file. Unknown shapes and failed loads log an error
 * and give an empty mesh.
 */
#include <cstring>
#include <unordered_map>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/render/GltfMesh.h"
#include "platform/Mesh.h"

STOVANEL_REGISTER_BEHAVIOUR(MeshFilter)

namespace {
// Meshes shared by equal descriptions, so every copy of a block template draws the
// very same mesh (and instanced drawing groups them); kept per game thread.
std::unordered_map<std::string, std::weak_ptr<const MeshData>>& sharedMeshes() {
  // Weak pointers let a mesh go with its last user; its key stays in the map and is filled again
  // on the next request.
  thread_local std::unordered_map<std::string, std::weak_ptr<const MeshData>> meshes;
  return meshes;
}

template <typename T>
std::uint64_t digest(const std::vector<T>& values, std::uint64_t hash) {
  // Hashes the raw bytes, continuing from the hash passed in, so several lists can be chained and
  // their order matters.
  const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
  for (std::size_t i = 0; i < values.size() * sizeof(T); ++i) {
    hash = (hash ^ bytes[i]) * 1099511628211ull;
  }
  return hash;
}

std::string describe(const MeshFilter& f) {
  if (f.shape == "triangles") {
    const std::uint64_t hash = digest(f.vertexColors, digest(f.triangles, digest(f.vertices, 14695981039346656037ull)));
    // The lengths are in the key because the chained hash sees one run of bytes and cannot tell
    // where one list ends and the next begins.
    return fmt::format("triangles:{}:{}:{}:{:x}", f.vertices.size(), f.triangles.size(), f.vertexColors.size(), hash);
  }
  if (f.shape == "model") {
    return fmt::format("model:{}:{}", f.model, f.node);
  }
  return fmt::format("{}:{}:{}:{}:{}:{}:{}:{}:{}", f.shape, f.size.x, f.size.y, f.size.z, f.radius, f.height,
                     f.tubeRadius, f.segments, f.rings);
}

std::string ownerName(const MeshFilter& f) {
  return f.gameObject() != nullptr ? f.gameObject()->name() : std::string("a mesh");
}

// A world's objects load one after another from the same file: the last file read is
// kept (per game thread) so it is read once for all of them; assets do not change while
// the game runs.
std::shared_ptr<const GltfFile> modelFile(const MeshFilter& f) {
  thread_local std::string lastPath;
  thread_local std::shared_ptr<const GltfFile> lastFile;
  if (lastFile && lastPath == f.model) {
    return lastFile;
  }
  const auto bytes = Resources::loadBytes(f.model);
  if (!bytes) {
    spdlog::error("ERROR : no model file \"{}\" for {}", f.model, ownerName(f));
    return nullptr;
  }
  std::string error;
  auto file = GltfFile::read(*bytes, error);
  if (!file) {
    spdlog::error("ERROR : model \"{}\" for {}: {}", f.model, ownerName(f), error);
    return nullptr;
  }
  // Remembered only after a successful read: a failed file is tried again next time, and the
  // previous good one stays kept.
  lastPath = f.model;
  lastFile = file;
  return file;
}

MeshData loadModel(const MeshFilter& f) {
  const auto file = modelFile(f);
  if (!file) {
    return MeshData{};
  }
  std::string error;
  MeshData mesh = file->mesh(f.node, error);
  if (!error.empty()) {
    spdlog::error("ERROR : model \"{}\" for {}: {}", f.model, ownerName(f), error);
  }
  return mesh;
}

MeshData build(const MeshFilter& f) {
  if (f.shape == "box") return MeshBuilder::box(f.size);
  if (f.shape == "sphere") return MeshBuilder::sphere(f.radius, f.segments, f.rings);
  if (f.shape == "cylinder") return MeshBuilder::cylinder(f.radius, f.height, f.segments);
  if (f.shape == "cone") return MeshBuilder::cone(f.radius, f.height, f.segments);
  // A torus has no field of its own for the segments round its tube; `rings` serves for that.
  if (f.shape == "torus") return MeshBuilder::torus(f.radius, f.tubeRadius, f.segments, f.rings);
  if (f.shape == "quad") return MeshBuilder::quad(glm::vec2(f.size));
  if (f.shape == "triangles") return MeshBuilder::fromTriangles(f.vertices, f.triangles, f.vertexColors);
  if (f.shape == "model") return loadModel(f);
  spdlog::error("ERROR : unknown mesh shape \"{}\" on {}", f.shape, ownerName(f));
  return MeshData{};
}
}  // namespace

void MeshFilter::fields(FieldVisitor& v) {
  v.field("shape", shape);
  v.field("size", size);
  v.field("radius", radius);
  v.field("height", height);
  v.field("tubeRadius", tubeRadius);
  v.field("segments", segments);
  v.field("rings", rings);
  v.field("vertices", vertices);
  v.field("triangles", triangles);
  v.field("vertexColors", vertexColors);
  v.field("model", model);
  v.field("node", node);
  // The visitor may have written new values, so a built mesh is dropped and made again when next
  // asked for. A mesh given through setMesh stays.
  if (!mbln_Custom) {
    mp_Mesh.reset();
  }
}

std::shared_ptr<const MeshData> MeshFilter::sharedMesh() const {
  // Changing a field directly after this has no effect until the kept mesh is dropped.
  if (mp_Mesh) {
    return mp_Mesh;
  }
  const std::string key = describe(*this);
  std::weak_ptr<const MeshData>& slot = sharedMeshes()[key];
  mp_Mesh = slot.lock();
  if (!mp_Mesh) {
    // An empty mesh from a failed build is kept and shared like any other, so the error is not
    // logged again for each filter with that key while it lives.
    mp_Mesh = std::make_shared<const MeshData>(build(*this));
    slot = mp_Mesh;
  }
  return mp_Mesh;
}

void MeshFilter::setMesh(std::shared_ptr<const MeshData> mesh) {
  mp_Mesh = std::move(mesh);
  // Passing null hands the filter back to its described shape, which the next sharedMesh() looks
  // up or builds.
  mbln_Custom = mp_Mesh != nullptr;
}
