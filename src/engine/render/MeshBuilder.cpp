/*
 * Builds meshes for simple shapes and for raw triangle lists. The shape builders append vertices
 * with known normals and index them in whatever winding is handy; a closing step then turns each
 * triangle to match its normals and measures the bounds. Round shapes come from turning a profile
 * around the y axis, with flat discs added where they need closing. Raw triangles go the other
 * way: their winding decides the normal, so they skip the turning step.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <spdlog/spdlog.h>

#include "platform/Mesh.h"

void MeshData::refreshBounds() {
  // front() needs at least one position, so an empty mesh gets default bounds.
  if (positions.empty()) {
    bounds = Bounds{};
    return;
  }
  glm::vec3 lo = positions.front();
  glm::vec3 hi = lo;
  for (const glm::vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::fromMinMax(lo, hi);
}

namespace MeshBuilder {
namespace {
constexpr float kTau = glm::two_pi<float>();

// Position and normal are added together, so the two lists stay equally long and one index serves
// both.
void vertex(MeshData& m, const glm::vec3& p, const glm::vec3& n) {
  m.positions.push_back(p);
  m.normals.push_back(n);
}

// Two triangles over four vertices given in order around the face, seen from the front
// going clockwise on the screen (the left-handed front).
void face(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Makes every triangle face the way its normals point, whatever order it was made in.
void orientTowardsNormals(MeshData& m) {
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3& a = m.positions[m.indices[t]];
    const glm::vec3& b = m.positions[m.indices[t + 1]];
    const glm::vec3& c = m.positions[m.indices[t + 2]];
    const glm::vec3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
    // The cross product gives the side the winding faces. With a (0,0,0), b (1,0,0), c (0,1,0) it
    // is (0,0,1); normals of (0,0,-1) sum to (0,0,-3), the dot product is -3, and swapping two
    // corners turns the triangle. One without area gives 0 and stays as it is.
    if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) {
      std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
  }
}

// A ring-by-ring surface of revolution around +y: profile points (radius, y) with
// their normals in the (radius, y) plane.
void lathe(MeshData& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
           int segments) {
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  // Each ring repeats its first point at the end, so a quad can use column s + 1 without wrapping
  // round at the seam.
  const int columns = segments + 1;
  for (std::size_t i = 0; i < profile.size(); ++i) {
    for (int s = 0; s <= segments; ++s) {
      const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(angle);
      const float sn = std::sin(angle);
      // The profile normals may have any length but zero, which could not be normalised.
      vertex(m, {profile[i].x * c, profile[i].y, profile[i].x * sn},
             glm::normalize(glm::vec3(normals[i].x * c, normals[i].y, normals[i].x * sn)));
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < segments; ++s) {
      // Corners a and b are neighbours on one ring, d and c the same columns on the next. With 4
      // segments a ring has 5 columns, so i = 1, s = 2 gives base + 7, 8, 13 and 12.
      const auto a = base + static_cast<std::uint32_t>(i * columns + s);
      const auto b = a + 1;
      const auto c = a + static_cast<std::uint32_t>(columns) + 1;
      const auto d = a + static_cast<std::uint32_t>(columns);
      face(m, a, b, c, d);
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void cap(MeshData& m, float radius, float y, float facing, int segments) {
  // The disc gets its own rim vertices instead of sharing the side's, so its normals stay flat and
  // the edge stays sharp.
  const auto centre = static_cast<std::uint32_t>(m.positions.size());
  vertex(m, {0.0f, y, 0.0f}, {0.0f, facing, 0.0f});
  for (int s = 0; s <= segments; ++s) {
    const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
    vertex(m, {radius * std::cos(angle), y, radius * std::sin(angle)}, {0.0f, facing, 0.0f});
  }
  // The fan has the same winding for both facings, which fits the downward one; finish() turns the
  // triangles of an upward disc.
  for (int s = 0; s < segments; ++s) {
    m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(s),
                                       centre + 2 + static_cast<std::uint32_t>(s)});
  }
}

MeshData finish(MeshData m) {
  orientTowardsNormals(m);
  m.refreshBounds();
  return m;
}
}  // namespace

MeshData box(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Six faces with four vertices each: corners are not shared, because each face needs its own
  // normal.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3];
      const glm::vec3 v = axes[(axis + 2) % 3];
      const auto base = static_cast<std::uint32_t>(m.positions.size());
      for (const glm::vec2 corner : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
        // The sum is a corner of a cube from -1 to 1, which the half size then stretches. For size
        // (2, 4, 6), the +x face's corner (-1, 1) is (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
        vertex(m, (n + u * corner.x + v * corner.y) * h, n);
      }
      face(m, base, base + 1, base + 2, base + 3);
    }
  }
  return finish(std::move(m));
}

MeshData sphere(float radius, int segments, int rings) {
  // Three segments and two rings are the least that enclose a volume; the limits also keep the
  // angle divisions away from zero.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<glm::vec2> profile;
  std::vector<glm::vec2> normals;
  for (int r = 0; r <= rings; ++r) {
    // Runs from 0 at the top pole to pi at the bottom one, so n is (0, 1) first and (1, 0) at the
    // equator.
    const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    const glm::vec2 n(std::sin(polar), std::cos(polar));
    profile.push_back(n * radius);
    normals.push_back(r == 0 || r == rings ? glm::vec2(1e-4f, n.y) : n);
  }
  MeshData m;
  lathe(m, profile, normals, segments);
  return finish(std::move(m));
}

MeshData cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  MeshData m;
  lathe(m, {{radius, h}, {radius, -h}}, {{1, 0}, {1, 0}}, segments);
  cap(m, radius, h, 1.0f, segments);
  cap(m, radius, -h, -1.0f, segments);
  return finish(std::move(m));
}

MeshData cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  // The side runs along (radius, -height) in the profile plane, and (height, radius) is at right
  // angles to it. Radius 3 and height 4 give (0.8, 0.6).
  const glm::vec2 slant = glm::normalize(glm::vec2(height, radius));
  MeshData m;
  // The tip is a tiny ring rather than a point, so both triangles of each side quad keep an area
  // for the winding test.
  lathe(m, {{1e-4f, h}, {radius, -h}}, {slant, slant}, segments);
  cap(m, radius, -h, -1.0f, segments);
  return finish(std::move(m));
}

MeshData torus(float radius, float tubeRadius, int segments, int tubeSegments) {
  segments = std::max(segments, 3);
  tubeSegments = std::max(tubeSegments, 3);
  std::vector<glm::vec2> profile;
  std::vector<glm::vec2> normals;
  // The last profile point falls on the first again, which closes the tube without a special case.
  for (int t = 0; t <= tubeSegments; ++t) {
    const float angle = kTau * static_cast<float>(t) / static_cast<float>(tubeSegments);
    const glm::vec2 n(std::cos(angle), std::sin(angle));
    profile.push_back(glm::vec2(radius, 0.0f) + n * tubeRadius);
    normals.push_back(n);
  }
  MeshData m;
  lathe(m, profile, normals, segments);
  return finish(std::move(m));
}

MeshData quad(const glm::vec2& size) {
  MeshData m;
  const glm::vec2 h = size * 0.5f;
  // Faces -z, towards a viewer who looks along +z.
  const glm::vec3 n(0.0f, 0.0f, -1.0f);
  vertex(m, {-h.x, -h.y, 0.0f}, n);
  vertex(m, {-h.x, h.y, 0.0f}, n);
  vertex(m, {h.x, h.y, 0.0f}, n);
  vertex(m, {h.x, -h.y, 0.0f}, n);
  face(m, 0, 1, 2, 3);
  return finish(std::move(m));
}

MeshData fromTriangles(const std::vector<float>& xyz, const std::vector<int>& triangles,
                       const std::vector<float>& rgba) {
  MeshData m;
  const std::size_t vertexCount = xyz.size() / 3;
  // Colours count only with one RGBA group per vertex; otherwise they are ignored and the mesh has
  // none.
  const bool colored = rgba.size() / 4 == vertexCount && vertexCount > 0;
  int skipped = 0;
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::uint32_t corner[3];
    bool valid = true;
    for (int k = 0; k < 3; ++k) {
      const int index = triangles[t + static_cast<std::size_t>(k)];
      // One bad index makes the whole triangle invalid, and the 0 stored for it is never used.
      valid = valid && index >= 0 && static_cast<std::size_t>(index) < vertexCount;
      corner[k] = valid ? static_cast<std::uint32_t>(index) : 0;
    }
    if (!valid) {
      ++skipped;
      continue;
    }
    const auto at = [&](std::uint32_t i) { return glm::vec3(xyz[i * 3], xyz[i * 3 + 1], xyz[i * 3 + 2]); };
    const glm::vec3 cross = glm::cross(at(corner[1]) - at(corner[0]), at(corner[2]) - at(corner[0]));
    const float length = glm::length(cross);
    // A triangle without area has no direction of its own; pointing up avoids dividing by zero.
    const glm::vec3 normal = length > 0.0f ? cross / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // Every triangle gets three vertices of its own for a flat look: two triangles over 4 shared
    // input vertices give 6.
    for (std::uint32_t i : corner) {
      m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
      vertex(m, at(i), normal);
      if (colored) {
        m.colors.emplace_back(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
      }
    }
  }
  if (skipped > 0) {
    spdlog::warn("Mesh: {} triangles name vertices that do not exist; left out", skipped);
  }
  m.refreshBounds();
  return m;
}
}  // namespace MeshBuilder
