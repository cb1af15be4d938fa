#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <stovanel/BuildSettings.h>

#include "desktop/GameWindow.h"
#include "desktop/PngFile.h"
#include "desktop/render/Renderer.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"

// A real GL context (SDL's offscreen driver on Mesa) with the game's renderer, and the
// picture checks the drawing tests share.
class OffscreenScreen {
 public:
  bool open(Engine& engine, int width, int height) {
    // Never a window on the desktop of whoever runs the tests, unless asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    mn_Width = width;
    mn_Height = height;
    WindowOptions options;
    options.size = {width, height};
    options.visible = false;
    options.resizable = false;
    window = GameWindow::open(options);
    if (!window) {
      return false;
    }
    renderer = std::make_unique<Renderer>(engine, BuildSettings::FontFile);
    InputFeed::setScreenSize(width, height);
    return true;
  }
  void close() {
    renderer.reset();
    window.reset();
  }
  // Draws the scene as it stands and reads the whole frame back.
  Picture draw() {
    renderer->render({mn_Width, mn_Height});
    return renderer->readAll();
  }

  // The pixel at (x, y) from the bottom left, as the screen's coordinates go.
  static glm::ivec4 pixel(const Picture& p, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(p.height - 1 - y) * static_cast<std::size_t>(p.width) +
                           static_cast<std::size_t>(x)) * 4;
    return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2], p.rgba[i + 3]};
  }
  // Pixels in the rectangle (bottom-left origin) that differ from `background` by more
  // than a little.
  static int differing(const Picture& p, int x0, int y0, int x1, int y1, glm::ivec4 background) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, p.height); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
        const glm::ivec4 c = pixel(p, x, y);
        if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 24) {
          ++count;
        }
      }
    }
    return count;
  }
  // Keeps the picture for people to look at: in STOVANEL_RENDER_OUT when set, else in the
  // build folder's artefacts/render (the tests run in the build folder).
  static void keep(const Picture& p, const std::string& name) {
    const char* dir = std::getenv("STOVANEL_RENDER_OUT");
    const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : "artefacts/render";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    PngFile::write(folder / (name + ".png"), p);
  }

  std::unique_ptr<GameWindow> window;
  std::unique_ptr<Renderer> renderer;

 private:
  int mn_Width = 0;
  int mn_Height = 0;
};

// A fresh headless engine drawing a 360x640 portrait screen.
class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(screen.open(*engine, kWidth, kHeight)) << "no GL context: is SDL_VIDEODRIVER=offscreen set?";
  }
  void TearDown() override {
    screen.close();
    EngineTest::TearDown();
  }
  Picture draw() { return screen.draw(); }
  static glm::ivec4 pixel(const Picture& p, int x, int y) { return OffscreenScreen::pixel(p, x, y); }
  static int differing(const Picture& p, int x0, int y0, int x1, int y1, glm::ivec4 background) {
    return OffscreenScreen::differing(p, x0, y0, x1, y1, background);
  }
  static void keep(const Picture& p, const std::string& name) { OffscreenScreen::keep(p, name); }

  OffscreenScreen screen;
};
