/*
 * Turns one named node of a binary glTF file, with all its descendants, into a single mesh in that
 * node's space. Reading parses the bytes into a model once; each mesh request then walks the node
 * tree from the named node, multiplying transforms on the way down, and appends every triangle
 * primitive to the same output. Vertex and index data is reached through a bounds-checked reader,
 * so a broken file ends in an error text instead of a read outside its buffers. A failure anywhere
 * in the walk discards the whole mesh.
 */
#include "engine/render/GltfMesh.h"

#include <cstring>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <meshoptimizer.h>
#include <tiny_gltf.h>

namespace {
glm::mat4 localMatrix(const tinygltf::Node& n) {
  // A full matrix takes precedence over separate translation, rotation and scale. Both glTF and
  // glm store columns first, so element 12 lands in m[3][0], the x of the translation.
  if (n.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
    return m;
  }
  // Each step multiplies on the right, so a point is scaled first, then rotated, then moved. A
  // part the node lacks leaves the matrix as it is.
  glm::mat4 m(1.0f);
  if (n.translation.size() == 3) {
    m = glm::translate(m, glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
  }
  if (n.rotation.size() == 4) {
    // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
    m *= glm::mat4_cast(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                  static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
  }
  if (n.scale.size() == 3) {
    m = glm::scale(m, glm::vec3(n.scale[0], n.scale[1], n.scale[2]));
  }
  return m;
}

// Reads element `i` of an accessor as up to four floats (normalised integers scaled to 0..1).
class AccessorReader {
 public:
  // Follows accessor to view to buffer and checks each index. Every early return leaves mp_Data
  // null, which is how ok() tells a missing or damaged accessor; an index of -1 ends up there too.
  AccessorReader(const tinygltf::Model& model, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) return;
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(index)];
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size()) return;
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) return;
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    mn_Components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
    mn_Kind = a.componentType;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (mn_Components <= 0 || size <= 0) return;
    const int stride = a.ByteStride(view);
    if (stride <= 0) return;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
    // stride 16 need 2 * 16 + 12 = 44.
    const std::size_t need = a.count == 0 ? 0 : (a.count - 1) * static_cast<std::size_t>(stride) +
                                                    static_cast<std::size_t>(mn_Components * size);
    // The elements must fit in the buffer and also in their own view, or they would run into a
    // neighbour's data.
    if (start + need > data.size() || a.byteOffset + need > view.byteLength) return;
    mp_Data = data.data() + start;
    mn_Stride = static_cast<std::size_t>(stride);
    mn_Size = size;
    mn_Count = a.count;
    mbln_Normalized = a.normalized;
  }

  bool ok() const { return mp_Data != nullptr; }
  std::size_t count() const { return mn_Count; }
  int components() const { return mn_Components; }

  // Checks nothing itself: call it only when ok() holds, with `i` below count() and `c` below
  // components().
  float component(std::size_t i, int c) const {
    const unsigned char* p = mp_Data + i * mn_Stride + static_cast<std::size_t>(c * mn_Size);
    switch (mn_Kind) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than cast, because the file's bytes need not be aligned for a float.
        std::memcpy(&f, p, sizeof f);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return mbln_Normalized ? *p / 255.0f : *p;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return mbln_Normalized ? v / 65535.0f : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v);
      }
      default: return 0.0f;
    }
  }

  std::uint32_t index(std::size_t i) const { return static_cast<std::uint32_t>(component(i, 0)); }

 private:
  const unsigned char* mp_Data = nullptr;
  std::size_t mn_Stride = 0;
  std::size_t mn_Count = 0;
  int mn_Components = 0;
  int mn_Size = 0;
  int mn_Kind = 0;
  bool mbln_Normalized = false;
};

glm::vec4 baseColour(const tinygltf::Model& model, int material) {
  // White is the neutral factor, so a primitive without a usable material keeps its vertex colours
  // unchanged.
  if (material < 0 || static_cast<std::size_t>(material) >= model.materials.size()) return glm::vec4(1.0f);
  const std::vector<double>& f = model.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorFactor;
  return f.size() == 4 ? glm::vec4(f[0], f[1], f[2], f[3]) : glm::vec4(1.0f);
}

