/*
 * Counts down frames after Capture(), asks for the screen copy, then stores the picture and calls
 * the receiver's method.
 */
#include "scenes/KesCameraCapture.h"

STOVANEL_REGISTER_BEHAVIOUR(KesCameraCapture)

void KesCameraCapture::Capture(int x, int y, int w, int h, SceneObject* receiver, const std::string& method) {
  nFrameWait = kFramesBeforeCopy;
  // Makes the answer to a copy still under way stale, so it cannot replace the newer request's
  // picture.
  ++mn_Ask;
  mp_Texture = Picture{};
  mrct_Area = PixelRect{x, y, w, h};
  mp_Receiver = receiver != nullptr ? receiver->handle() : ObjectHandle{};
  mstr_Method = method;
}

void KesCameraCapture::update() {
  if (nFrameWait < 0) {
    return;
  }
  // Starting from 5, the fifth update sees 1 and asks for the copy; the next takes 0 to -1, where
  // the counter rests.
  const int before = nFrameWait--;
  if (before != 1) {
    return;
  }
  // The answer may come after this behaviour or its object has gone (a scene change).
  ObjectHandle self = gameObject()->handle();
  const int ask = mn_Ask;
  ScreenCapture::readAfterFrame(mrct_Area, [self, ask](Picture picture) {
    SceneObject* object = self.get();
    KesCameraCapture* capture = object != nullptr ? object->getComponent<KesCameraCapture>() : nullptr;
    if (capture != nullptr && capture->mn_Ask == ask) {
      capture->copied(std::move(picture));
    }
  });
}

void KesCameraCapture::copied(Picture picture) {
  mp_Texture = std::move(picture);
  if (SceneObject* receiver = mp_Receiver.get()) {
    invokeMethod(receiver, mstr_Method);
  }
}
