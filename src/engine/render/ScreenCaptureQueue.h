#pragma once
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "platform/Capture.h"

// Screen copies asked for during a frame, handed out once the frame is drawn. The host
// that draws (the desktop) installs a reader and calls fulfil() after each drawn frame;
// without one, the end of the frame answers with black pictures of the asked size.
class ScreenCaptureQueue : public FrameSystem {
 public:
  static constexpr Engine::Phase kPhase = Engine::Phase::AfterFrame;
  using Reader = std::function<Picture(const PixelRect&)>;

  explicit ScreenCaptureQueue(Engine&) {}

  void request(const PixelRect& area, std::function<void(Picture)> done);
  void setReader(Reader reader) { m_Reader = std::move(reader); }
  bool hasReader() const { return static_cast<bool>(m_Reader); }
  std::size_t pending() const { return mlst_Requests.size(); }
  // Answers every request asked before this call; new ones asked by the answers wait
  // for the next frame.
  void fulfil();
  void step(float dt, float unscaledDt) override;

  // The part of `area` that lies on a screen of this size.
  static PixelRect clip(const PixelRect& area, int screenWidth, int screenHeight);

 private:
  struct Request {
    PixelRect area;
    std::function<void(Picture)> done;
  };
  std::vector<Request> mlst_Requests;
  Reader m_Reader;
};
