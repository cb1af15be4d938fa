/*
 * Runs up to two timers on an effect: one destroys its object, the other calls a named method on a
 * receiver. The receiver, method and time must be set before the timers start, because schedule
 * reads the times and takes the receiver's handle at that moment.
 */
#include "play/ParticleRemover.h"

STOVANEL_REGISTER_BEHAVIOUR(ParticleRemover)

void ParticleRemover::fields(FieldVisitor& v) {
  v.field("TimeDelayToReactivate", TimeDelayToReactivate);
  v.field("objDestroy", objDestroy);
  v.ref("mp_Receiver", mp_Receiver);
  v.field("mstr_Method", mstr_Method);
  v.field("mf_Time", mf_Time);
}

void ParticleRemover::registerMethods() {
  STOVANEL_METHOD(ParticleRemover, DestroyParticle);
  STOVANEL_METHOD(ParticleRemover, FinishCall);
}

void ParticleRemover::start() {
  // With objDestroy off nothing starts by itself: StartImmidiately must be called, and then only
  // the finish call has an effect.
  if (objDestroy) {
    schedule();
  }
}

void ParticleRemover::StartImmidiately() { schedule(); }

void ParticleRemover::schedule() {
  invoke(STOVANEL_METHOD_NAME(ParticleRemover, DestroyParticle), TimeDelayToReactivate);
  // The raw pointer cannot show that its object is gone, so FinishCall compares it with this
  // handle.
  mp_ReceiverHandle = mp_Receiver != nullptr ? mp_Receiver->handle() : ObjectHandle();
  if (mp_Receiver != nullptr) {
    invoke(STOVANEL_METHOD_NAME(ParticleRemover, FinishCall), mf_Time);
  }
}

void ParticleRemover::DestroyParticle() {
  if (objDestroy) {
    Scene::destroy(gameObject());
  }
}

void ParticleRemover::FinishCall() {
  // The receiver may have gone since the effect was made.
  if (mp_Receiver != nullptr && mp_ReceiverHandle.get() == mp_Receiver) {
    invokeMethod(mp_Receiver, mstr_Method);
  }
}

void ParticleRemover::setFinishTime(SceneObject* pReceiver, float fTime) {
  mp_Receiver = pReceiver;
  mf_Time = fTime;
}

void ParticleRemover::setFinishEvent(SceneObject* pReceiver, const std::string& strMethod, float fTime) {
  setFinishTime(pReceiver, fTime);
  mstr_Method = strMethod;
}
