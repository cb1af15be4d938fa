#pragma once
#include <string>

#include "platform/Scene.h"

// On effect templates: removes the effect object after a while and can make one named
// call when it is done.
class ParticleRemover : public BehaviourOf<ParticleRemover> {
 public:
  static constexpr const char* kTypeName = "ParticleRemover";
  float TimeDelayToReactivate = 2.0f;
  bool objDestroy = true;
  SceneObject* mp_Receiver = nullptr;
  std::string mstr_Method;
  float mf_Time = 0.0f;

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void start() override;

  void setFinishTime(SceneObject* pReceiver, float fTime);
  void setFinishEvent(SceneObject* pReceiver, const std::string& strMethod, float fTime);
  void StartImmidiately();

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void DestroyParticle();
  void FinishCall();
  void schedule();
  ObjectHandle mp_ReceiverHandle;  // the receiver as it was when the timers started
};
