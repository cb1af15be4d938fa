/*
 * Parses a whole script into steps up front, then plays them frame by frame. beforeFrame() must
 * run before the frame's SDL events are read, so that what it pushes is handled in that frame, and
 * afterDraw() once the picture is complete. At most one step starts in a frame, and a scene wait,
 * a frame count or a pending shot holds back the next.
 */
#include "desktop/InputScript.h"

#include <fstream>
#include <sstream>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "desktop/PngFile.h"
#include "desktop/ShownPanels.h"
#include "desktop/render/Renderer.h"
#include "platform/Scene.h"

namespace {
// A scene is given this many frames after it starts before the next step.
constexpr int kSettleFrames = 45;

// The unnamed values follow SDL's field order: the zeros after the timestamp are the window and
// mouse ids, and the 1 after the button's state is the click count.
void pushMouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  if (type == SDL_MOUSEMOTION) {
    event.motion = SDL_MouseMotionEvent{type, SDL_GetTicks(), 0, 0, 0, x, y, 0, 0};
  } else {
    event.button = SDL_MouseButtonEvent{type,
                                        SDL_GetTicks(),
                                        0,
                                        0,
                                        SDL_BUTTON_LEFT,
                                        static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                                        1,
                                        0,
                                        x,
                                        y};
  }
  SDL_PushEvent(&event);
}

void pushEscape(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = SDLK_ESCAPE;
  event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&event);
}
}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  InputScript script;
  std::string line;
  // Skipped lines are counted too, so the number in an error matches the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb.front() == '#') {
      continue;
    }
    // Frames is the starting kind, which is why the "frames" branch sets only the count.
    Step step{Kind::Frames, {}};
    bool ok = true;
    if (verb == "wait") {
      step.kind = Kind::WaitScene;
      ok = static_cast<bool>(words >> step.text);
    } else if (verb == "frames") {
      ok = static_cast<bool>(words >> step.x) && step.x > 0;
    } else if (verb == "click") {
      step.kind = Kind::Click;
      ok = static_cast<bool>(words >> step.x >> step.y);
    } else if (verb == "key") {
      step.kind = Kind::Key;
      ok = static_cast<bool>(words >> step.text) && step.text == "escape";
    } else if (verb == "shot") {
      step.kind = Kind::Shot;
      ok = static_cast<bool>(words >> step.text);
    } else {
      ok = false;
    }
    std::string rest;
    // Leftover words make a line wrong as well: "click 10 20 30" is refused.
    if (!ok || words >> rest) {
      error = file.string() + ":" + std::to_string(number) + ": not a step: " + line;
      return std::nullopt;
    }
    script.mlst_Steps.push_back(step);
  }
  return script;
}

void InputScript::beforeFrame() {
  // Comes before the waits below, so a release goes out on the frame after its press whatever else
  // is pending.
  if (m_Release) {
    if (m_Release->kind == Kind::Click) {
      pushMouse(SDL_MOUSEBUTTONUP, m_Release->x, m_Release->y);
    } else {
      pushEscape(SDL_KEYUP);
    }
    m_Release.reset();
  }
  if (!mstr_WaitScene.empty()) {
    if (Scene::activeSceneName() != mstr_WaitScene) {
      return;
    }
    spdlog::info("script: {} runs", mstr_WaitScene);
    mstr_WaitScene.clear();
    mn_Wait = kSettleFrames;
  }
  // A count set in frame 10 as 1 is spent in frame 11, and the next step starts in frame 12.
  if (mn_Wait > 0) {
    --mn_Wait;
    return;
  }
  // A pending shot blocks the next step until afterDraw() clears it, so the picture shows the game
  // as the earlier steps left it.
  if (mn_Next < mlst_Steps.size() && mstr_Shot.empty()) {
    start(mlst_Steps[mn_Next++]);
  }
}

void InputScript::start(const Step& step) {
  switch (step.kind) {
    case Kind::WaitScene:
      mstr_WaitScene = step.text;
      break;
    case Kind::Frames:
      mn_Wait = step.x;
      break;
    case Kind::Click:
      // The motion goes first so that the pointer is already at the point when the press arrives.
      pushMouse(SDL_MOUSEMOTION, step.x, step.y);
      pushMouse(SDL_MOUSEBUTTONDOWN, step.x, step.y);
      m_Release = step;
      // The release, and a frame for the game to answer it.
      mn_Wait = 2;
      break;
    case Kind::Key:
      pushEscape(SDL_KEYDOWN);
      m_Release = step;
      mn_Wait = 2;
      break;
    case Kind::Shot:
      mstr_Shot = step.text;
      break;
  }
}

void InputScript::afterDraw(const Renderer& renderer, const std::filesystem::path& shots) {
  if (mstr_Shot.empty()) {
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(shots, ec);
  const std::filesystem::path file = shots / (mstr_Shot + ".png");
  if (PngFile::write(file, renderer.readAll())) {
    spdlog::info("script: shot {} of {} in {}", mstr_Shot, Scene::activeSceneName(), file.string());
    for (const ShownPanel& panel : shownPanels()) {
      spdlog::info("script: shot {} shows {} at {} {} {} {}", mstr_Shot, panel.name, panel.rect.x, panel.rect.y,
                   panel.rect.z, panel.rect.w);
    }
  }
  // Cleared even when the write failed; otherwise the script would stay stuck on this shot.
  mstr_Shot.clear();
}
