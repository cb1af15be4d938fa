#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

struct WindowOptions {
  std::string title = "Stovanel";
  glm::ivec2 size{0};  // zero: portrait, nine tenths of the display's height
  bool visible = true;
  bool resizable = true;
};

// The SDL window with its OpenGL 3.3 core context. Under SDL_VIDEODRIVER=offscreen it
// is a real GL context with no display, which is how the tests draw.
class GameWindow {
 public:
  // None (and one log line) when SDL or GL cannot start.
  static std::unique_ptr<GameWindow> open(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  glm::ivec2 drawableSize() const;
  // Shows what was drawn; waits for the display when vsync is on.
  void present();
  void setVsync(bool on);
  void setKeepAwake(bool awake);
  SDL_Window* sdl() const { return mp_Window; }

 private:
  GameWindow() = default;
  SDL_Window* mp_Window = nullptr;
  void* mp_Context = nullptr;
};
