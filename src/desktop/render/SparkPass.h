#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "desktop/render/DrawCounter.h"
#include "desktop/render/GlProgram.h"

class Camera;
class RenderRegistry;

// Draws camera-facing sparks: the particle effects' sparks and the screen flashes of
// the flash emitters, each shape made in the fragment shader, all of one blending in
// one instanced draw.
class SparkPass {
 public:
  SparkPass();
  ~SparkPass();
  SparkPass(const SparkPass&) = delete;
  SparkPass& operator=(const SparkPass&) = delete;

  void drawParticles(const Camera& camera, const std::array<bool, 32>& layers, const RenderRegistry& registry,
                     RenderStats& stats);
  void drawFlashes(const Camera& camera, const std::array<bool, 32>& layers, const RenderRegistry& registry,
                   RenderStats& stats);

 private:
  struct Spark {
    glm::vec4 centreSize;
    glm::vec4 colour;
    glm::vec4 stretchShape;  // xyz: stretch along the flight, w: shape
    glm::vec4 extra;         // x: turn in degrees, y: life from 0 to 1
  };
  void flush(const Camera& camera, std::vector<Spark>& sparks, bool additive, RenderStats& stats);

  GLuint mn_VertexArray = 0;
  GLuint mn_Buffer = 0;
  std::unique_ptr<GlProgram> mp_Program;
  std::vector<Spark> mlst_Additive;
  std::vector<Spark> mlst_Blended;
};
