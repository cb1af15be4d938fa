/*
 * Gathers particles and flashes as per-instance records and draws each batch as instanced
 * four-corner strips whose shapes are computed in the fragment shader. Both draw methods fill the
 * member vectors and hand them to flush, which uploads, draws and empties them. The additive
 * vector is shared by both, so it has to be empty again before the other method fills it.
 * Particles are drawn with the depth test on; flashes turn it off and so lie over the scene.
 */
#include "desktop/render/SparkPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderRegistry.h"
#include "platform/Camera.h"

namespace {
// These numbers travel to the fragment shader as floats and must match its vShape tests; Rays is
// what its last branch draws.
enum Shape { Dot = 0, Square = 1, Star = 2, Streak = 3, Ring = 4, Glow = 5, Rays = 6 };

// No corner data is uploaded: gl_VertexID 0 to 3 gives (-1,-1), (1,-1), (-1,1) and (1,1), in strip
// order. The size is half the width of the quad. A stretch turns the quad along itself and makes
// its half length size plus the stretch's length; without one, the quad faces the camera, turned
// by iExtra.x degrees.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 iCentreSize;
layout(location = 1) in vec4 iColour;
layout(location = 2) in vec4 iStretchShape;
layout(location = 3) in vec4 iExtra;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec2 vUv;
out vec4 vColour;
flat out int vShape;
out float vLife;
void main() {
  vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
  vec3 right = uRight;
  vec3 up = uUp;
  float size = iCentreSize.w;
  vec3 stretch = iStretchShape.xyz;
  float along = size;
  if (dot(stretch, stretch) > 1e-8) {
    up = normalize(stretch);
    right = normalize(cross(up, uForward));
    along = size + length(stretch);
  } else {
    float turn = radians(iExtra.x);
    vec3 r = right * cos(turn) + up * sin(turn);
    up = up * cos(turn) - right * sin(turn);
    right = r;
  }
  vec3 world = iCentreSize.xyz + right * corner.x * size + up * corner.y * along;
  vUv = corner;
  vColour = iColour;
  vShape = int(iStretchShape.w + 0.5);
  vLife = iExtra.y;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Shapes come from the distance r and the angle within the -1 to 1 quad. The 2.5 in the star
// repeats every 72 degrees, giving five points; the 4.0 in the rays repeats every 45, giving
// eight. The ring uses life: its radius grows from 0.25 to 0.95 while its width falls from 0.22 to
// 0.04. Nearly clear pixels are dropped.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
flat in int vShape;
in float vLife;
out vec4 fragColour;
void main() {
  float r = length(vUv);
  float angle = atan(vUv.y, vUv.x);
  float a = 0.0;
  if (vShape == 0 || vShape == 3) {
    a = pow(clamp(1.0 - r, 0.0, 1.0), 1.5) + smoothstep(0.35, 0.0, r) * 0.5;
  } else if (vShape == 1) {
    a = smoothstep(1.0, 0.8, max(abs(vUv.x), abs(vUv.y)));
  } else if (vShape == 2) {
    float edge = 0.3 + 0.7 * pow(abs(cos(angle * 2.5)), 6.0);
    a = smoothstep(edge, edge * 0.7, r);
  } else if (vShape == 4) {
    float radius = 0.25 + 0.7 * vLife;
    float width = 0.18 * (1.0 - vLife) + 0.04;
    a = smoothstep(width, 0.0, abs(r - radius));
  } else if (vShape == 5) {
    a = pow(clamp(1.0 - r * r, 0.0, 1.0), 2.0);
  } else {
    a = pow(abs(cos(angle * 4.0)), 40.0) * clamp(1.0 - r, 0.0, 1.0) + smoothstep(0.3, 0.0, r);
  }
  a *= vColour.a;
  if (a <= 0.003) discard;
  fragColour = vec4(vColour.rgb, a);
}
)";

// Any unknown name becomes a dot. Ring, Glow and Rays cannot be chosen by name; only the flashes
// use them.
float shapeOf(const std::string& name) {
  if (name == "square") return Square;
  if (name == "star") return Star;
  if (name == "streak") return Streak;
  return Dot;
}

// The range is tested before indexing, so a layer outside 0 to 31 counts as not drawn.
bool drawn(const std::array<bool, 32>& layers, int layer) {
  return layer >= 0 && layer < 32 && layers[static_cast<std::size_t>(layer)];
}
}  // namespace

SparkPass::SparkPass() {
  mp_Program = std::make_unique<GlProgram>(kVertex, kFragment, "sparks");
  glGenVertexArrays(1, &mn_VertexArray);
  glGenBuffers(1, &mn_Buffer);
  glBindVertexArray(mn_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mn_Buffer);
  // Attribute a reads the a-th vec4 of Spark, at byte 0, 16, 32 or 48, so the field order there
  // must match the shader's locations. The divisor of 1 moves on once per spark instead of once
  // per corner.
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Spark), reinterpret_cast<void*>(a * sizeof(glm::vec4)));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

SparkPass::~SparkPass() {
  glDeleteBuffers(1, &mn_Buffer);
  glDeleteVertexArrays(1, &mn_VertexArray);
}

