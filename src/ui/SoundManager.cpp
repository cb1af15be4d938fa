/*
 * Plays music and effects by matching a name against the scene objects in two lists. The current
 * music track is remembered so that later speed and volume calls reach it and the next PlayBGM can
 * pause it. Switching sound on or off works on the mixer instead, so it leaves the sources playing
 * and does nothing when no mixer was loaded.
 */
#include "ui/SoundManager.h"

#include "core/GameData.h"

STOVANEL_REGISTER_BEHAVIOUR(SoundManager)

namespace {

// 0 dB passes the sound unchanged; -80 dB scales its amplitude to 0.0001, which is as good as
// silent.
constexpr float kOnDecibels = 0.0f;
constexpr float kOffDecibels = -80.0f;

AudioSource* sourceNamed(SceneObject* object, const std::string& name) {
  if (object == nullptr || object->isDestroyed() || object->name() != name) {
    return nullptr;
  }
  return object->getComponent<AudioSource>();
}

}  // namespace

void SoundManager::awake() {
  // An instance that fails to claim the singleton stops here and loads no mixer.
  if (!claimSingleton()) {
    return;
  }
  AUDIOMIXER = mstr_MixerPath.empty() ? nullptr : AudioMixer::load(mstr_MixerPath);
}

void SoundManager::fields(FieldVisitor& visitor) {
  visitor.refs("LIST_BGMS", LIST_BGMS);
  visitor.refs("LIST_EFFECTS", LIST_EFFECTS);
  visitor.field("AUDIOMIXER", mstr_MixerPath);
}

void SoundManager::PlayBGM(const std::string& name, bool blnReset) {
  // The pause comes before the search, so an unknown name silences the current music and starts
  // nothing.
  if (mpt_PlayingBGM != nullptr) {
    mpt_PlayingBGM->pause();
  }
  for (SceneObject* object : LIST_BGMS) {
    AudioSource* track = sourceNamed(object, name);
    if (track == nullptr) {
      continue;
    }
    mpt_PlayingBGM = track;
    // Stopping first makes the track begin again even when it is the one just paused.
    if (blnReset) {
      track->stop();
    }
    // Undoes a speed that SpeedBGM may have left on this track.
    track->setPitch(1.0f);
    track->play();
  }
}

void SoundManager::SpeedBGM(float speed) {
  if (mpt_PlayingBGM != nullptr && mpt_PlayingBGM->isPlaying()) {
    mpt_PlayingBGM->setPitch(speed);
  }
}

void SoundManager::VolumeBGM(float volume) {
  if (mpt_PlayingBGM != nullptr && mpt_PlayingBGM->isPlaying()) {
    mpt_PlayingBGM->setVolume(volume);
  }
}

void SoundManager::PlayEffect(const std::string& name, float delay) {
  for (SceneObject* object : LIST_EFFECTS) {
    AudioSource* effect = sourceNamed(object, name);
    if (effect == nullptr) {
      continue;
    }
    if (delay > 0.0f) {
      effect->playDelayed(delay);
    } else {
      effect->play();
    }
  }
}

void SoundManager::PlayButton() { PlayEffect("BUTTON", 0.0f); }

void SoundManager::ApplySoundState() {
  const GameData* data = GameData::getInstance();
  if (data->settings().isBGM()) {
    BGM_On();
  } else {
    BGM_Off();
  }
  if (data->settings().isEffect()) {
    EFFECT_On();
  } else {
    EFFECT_Off();
  }
}

void SoundManager::BGM_On() {
  if (AUDIOMIXER != nullptr) {
    AUDIOMIXER->setFloat("BGMVOLUME", kOnDecibels);
  }
}

void SoundManager::BGM_Off() {
  if (AUDIOMIXER != nullptr) {
    AUDIOMIXER->setFloat("BGMVOLUME", kOffDecibels);
  }
}

void SoundManager::EFFECT_On() {
  if (AUDIOMIXER != nullptr) {
    AUDIOMIXER->setFloat("EFFECTVOLUME", kOnDecibels);
  }
}

void SoundManager::EFFECT_Off() {
  if (AUDIOMIXER != nullptr) {
    AUDIOMIXER->setFloat("EFFECTVOLUME", kOffDecibels);
  }
}
