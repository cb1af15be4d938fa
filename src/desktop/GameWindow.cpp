/*
 * Opens an SDL window with an OpenGL context and owns both until destruction. open does the work
 * in SDL's order: video subsystem, context attributes, window, context, and then making the
 * context current for drawing. A failure on the way is logged and gives null.
 */
#include "desktop/GameWindow.h"

#include "desktop/ScreenFit.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    spdlog::error("no window: {}", SDL_GetError());
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique. From here on an early return
  // runs the destructor, which frees what exists by then.
  std::unique_ptr<GameWindow> window(new GameWindow());
  // SDL reads these when the window and context are created, so they have to be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  glm::ivec2 size = options.size;
  if (size.x <= 0 || size.y <= 0) {
    // Starting from zeros, a failed query hands a zero size on instead of leftover memory.
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    size = ScreenFit::defaultWindow({usable.w, usable.h});
  }
  window->mp_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                       size.y, flags);
  if (window->mp_Window == nullptr) {
    spdlog::error("no window: {}", SDL_GetError());
    // The destructor quits the subsystem only if a window exists, so this path does it by hand;
    // the context failure below leaves it to the destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  window->mp_Context = SDL_GL_CreateContext(window->mp_Window);
  if (window->mp_Context == nullptr) {
    spdlog::error("no OpenGL 3.3 context: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->mp_Window, window->mp_Context);
  spdlog::info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return window;
}

GameWindow::~GameWindow() {
  if (mp_Context != nullptr) {
    // The context is deleted while the window it was made for still exists.
    SDL_GL_DeleteContext(mp_Context);
  }
  if (mp_Window != nullptr) {
    SDL_DestroyWindow(mp_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

glm::ivec2 GameWindow::drawableSize() const {
  int w = 0;
  int h = 0;
  // This gives pixels, not window units: on a high-density display a 540x960 window can have
  // 1080x1920 of them.
  SDL_GL_GetDrawableSize(mp_Window, &w, &h);
  return {w, h};
}

void GameWindow::present() { SDL_GL_SwapWindow(mp_Window); }

void GameWindow::setVsync(bool on) {
  // Adaptive first, plain vsync where the driver has no adaptive mode.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) {
    return;
  }
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GameWindow::setKeepAwake(bool awake) {
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}
