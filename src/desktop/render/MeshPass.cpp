/*
 * Draws the meshes one camera sees, with as few calls as their meshes and looks allow. draw packs
 * each visible renderer into an Instance, gathers opaque ones into groups and puts transparent
 * ones in a separate list. The groups go first and fill the depth buffer; the transparent list
 * follows, sorted far to near. Both go through submit, which sends the instances to the one buffer
 * that the vertex arrays in m_Meshes read from.
 */
#include "desktop/render/MeshPass.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/RenderRegistry.h"
#include "platform/Camera.h"

namespace {
// Dividing the normal by the squared column lengths before multiplying undoes the scale: with x
// scaled by 2, a normal x of 1 becomes 1 / 4 * 2 = 0.5, as the inverse transpose gives. A scale of
// zero on an axis would divide by zero.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColour;
out vec3 vEmission;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // The inverse transpose of a turned and scaled matrix, without inverting it per vertex.
  mat3 m = mat3(model);
  vNormal = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
  vColour = aColour * iColour;
  vEmission = iEmission.rgb;
  gl_Position = uViewProjection * world;
}
)";

// Soft sky-and-ground ambient, diffuse light, a small highlight and a faint rim: a
// toy-like look that reads well on small blocks.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColour;
in vec3 vEmission;
uniform int uLit;
uniform int uLightCount;
uniform vec3 uLightDirection[2];
uniform vec3 uLightColour[2];
uniform vec3 uAmbient;
uniform vec3 uEye;
out vec4 fragColour;
void main() {
  vec3 base = vColour.rgb;
  if (uLit == 0) {
    fragColour = vec4(base + vEmission, vColour.a);
    return;
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uEye - vWorld);
  vec3 light = uAmbient * mix(0.7, 1.05, n.y * 0.5 + 0.5);
  vec3 shine = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight = -uLightDirection[i];
    light += uLightColour[i] * max(dot(n, toLight), 0.0);
    vec3 halfway = normalize(toLight + toEye);
    shine += uLightColour[i] * pow(max(dot(n, halfway), 0.0), 40.0) * 0.18;
  }
  // The rim outlines the object against a bright sky so its shape reads at a glance.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 2.5) * 0.16;
  fragColour = vec4(base * light + shine + rim + vEmission, vColour.a);
}
)";

// Fills the 24 floats of one instance: matrix at 0, colour at 16, emission at 20. The order must
// match attribute locations 3 to 8 in GpuMeshes and the vertex shader.
void pack(const MeshRenderer& renderer, float* out) {
  const glm::mat4 model = renderer.gameObject()->localToWorldMatrix();
  std::memcpy(out, glm::value_ptr(model), 16 * sizeof(float));
  const glm::vec4 colour = renderer.material().color();
  const glm::vec4 emission = renderer.material().emission();
  std::memcpy(out + 16, glm::value_ptr(colour), 4 * sizeof(float));
  std::memcpy(out + 20, glm::value_ptr(emission), 4 * sizeof(float));
}
}  // namespace

// The comma expression creates the buffer before m_Meshes is built, because GpuMeshes copies the
// name and ties its vertex arrays to it.
MeshPass::MeshPass() : m_Meshes((glGenBuffers(1, &mn_InstanceBuffer), mn_InstanceBuffer)) {
  mp_Program = std::make_unique<GlProgram>(kVertex, kFragment, "mesh");
}

MeshPass::~MeshPass() { glDeleteBuffers(1, &mn_InstanceBuffer); }

// The shader name wins over the alpha: an "Unlit" material with alpha 0.5 stays Unlit and is drawn
// without blending, while one with no special shader name turns Transparent below 0.999.
MeshPass::Look MeshPass::lookOf(const Material& material) {
  if (material.shader == "DoubleSided") return DoubleSided;
  if (material.shader == "Unlit") return Unlit;
  if (material.shader == "Transparent" || material.color().a < 0.999f) return Transparent;
  return Standard;
}

void MeshPass::submit(const std::shared_ptr<const MeshData>& mesh, Look look,
                      const Instance* instances, std::size_t count, RenderStats& stats) {
  if (count == 0 || mesh->indices.empty()) {
    return;
  }
  const GpuMesh& gpu = m_Meshes.get(mesh);
  glUniform1i(mp_Program->uniform("uLit"), look == Unlit ? 0 : 1);
  // Only Standard hides back faces. The other looks show both sides, and the fragment shader turns
  // the normal round on the back of lit ones.
  if (look == Standard) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glBindBuffer(GL_ARRAY_BUFFER, mn_InstanceBuffer);
  // The store is replaced but the buffer name stays, so existing vertex arrays see the new
  // instances and earlier draws keep the data they were given.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), instances, GL_STREAM_DRAW);
  glBindVertexArray(gpu.vertexArray);
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats.drawCalls;
  stats.instances += static_cast<int>(count);
}

