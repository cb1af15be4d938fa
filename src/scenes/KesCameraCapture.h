#pragma once
#include <memory>
#include <string>

#include "platform/Capture.h"
#include "platform/Scene.h"

// Copies a rectangle of the screen into a picture a few frames after it is asked, so
// whatever the caller hid has left the screen by then, and tells the caller by name.
class KesCameraCapture : public BehaviourOf<KesCameraCapture> {
 public:
  static constexpr const char* kTypeName = "KesCameraCapture";
  // Frames between the ask and the copy.
  static constexpr int kFramesBeforeCopy = 5;

  PixelRect mrct_Area;
  std::string mstr_Method;
  int nFrameWait = -1;

  // Asks for the copy of (x, y, w, h), screen pixels from the bottom left; any earlier
  // picture is let go. `method` is called on `receiver` once the picture is made.
  void Capture(int x, int y, int w, int h, SceneObject* receiver, const std::string& method);
  // The picture of the last capture; empty before it is made or after Clear.
  const Picture& GetTexture() const { return mp_Texture; }
  void Clear() { mp_Texture = Picture{}; }

  void update() override;

 private:
  void copied(Picture picture);

  Picture mp_Texture;
  ObjectHandle mp_Receiver;
  // Which ask an answer belongs to: a later ask makes an earlier answer stale.
  int mn_Ask = 0;
};
