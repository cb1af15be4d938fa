#pragma once
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Singleton.h"

// The game's music and sound effects: ready audio sources laid out under the manager,
// each addressed by its scene object's name, with music and effects switched on and off
// through the mixer's "BGMVOLUME" and "EFFECTVOLUME".
class SoundManager : public SingletonBehaviour<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";

  std::vector<SceneObject*> LIST_BGMS;
  std::vector<SceneObject*> LIST_EFFECTS;
  // Resolved from the mixer's resource path when the manager wakes; none: no mixer.
  const AudioMixer* AUDIOMIXER = nullptr;
  AudioSource* mpt_PlayingBGM = nullptr;

  void awake() override;
  void fields(FieldVisitor& visitor) override;

  void PlayBGM(const std::string& name, bool blnReset);
  void SpeedBGM(float speed);
  void VolumeBGM(float volume);
  void PlayEffect(const std::string& name, float delay);
  void PlayButton();
  void ApplySoundState();
  void BGM_On();
  void BGM_Off();
  void EFFECT_On();
  void EFFECT_Off();

 private:
  std::string mstr_MixerPath;
};
