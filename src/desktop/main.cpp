// The desktop game. Until the window and renderer exist this runs the game headless
// in real time and says so.
#include <chrono>
#include <thread>

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "platform/Device.h"

int main(int argc, char** argv) {
  CLI::App app{"Stovanel"};
  double seconds = 0.0;
  app.add_option("--seconds", seconds, "Stop after this many seconds (0: run until interrupted)");
  CLI11_PARSE(app, argc, argv);

  Engine engine;
  const char* firstScenes[] = {"SceneLobby", "SceneWorld", "SceneStage", "SceneGame"};
  std::string started;
  for (const char* name : firstScenes) {
    if (engine.findAsset(std::string("scenes/") + name + ".json")) {
      engine.loadScene(name);
      started = name;
      break;
    }
  }
  spdlog::info("Stovanel is running headless (no window yet) in scene {}", started);
  const auto begin = std::chrono::steady_clock::now();
  auto last = begin;
  while (!Device::quitRequested()) {
    const auto now = std::chrono::steady_clock::now();
    if (seconds > 0.0 && std::chrono::duration<double>(now - begin).count() >= seconds) {
      break;
    }
    const float frame = 1.0f / static_cast<float>(Device::targetFrameRate());
    engine.step(std::min(frame * 2.0f, std::chrono::duration<float>(now - last).count()));
    last = now;
    std::this_thread::sleep_until(now + std::chrono::duration<float>(frame));
  }
  return 0;
}