// Appends one triangle primitive; false (with the reason) when its data does not hold together.
bool addPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const glm::mat4& toObject,
                  MeshData& out, std::string& error) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES) return true;  // lines and points have no surface to draw
  const auto attribute = [&](const char* name) {
    const auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  const AccessorReader positions(model, attribute("POSITION"));
  const AccessorReader normals(model, attribute("NORMAL"));
  const AccessorReader colours(model, attribute("COLOR_0"));
  const AccessorReader indices(model, prim.indices);
  // Normals and indices are required here, though glTF lets a primitive omit them. Colours may be
  // absent, but a COLOR_0 that is named and unreadable, or of another length, is an error and not
  // taken as white.
  if (!positions.ok() || positions.components() != 3 || !normals.ok() || normals.count() != positions.count() ||
      !indices.ok() || indices.count() % 3 != 0 ||
      (attribute("COLOR_0") >= 0 && (!colours.ok() || colours.count() != positions.count()))) {
    error = "a primitive's positions, normals, colours or indices are missing or out of their buffer";
    return false;
  }
  const glm::vec4 base = baseColour(model, prim.material);
  // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
  // scale (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(toObject));
  // Indices in the file count from 0 in each primitive. With 24 vertices already in `out`, index 5
  // becomes 29.
  const auto first = static_cast<std::uint32_t>(out.positions.size());
  for (std::size_t i = 0; i < positions.count(); ++i) {
    const glm::vec3 p(positions.component(i, 0), positions.component(i, 1), positions.component(i, 2));
    const glm::vec3 n(normals.component(i, 0), normals.component(i, 1), normals.component(i, 2));
    out.positions.push_back(glm::vec3(toObject * glm::vec4(p, 1.0f)));
    const glm::vec3 turned = normalMatrix * n;
    // Normalising a zero vector would give NaN, so such a normal points up instead.
    out.normals.push_back(glm::length(turned) > 0.0f ? glm::normalize(turned) : glm::vec3(0.0f, 1.0f, 0.0f));
    // Starting from white leaves alpha at 1 when the colours have only three components.
    glm::vec4 c(1.0f);
    if (colours.ok()) {
      for (int k = 0; k < colours.components() && k < 4; ++k) c[k] = colours.component(i, k);
    }
    out.colors.push_back(c * base);
  }
  for (std::size_t i = 0; i < indices.count(); ++i) {
    const std::uint32_t v = indices.index(i);
    // By now this primitive's vertices are already in `out`, so on failure the caller must drop
    // the mesh, as mesh() does.
    if (v >= positions.count()) {
      error = "a primitive's index points past its vertices";
      return false;
    }
    out.indices.push_back(first + v);
  }
  return true;
}

// Adds the node's meshes and its children's, `toObject` taking the node's own space
// into the object's.
bool addNode(const tinygltf::Model& model, int index, const glm::mat4& toObject, int depth, MeshData& out,
             std::string& error) {
  // `index` must be valid on entry: mesh() passes a node it found, and the loop below checks each
  // child before the recursive call.
  const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
  if (node.mesh >= 0) {
    if (static_cast<std::size_t>(node.mesh) >= model.meshes.size()) {
      error = "a node names a missing mesh";
      return false;
    }
    for (const tinygltf::Primitive& prim : model.meshes[static_cast<std::size_t>(node.mesh)].primitives) {
      if (!addPrimitive(model, prim, toObject, out, error)) return false;
    }
  }
  for (int child : node.children) {
    // The depth limit is what ends a loop of nodes. The starting node has depth 0, so a node at
    // depth 64 may have no children.
    if (child < 0 || static_cast<std::size_t>(child) >= model.nodes.size() || depth >= 64) {
      error = "a node's child is missing or the nodes loop";
      return false;
    }
    // The child's own transform applies first, then everything above it up to the starting node.
    const glm::mat4 childToObject = toObject * localMatrix(model.nodes[static_cast<std::size_t>(child)]);
    if (!addNode(model, child, childToObject, depth + 1, out, error)) return false;
  }
  return true;
}
}  // namespace

GltfFile::GltfFile() : mp_Model(std::make_unique<tinygltf::Model>()) {}
// The destructor is defined here because the header only declares the model class, and unique_ptr
// needs the full type to delete it.
GltfFile::~GltfFile() = default;

std::shared_ptr<const GltfFile> GltfFile::read(const std::vector<unsigned char>& glb, std::string& error) {
  // make_shared cannot reach the private constructor, hence the plain new.
  std::shared_ptr<GltfFile> file(new GltfFile());
  tinygltf::TinyGLTF reader;
  std::string warning;
  if (!reader.LoadBinaryFromMemory(file->mp_Model.get(), &error, &warning, glb.data(), static_cast<unsigned int>(glb.size()))) {
    if (error.empty()) error = "not a binary glTF file";
    return nullptr;
  }
  error.clear();
  return file;
}

MeshData GltfFile::mesh(const std::string& node, std::string& error) const {
  const tinygltf::Model& model = *mp_Model;
  error.clear();
  int found = -1;
  // When several nodes share a name, the first in file order is taken.
  for (std::size_t i = 0; i < model.nodes.size(); ++i) {
    if (model.nodes[i].name == node) {
      found = static_cast<int>(i);
      break;
    }
  }
  if (found < 0) {
    error = fmt::format("no node \"{}\"", node);
    return MeshData{};
  }
  MeshData mesh;
  if (!addNode(model, found, glm::mat4(1.0f), 0, mesh, error)) return MeshData{};
  if (mesh.indices.empty()) {
    error = fmt::format("node \"{}\" has no triangles", node);
    return MeshData{};
  }
  // Only the order of the triangles changes, in place; the vertices and their colours and normals
  // keep their positions.
  meshopt_optimizeVertexCache(mesh.indices.data(), mesh.indices.data(), mesh.indices.size(), mesh.positions.size());
  mesh.refreshBounds();
  return mesh;
}
