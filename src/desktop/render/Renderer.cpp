/*
 * Draws a frame into the target picture: clear it, then for each active camera in rising depth run
 * meshes, particles, interface and flashes over what earlier cameras left. Widgets are collected
 * once before the camera loop and filtered per camera by layer. Screen copies are answered last,
 * through the reader the constructor registers, so they see the finished frame.
 */
#include "desktop/render/Renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ScreenCaptureQueue.h"
#include "platform/Camera.h"

namespace {
std::array<bool, 32> layersOf(const Camera& camera) {
  std::array<bool, 32> layers{};
  for (int i = 0; i < 32; ++i) {
    layers[static_cast<std::size_t>(i)] = camera.drawsLayer(i);
  }
  return layers;
}

// The two strongest lights; with none, light from over the camera's shoulder.
SceneLighting lightingFor(const Camera& camera, const RenderRegistry& registry) {
  SceneLighting lighting;
  std::vector<const Light*> lights(registry.lights().begin(), registry.lights().end());
  // Strongest first, because the loop below takes direction and colour from the first two entries
  // only.
  std::sort(lights.begin(), lights.end(), [](const Light* a, const Light* b) { return a->intensity > b->intensity; });
  if (lights.empty()) {
    const SceneObject* o = camera.gameObject();
    lighting.count = 1;
    lighting.direction[0] = glm::normalize(o->forward() - o->up() * 0.8f + o->right() * 0.4f);
    lighting.color[0] = glm::vec3(0.82f, 0.8f, 0.75f);
    lighting.ambient = glm::vec3(0.4f, 0.41f, 0.46f);
    return lighting;
  }
  // From zero, ambient becomes the largest value per channel over all lights, so even a third
  // light can raise it.
  lighting.ambient = glm::vec3(0.0f);
  for (const Light* light : lights) {
    lighting.ambient = glm::max(lighting.ambient, glm::vec3(light->ambient));
    if (lighting.count < 2) {
      lighting.direction[static_cast<std::size_t>(lighting.count)] = glm::normalize(light->direction());
      lighting.color[static_cast<std::size_t>(lighting.count)] = glm::vec3(light->color) * light->intensity;
      ++lighting.count;
    }
  }
  return lighting;
}
}  // namespace

Renderer::Renderer(Engine& engine, const std::filesystem::path& fontFile)
    : m_Text(fontFile), m_Ui(m_Text), m_Engine(engine) {
  m_Engine.service<ScreenCaptureQueue>().setReader([this](const PixelRect& area) { return read(area); });
}

// The registered reader captures this renderer, so an empty one replaces it before the members go.
Renderer::~Renderer() { m_Engine.service<ScreenCaptureQueue>().setReader({}); }

void Renderer::render(glm::ivec2 screenSize) {
  m_Stats = RenderStats{};
  m_Target.bind(screenSize);
  // glClear obeys the scissor box and the depth mask; either one left over from earlier drawing
  // would leave old pixels or depths behind.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.08f, 0.08f, 0.1f, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  RenderRegistry& registry = m_Engine.service<RenderRegistry>();
  std::vector<Camera*> cameras = Camera::allCameras();
  // Stable, so cameras of equal depth keep the order they are listed in.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  m_Ui.collect();
  for (const Camera* camera : cameras) {
    if (!camera->isActiveAndEnabled()) {
      continue;
    }
    ++m_Stats.cameras;
    if (camera->clearColor) {
      const glm::vec4& c = camera->backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
      // Earlier cameras' colours stay as the backdrop, but their depths must not hide this
      // camera's meshes.
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    const std::array<bool, 32> layers = layersOf(*camera);
    m_Meshes.draw(*camera, layers, registry, lightingFor(*camera, registry), m_Stats);
    m_Sparks.drawParticles(*camera, layers, registry, m_Stats);
    m_Ui.draw(*camera, layers, m_Stats);
    m_Sparks.drawFlashes(*camera, layers, registry, m_Stats);
  }
  m_Meshes.endFrame();

  m_Engine.service<ScreenCaptureQueue>().fulfil();
}

Picture Renderer::read(const PixelRect& area) const {
  const PixelRect inside = ScreenCaptureQueue::clip(area, m_Target.size().x, m_Target.size().y);
  return m_Target.read(inside);
}
