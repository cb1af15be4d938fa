/*
 * Photographs each world's diorama into a contact sheet by stepping the engine, rendering and
 * reading the pixels back. write() makes sure the world table exists, then hands its worlds to
 * drawWorld() one at a time. That takes the whole scene through the title camera, then shows the
 * objects singly to a camera of its own. Because visibility is switched on the live objects, the
 * order of these steps matters.
 */
#include "desktop/ModelGallery.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "desktop/ContactSheet.h"
#include "desktop/PngFile.h"
#include "desktop/render/Renderer.h"
#include "engine/Engine.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Mesh.h"

namespace {
constexpr glm::ivec2 kDiorama{960, 540};
constexpr int kCell = 240;
constexpr int kColumns = kDiorama.x / kCell;
constexpr glm::vec4 kSky{0.62f, 0.8f, 0.95f, 1.0f};
// Front (-z) of the object, a little from the left and above, as the map's cards see worlds.
const glm::vec3 kView{25.0f, 30.0f, 0.0f};

Picture shoot(Engine& engine, Renderer& renderer, glm::ivec2 size) {
  // The size is set before the step, so the engine's frame already works with the size about to be
  // rendered.
  InputFeed::setScreenSize(size.x, size.y);
  engine.step(1.0f / 60.0f);
  renderer.render(size);
  return renderer.readAll();
}

// Does the picture show anything but the sky?
bool drewSomething(const Picture& p) {
  const glm::ivec3 sky = glm::ivec3(kSky * 255.0f + 0.5f);
  int differing = 0;
  for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
    const glm::ivec3 c(p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]);
    const glm::ivec3 d = glm::abs(c - sky);
    // Channel differences are summed, so slight shading still counts as sky: the sky is (158, 204,
    // 242), and (150, 200, 235) differs by 8 + 4 + 7 = 19, below the limit.
    differing += d.x + d.y + d.z > 24 ? 1 : 0;
  }
  return differing > 200;
}

// Without renderers the result is a box of no size at the object's position. Otherwise the first
// renderer's box replaces that start value, so a pivot far from the mesh does not stretch the
// bounds.
Bounds boundsOf(const SceneObject* object) {
  std::vector<MeshRenderer*> renderers;
  object->getComponentsInChildren<MeshRenderer>(renderers);
  Bounds all{object->position(), glm::vec3(0.0f)};
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    const Bounds b = renderers[i]->bounds();
    if (i == 0) {
      all = b;
    } else {
      all.encapsulate(b);
    }
  }
  return all;
}

bool drawWorld(Engine& engine, Renderer& renderer, const WorldItem& world, const std::filesystem::path& folder,
               ModelGallery::Report& report) {
  SceneObject* diorama = world.getGameObject();
  SceneObject* title = diorama != nullptr ? diorama->find("TitleCamera") : nullptr;
  SceneObject* objects = diorama != nullptr ? diorama->find("objects") : nullptr;
  if (title == nullptr || title->getComponent<Camera>() == nullptr || objects == nullptr) {
    spdlog::error("model gallery: world {} has no diorama with a title camera and objects", world.mstr_WorldImage);
    return false;
  }
  const int count = objects->childCount();
  // Rows are rounded up: five objects in four columns give (5 + 3) / 4 = 2 rows, so the sheet is
  // 540 + 480 = 1020 high.
  Picture sheet = ContactSheet::blank(kDiorama.x, kDiorama.y + (count + kColumns - 1) / kColumns * kCell);
  title->setActive(true);
  title->getComponent<Camera>()->backgroundColor = kSky;
  if (SceneObject* light = diorama->find("Light")) {
    light->setActive(true);
  }
  ContactSheet::paste(sheet, shoot(engine, renderer, kDiorama), 0, 0);
  // The title camera and the ground are switched off before the single shots, which should show
  // one object against plain sky.
  title->setActive(false);
  if (SceneObject* ground = diorama->find("ground")) {
    ground->setActive(false);
  }

  // A child of the diorama, so the camera goes when the diorama is destroyed.
  SceneObject* eye = Scene::create("ModelCamera", diorama);
  auto* camera = eye->addComponent<Camera>();
  camera->orthographic = true;
  camera->backgroundColor = kSky;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 200.0f;
  eye->setEulerAngles(kView);
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < count; ++k) {
      objects->child(k)->setActive(k == i);
    }
    SceneObject* object = objects->child(i);
    const Bounds b = boundsOf(object);
    // The length of the extents is the same from every viewing angle: (3, 4, 0) gives 5, and the
    // margin makes it 5.25. The floor of 0.1 keeps the size above zero for empty bounds.
    camera->orthographicSize = std::max(glm::length(b.extents), 0.1f) * 1.05f;
    // Backing off 60 along the view direction keeps the centre in the middle of the picture,
    // between the clip planes at 0.1 and 200.
    eye->setPosition(b.center - eye->forward() * 60.0f);
    const Picture shot = shoot(engine, renderer, {kCell, kCell});
    if (!drewSomething(shot)) {
      spdlog::warn("model gallery: {} of {} draws nothing", object->name(), world.mstr_WorldImage);
      report.blank.push_back(world.mstr_WorldImage + "/" + object->name());
    }
    // Object 5 lands in column 1 of row 1, at x 240 and y 540 + 240 = 780.
    ContactSheet::paste(sheet, shot, i % kColumns * kCell, kDiorama.y + i / kColumns * kCell);
  }
  Scene::destroy(diorama);
  engine.step(1.0f / 60.0f);
  const std::filesystem::path file = folder / (world.mstr_WorldImage + ".png");
  if (!PngFile::write(file, sheet)) {
    return false;
  }
  report.files.push_back(file);
  return true;
}
}  // namespace

namespace ModelGallery {
bool write(Engine& engine, Renderer& renderer, const std::filesystem::path& folder, Report& report) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  WorldManager* worlds = WorldManager::getInstance();
  if (worlds == nullptr) {
    worlds = Scene::create("Catalogues")->addComponent<WorldManager>();
    engine.step(1.0f / 60.0f);
  }
  bool ok = true;
  for (int i = 0; i < worlds->getCount(); ++i) {
    // drawWorld() stands before the && so that a failed world does not keep the later ones from
    // being drawn.
    ok = drawWorld(engine, renderer, *worlds->getItem(i), folder, report) && ok;
  }
  return ok;
}
}  // namespace ModelGallery