void MeshPass::draw(const Camera& camera, const std::array<bool, 32>& layers, const RenderRegistry& registry,
                    const SceneLighting& lighting, RenderStats& stats) {
  if (!mp_Program->valid()) {
    return;
  }
  // Groups outlive the call with their mesh and look, so the next draw finds them again and reuses
  // their memory.
  for (Group& g : mlst_Groups) {
    g.instances.clear();
  }
  mlst_Transparent.clear();
  const glm::vec3 eye = camera.gameObject()->position();
  const glm::vec3 forward = camera.gameObject()->forward();
  // Groups found by mesh and look; a handful, so a short search beats hashing.
  for (const MeshRenderer* renderer : registry.renderers()) {
    const int layer = renderer->gameObject()->layer();
    if (layer < 0 || layer >= 32 || !layers[static_cast<std::size_t>(layer)]) {
      continue;
    }
    std::shared_ptr<const MeshData> mesh = renderer->mesh();
    if (!mesh || mesh->indices.empty()) {
      continue;
    }
    const Look look = lookOf(renderer->material());
    Instance instance;
    pack(*renderer, instance.data);
    if (look == Transparent) {
      // The matrix is stored by columns, so floats 12 to 14 are its translation, the object's
      // position.
      const glm::vec3 at(instance.data[12], instance.data[13], instance.data[14]);
      // Distance is measured along the view direction, not in a straight line: an object 3 ahead
      // and 4 to the side counts as 3.
      mlst_Transparent.push_back({glm::dot(at - eye, forward), std::move(mesh), instance});
      continue;
    }
    auto group = std::find_if(mlst_Groups.begin(), mlst_Groups.end(),
                              [&](const Group& g) { return g.mesh == mesh && g.look == look; });
    if (group == mlst_Groups.end()) {
      // A new pair takes over a group with no instances yet before the list grows.
      group = std::find_if(mlst_Groups.begin(), mlst_Groups.end(), [](const Group& g) { return g.instances.empty(); });
      if (group == mlst_Groups.end()) {
        mlst_Groups.emplace_back();
        group = std::prev(mlst_Groups.end());
      }
      group->mesh = mesh;
      group->look = look;
    }
    group->instances.push_back(instance);
  }

  // The uniforms set below and in submit go to the program in use, so this has to come first.
  mp_Program->use();
  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glUniformMatrix4fv(mp_Program->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(mp_Program->uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform1i(mp_Program->uniform("uLightCount"), lighting.count);
  glUniform3fv(mp_Program->uniform("uLightDirection"), 2, glm::value_ptr(lighting.direction[0]));
  glUniform3fv(mp_Program->uniform("uLightColour"), 2, glm::value_ptr(lighting.color[0]));
  glUniform3fv(mp_Program->uniform("uAmbient"), 1, glm::value_ptr(lighting.ambient));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // This also decides gl_FrontFacing, so changing the winding would flip the normals in the
  // fragment shader as well as the culling.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  for (Group& g : mlst_Groups) {
    if (!g.instances.empty()) {
      submit(g.mesh, g.look, g.instances.data(), g.instances.size(), stats);
    } else {
      // An unused group drops its mesh; holding on would keep it alive and stop GpuMeshes::collect
      // from freeing the GPU copy.
      g.mesh.reset();
    }
  }

  if (!mlst_Transparent.empty()) {
    // Blending needs the far ones drawn first. The stable sort keeps equal distances in registry
    // order, so they do not swap from frame to frame while that order holds.
    std::stable_sort(mlst_Transparent.begin(), mlst_Transparent.end(),
                     [](const Far& a, const Far& b) { return a.distance > b.distance; });
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque picture stays opaque: 0.5 drawn over 1 gives 0.5 + 1
    // * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by nearer opaque ones but do not hide each other.
    glDepthMask(GL_FALSE);
    std::vector<Instance> run;
    for (std::size_t i = 0; i < mlst_Transparent.size();) {
      std::size_t j = i;
      run.clear();
      // Only neighbours in the sorted list share a call, or the order would break: meshes A, A, B,
      // A take three calls.
      while (j < mlst_Transparent.size() && mlst_Transparent[j].mesh == mlst_Transparent[i].mesh) {
        run.push_back(mlst_Transparent[j].instance);
        ++j;
      }
      submit(mlst_Transparent[i].mesh, Transparent, run.data(), run.size(), stats);
      i = j;
    }
    // Clearing depth obeys this mask too, so leaving it off would keep old depths in the next
    // clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}
