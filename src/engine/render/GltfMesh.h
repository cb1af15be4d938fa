#pragma once
#include <string>
#include <vector>

#include "platform/Mesh.h"

// One object's mesh out of a binary glTF 2.0 file (.glb): the named node and every node
// under it, in the named node's own space (its place in the file's diorama is left
// out, so the object sits where its scene object puts it). Each vertex colour is the
// primitive's COLOR_0 (white without one) times its material's base colour; normals are
// the file's. Triangles are reordered for the vertex cache. An unreadable file or an
// absent or empty node gives an empty mesh and the reason in `error`.
MeshData meshFromGlb(const std::vector<unsigned char>& glb, const std::string& node, std::string& error);
