/*
 * Collects requests for screen pictures and answers them in a batch. fulfil() cuts each area to
 * the screen, gets a picture from the reader or makes a black one, and passes it to the request's
 * callback. step() leaves the queue alone once a reader is set.
 */
#include "engine/render/ScreenCaptureQueue.h"

#include <algorithm>

#include "platform/Input.h"

namespace {
Picture blank(const PixelRect& area) {
  Picture p;
  p.width = area.width;
  p.height = area.height;
  p.rgba.assign(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 4, 0);
  // Alpha is every fourth byte from index 3; setting it makes the black opaque.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) {
    p.rgba[i] = 255;
  }
  return p;
}
}  // namespace

namespace ScreenCapture {
void readAfterFrame(const PixelRect& area, std::function<void(Picture)> done) {
  // Without an engine the request is dropped and `done` is not called.
  if (Engine* engine = Engine::current()) {
    engine->service<ScreenCaptureQueue>().request(area, std::move(done));
  }
}
}  // namespace ScreenCapture

void ScreenCaptureQueue::request(const PixelRect& area, std::function<void(Picture)> done) {
  mlst_Requests.push_back({area, std::move(done)});
}

PixelRect ScreenCaptureQueue::clip(const PixelRect& area, int screenWidth, int screenHeight) {
  const int x0 = std::clamp(area.x, 0, screenWidth);
  const int y0 = std::clamp(area.y, 0, screenHeight);
  // Both edges are clamped, so a cut on the left shortens the width: x -10 with width 50 becomes x
  // 0 with width 40.
  const int x1 = std::clamp(area.x + std::max(area.width, 0), 0, screenWidth);
  const int y1 = std::clamp(area.y + std::max(area.height, 0), 0, screenHeight);
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

void ScreenCaptureQueue::fulfil() {
  std::vector<Request> ready;
  // The list is emptied first because a callback may call request(), which would otherwise grow
  // the vector being looped over.
  ready.swap(mlst_Requests);
  for (Request& r : ready) {
    const PixelRect area = clip(r.area, Screen::width(), Screen::height());
    if (area.width <= 0 || area.height <= 0) {
      r.done(Picture{});
    } else {
      r.done(m_Reader ? m_Reader(area) : blank(area));
    }
  }
}

void ScreenCaptureQueue::step(float, float) {
  if (!m_Reader) {
    fulfil();
  }
}
