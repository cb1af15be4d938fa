#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Mesh.h"

namespace tinygltf {
class Model;
}

// A binary glTF 2.0 file (.glb) read once, for all the objects in it.
class GltfFile {
 public:
  // The file read from its bytes; none, and the reason in `error`, when it is not one.
  static std::shared_ptr<const GltfFile> read(const std::vector<unsigned char>& glb, std::string& error);
  ~GltfFile();

  // One object's mesh: the named node and every node under it, in the named node's own
  // space (its place in the file's diorama is left out, so the object sits where its
  // scene object puts it). Each vertex colour is the primitive's COLOR_0 (white without
  // one) times its material's base colour; normals are the file's. Triangles are
  // reordered for the vertex cache. An absent or empty node, or data that does not hold
  // together, gives an empty mesh and the reason in `error`.
  MeshData mesh(const std::string& node, std::string& error) const;

 private:
  GltfFile();
  std::unique_ptr<tinygltf::Model> mp_Model;
};
