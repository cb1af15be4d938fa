// Draws each world's diorama, every object shown, through the world's own title camera
// into the picture its card on the world map shows: <folder>/<world image>.png and its
// @2x twin. Run at build time, so the map never draws a diorama while the player scrolls.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include <glm/vec2.hpp>

#include <spdlog/spdlog.h>
#include <stovanel/BuildSettings.h>

#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "desktop/GameWindow.h"
#include "desktop/PngFile.h"
#include "desktop/render/Renderer.h"
#include "engine/Engine.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"

// Mesa's software renderer leaks a little as it unloads; only our own faults should stop
// the build.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {
// The card's picture in interface units, and its high-density twin: smaller than twice,
// so every world's twin fits the interface atlas beside the rest of the art.
constexpr glm::ivec2 kCard{300, 225};
constexpr glm::ivec2 kDense{360, 270};
// The sky behind a world on its card.
constexpr glm::vec4 kSky{0.62f, 0.8f, 0.95f, 1.0f};

bool drawWorld(Renderer& renderer, const WorldItem& world, const std::filesystem::path& folder) {
  SceneObject* diorama = world.getGameObject();
  SceneObject* camera = diorama != nullptr ? diorama->find("TitleCamera") : nullptr;
  if (camera == nullptr || camera->getComponent<Camera>() == nullptr) {
    spdlog::error("world {} has no diorama with a camera to draw", world.mstr_WorldImage);
    return false;
  }
  camera->setActive(true);
  // A card's picture has its own sky, not a scene's background.
  camera->getComponent<Camera>()->clearColor = true;
  camera->getComponent<Camera>()->backgroundColor = kSky;
  if (SceneObject* light = diorama->find("Light")) {
    light->setActive(true);
  }
  // The frame builds the copy's behaviours before it is drawn.
  Engine::current()->run(1, 1.0f / 60.0f);
  bool written = true;
  for (const auto& [size, suffix] : {std::pair{kCard, ""}, std::pair{kDense, "@2x"}}) {
    InputFeed::setScreenSize(size.x, size.y);
    renderer.render(size);
    written = PngFile::write(folder / (world.mstr_WorldImage + suffix + ".png"), renderer.readAll()) && written;
  }
  Scene::destroy(diorama);
  Engine::current()->run(1, 1.0f / 60.0f);
  return written;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    spdlog::critical("usage: {} FOLDER", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!Preferences::open(":memory:")) {
    return 1;
  }
  Engine engine;
  WindowOptions options;
  options.size = kDense;
  options.visible = false;
  options.resizable = false;
  auto window = GameWindow::open(options);
  if (!window) {
    spdlog::critical("no OpenGL 3.3 context to draw the worlds' pictures in");
    return 1;
  }
  auto renderer = std::make_unique<Renderer>(engine, BuildSettings::FontFile);
  WorldManager* worlds = Scene::create("Catalogues")->addComponent<WorldManager>();
  engine.run(1, 1.0f / 60.0f);
  int failed = 0;
  for (int i = 0; i < worlds->getCount(); ++i) {
    const WorldItem* world = worlds->getItem(i);
    if (!drawWorld(*renderer, *world, folder)) {
      ++failed;
    }
  }
  renderer.reset();
  return failed == 0 ? 0 : 1;
}
