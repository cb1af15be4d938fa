#pragma once
#include <glm/vec3.hpp>

#include "play/PlayPart.h"

// Completion: a finished object is recorded as collected and saved, then the show drops
// it into its place in the world's diorama while the new-goods panel shows the world's
// progress; the show then reverses and the next object comes up. Also the world-complete
// message and its answers.
class PlayCompletion : public PlayPart<PlayCompletion> {
 public:
  static constexpr const char* kTypeName = "PlayCompletion";

  // Named calls: the show's delayed steps, the popup answers, the developer button.
  void registerMethods() override;

  // Schedules the show's opening (once, however often the object completes meanwhile).
  void newObjectGet();
  bool isNewObjectPending() const;
  void Event_NewObjectLanding_OnComplete();
  void Event_NewObject_SetOrigin_OnComplete();
  void newObjectClose();
  // Every object is collected: the message (its popup holds play), at most once a visit
  // and never when the world was complete on arrival.
  void worldComplete();
  bool worldCompleteShown() const { return mbln_CompletePopup; }
  // The world-complete message's OK: back to the stage, which celebrates the world.
  void completeExit();
  // Developer: completes the object in play at once.
  void cmd_Clear();

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void Event_NewObjectLanding_Tutorial_Complete();
  void Event_NewObject_SetOrigin();
  void newObjectOpen();
  void recordCollected();
  void raiseDiorama();
  void centreSlot();
  void dropSlot();
  void showProgress();

  bool mbln_CompletePopup = false;
  glm::vec3 mvec_MainCameraRest{0.0f};  // where the play camera returns after the show
};