void SparkPass::flush(const Camera& camera, std::vector<Spark>& sparks, bool additive, RenderStats& stats) {
  // The sparks are dropped even when the program is unusable; otherwise the vectors would grow
  // with every frame.
  if (sparks.empty() || !mp_Program->valid()) {
    sparks.clear();
    return;
  }
  mp_Program->use();
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  const SceneObject* o = camera.gameObject();
  glUniformMatrix4fv(mp_Program->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(mp_Program->uniform("uRight"), 1, glm::value_ptr(o->right()));
  glUniform3fv(mp_Program->uniform("uUp"), 1, glm::value_ptr(o->up()));
  glUniform3fv(mp_Program->uniform("uForward"), 1, glm::value_ptr(o->forward()));
  glEnable(GL_BLEND);
  if (additive) {
    // Additive sparks only add light and leave the target's alpha as it was; the other mode covers
    // what lies behind and builds up alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  glDisable(GL_CULL_FACE);
  // Sparks are not sorted, so they must not write depth and cut holes into each other. The mask
  // goes back on below, since a later depth clear would otherwise do nothing.
  glDepthMask(GL_FALSE);
  glBindVertexArray(mn_VertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mn_Buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sparks.size() * sizeof(Spark)), sparks.data(), GL_STREAM_DRAW);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(sparks.size()));
  ++stats.drawCalls;
  stats.particles += static_cast<int>(sparks.size());
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  sparks.clear();
}

void SparkPass::drawParticles(const Camera& camera, const std::array<bool, 32>& layers,
                              const RenderRegistry& registry, RenderStats& stats) {
  for (const ParticleEffect* effect : registry.effects()) {
    if (!drawn(layers, effect->gameObject()->layer())) {
      continue;
    }
    const float shape = shapeOf(effect->shape);
    std::vector<Spark>& into = effect->additive ? mlst_Additive : mlst_Blended;
    for (const Particle& p : effect->particles()) {
      const float life = p.life();
      glm::vec4 colour = p.color;
      // Fades slowly, then fast: at half its life a spark keeps 75 % of its alpha, at 0.9 only 19
      // %.
      colour.a *= 1.0f - life * life;
      // Only streaks stretch: a speed of 10 adds 0.6 to the half length. The zero vector sends
      // other shapes down the shader's turning branch, where life * 180 gives half a turn over a
      // lifetime.
      const glm::vec3 stretch = shape == Streak ? p.velocity * 0.06f : glm::vec3(0.0f);
      into.push_back({glm::vec4(p.position, p.size()), colour, glm::vec4(stretch, shape), glm::vec4(life * 180.0f, life, 0, 0)});
    }
  }
  glEnable(GL_DEPTH_TEST);
  // Blended sparks go first, so that they cannot cover the light of the additive ones.
  flush(camera, mlst_Blended, false, stats);
  flush(camera, mlst_Additive, true, stats);
}

void SparkPass::drawFlashes(const Camera& camera, const std::array<bool, 32>& layers,
                            const RenderRegistry& registry, RenderStats& stats) {
  for (const ScreenFlashEmitter* emitter : registry.emitters()) {
    if (!drawn(layers, emitter->gameObject()->layer())) {
      continue;
    }
    for (const ScreenFlash& f : emitter->flashes()) {
      const float life = f.life();
      const float fade = 1.0f - life;
      glm::vec4 colour = f.color;
      const glm::vec4 centre(f.position, 0.0f);
      // Two layers turn against each other: rays growing from 0.6 to 1.2 of the size, and a white
      // star growing from 0.35 to 0.7.
      if (f.effect == 2) {
        mlst_Additive.push_back({centre + glm::vec4(0, 0, 0, f.size * (0.6f + 0.6f * life)), colour * glm::vec4(1, 1, 1, fade),
                                 glm::vec4(0, 0, 0, Rays), glm::vec4(f.spin + life * 40.0f, life, 0, 0)});
        mlst_Additive.push_back({centre + glm::vec4(0, 0, 0, f.size * 0.35f * (1.0f + life)), glm::vec4(1, 1, 1, fade),
                                 glm::vec4(0, 0, 0, Star), glm::vec4(f.spin - life * 90.0f, life, 0, 0)});
      } else if (f.effect == 3) {
        mlst_Additive.push_back({centre + glm::vec4(0, 0, 0, f.size * (0.5f + 0.5f * life)), colour * glm::vec4(1, 1, 1, fade * 0.8f),
                                 glm::vec4(0, 0, 0, Glow), glm::vec4(0, life, 0, 0)});
      } else {
        // The ring's quad keeps its size because the shader widens the ring by life; the white dot
        // in its middle shrinks from 0.3 of the size to nothing.
        mlst_Additive.push_back({centre + glm::vec4(0, 0, 0, f.size), colour * glm::vec4(1, 1, 1, fade),
                                 glm::vec4(0, 0, 0, Ring), glm::vec4(0, life, 0, 0)});
        mlst_Additive.push_back({centre + glm::vec4(0, 0, 0, f.size * 0.3f * fade), glm::vec4(1, 1, 1, fade),
                                 glm::vec4(0, 0, 0, Dot), glm::vec4(0, life, 0, 0)});
      }
    }
  }
  glDisable(GL_DEPTH_TEST);
  flush(camera, mlst_Additive, true, stats);
}
