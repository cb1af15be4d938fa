#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/vec4.hpp>
#include <stovanel/BuildSettings.h>

#include "desktop/GameWindow.h"
#include "desktop/PngFile.h"
#include "desktop/render/Renderer.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"

// A headless engine with a real GL context (SDL's offscreen driver on Mesa) and the
// game's renderer drawing a 360x640 portrait screen.
class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  void SetUp() override {
    EngineTest::SetUp();
    WindowOptions options;
    options.size = {kWidth, kHeight};
    options.visible = false;
    options.resizable = false;
    window = GameWindow::open(options);
    ASSERT_NE(window, nullptr) << "no GL context: is SDL_VIDEODRIVER=offscreen set?";
    renderer = std::make_unique<Renderer>(BuildSettings::FontFile);
    InputFeed::setScreenSize(kWidth, kHeight);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
    EngineTest::TearDown();
  }

  // Draws the scene as it stands and reads the whole frame back.
  Picture draw() {
    renderer->render(*engine, {kWidth, kHeight});
    return renderer->readAll();
  }
  // The pixel at (x, y) from the bottom left, as the screen's coordinates go.
  static glm::ivec4 pixel(const Picture& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(p.height - 1 - y) * static_cast<std::size_t>(p.width) +
                           static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
  }
  // Pixels in the rectangle (bottom-left origin) that differ from `background` by more
  // than a little in any channel.
  static int differing(const Picture& p, int x0, int y0, int x1, int y1, glm::ivec4 background) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const glm::ivec4 c = pixel(p, x, y);
        if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 24) {
          ++count;
        }
      }
    }
    return count;
  }
  // With STOVANEL_RENDER_OUT set, keeps the picture there to look at.
  static void keep(const Picture& p, const std::string& name) {
    if (const char* dir = std::getenv("STOVANEL_RENDER_OUT")) {
      PngFile::write(std::filesystem::path(dir) / (name + ".png"), p);
    }
  }

  std::unique_ptr<GameWindow> window;
  std::unique_ptr<Renderer> renderer;
};
