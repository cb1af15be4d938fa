/*
 * Holds a sound source's settings and forwards its playback calls to the AudioSystem of the
 * current engine, which owns the voices. Setters store the value first and then ask the system to
 * refresh, because the system reads the settings back from the source. Starting goes through
 * current(), while stopping, queries and refreshes use existing() and do nothing, or answer false
 * or 0, when it finds no system. The mixer part maps parameter names to group names and passes
 * decibel values on to the same system.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/AudioSystem.h"
#include "platform/Audio.h"

STOVANEL_REGISTER_BEHAVIOUR(AudioSource)

AudioSource::~AudioSource() {
  // The system keys its voices by this object's address and reads the source through it, so the
  // entry has to go before the object does.
  if (AudioSystem* system = AudioSystem::existing()) {
    system->release(this);
  }
}

void AudioSource::play() {
  if (AudioSystem* system = AudioSystem::current()) {
    system->play(*this);
  }
}

void AudioSource::playDelayed(float seconds) {
  if (AudioSystem* system = AudioSystem::current()) {
    // A negative delay counts as none. The sound starts in the first system step whose clock has
    // reached the time, so even a delay of 0 waits for a step.
    system->playAt(*this, system->clock() + std::max(0.0f, seconds));
  }
}

void AudioSource::stop() {
  if (AudioSystem* system = AudioSystem::existing()) {
    system->stop(*this);
  }
}

void AudioSource::pause() {
  if (AudioSystem* system = AudioSystem::existing()) {
    system->pause(*this);
  }
}

void AudioSource::unPause() {
  if (AudioSystem* system = AudioSystem::current()) {
    system->unPause(*this);
  }
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = AudioSystem::existing();
  return system != nullptr && system->isPlaying(*this);
}

bool AudioSource::isScheduled() const {
  AudioSystem* system = AudioSystem::existing();
  return system != nullptr && system->isScheduled(*this);
}

float AudioSource::time() const {
  AudioSystem* system = AudioSystem::existing();
  return system == nullptr ? 0.0f : system->position(*this);
}

void AudioSource::setPitch(float value) {
  mf_Pitch = value;
  if (AudioSystem* system = AudioSystem::existing()) {
    system->refresh(*this);
  }
}

void AudioSource::setVolume(float value) {
  mf_Volume = std::clamp(value, 0.0f, 1.0f);
  if (AudioSystem* system = AudioSystem::existing()) {
    system->refresh(*this);
  }
}

void AudioSource::setLoop(bool value) {
  mbln_Loop = value;
  if (AudioSystem* system = AudioSystem::existing()) {
    system->refresh(*this);
  }
}

std::string AudioSource::clipName() const {
  // Without a clip name of its own, the source plays the clip named after its game object.
  if (!mstr_Clip.empty() || gameObject() == nullptr) {
    return mstr_Clip;
  }
  return gameObject()->name();
}

// Takes effect at the next start; a sound already playing goes on with its old clip.
void AudioSource::setClip(std::string name) { mstr_Clip = std::move(name); }

void AudioSource::setMixerGroup(std::string group) {
  mstr_MixerGroup = std::move(group);
  // The group's volume is part of the voice's gain, so a sounding voice needs it worked out again.
  if (AudioSystem* system = AudioSystem::existing()) {
    system->refresh(*this);
  }
}

void AudioSource::awake() {
  if (mbln_PlayOnAwake) {
    play();
  }
}

void AudioSource::fields(FieldVisitor& visitor) {
  visitor.field("clip", mstr_Clip);
  visitor.field("mixerGroup", mstr_MixerGroup);
  visitor.field("volume", mf_Volume);
  visitor.field("pitch", mf_Pitch);
  visitor.field("loop", mbln_Loop);
  visitor.field("playOnAwake", mbln_PlayOnAwake);
}

AudioMixer::AudioMixer(std::map<std::string, std::string> parameters) : mlst_Parameters(std::move(parameters)) {}

std::optional<AudioMixer> AudioMixer::parse(const std::string& json) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next check.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (!doc.is_object() || !doc.contains("parameters") || !doc["parameters"].is_object()) {
    return std::nullopt;
  }
  std::map<std::string, std::string> parameters;
  for (const auto& [name, group] : doc["parameters"].items()) {
    // One group that is not a string rejects the whole mixer, so a caller never gets half of its
    // parameters.
    if (!group.is_string()) {
      return std::nullopt;
    }
    parameters[name] = group.get<std::string>();
  }
  return AudioMixer(std::move(parameters));
}

// Loads a mixer once per path and thread. The map owns it and nothing is removed, so the pointer
// stays good until the thread ends. A failure is not remembered: the next call reads the file and
// logs again.
const AudioMixer* AudioMixer::load(const std::string& path) {
  // Each game thread loads its own.
  thread_local std::map<std::string, std::unique_ptr<AudioMixer>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) {
    return it->second.get();
  }
  std::unique_ptr<AudioMixer> mixer;
  if (auto bytes = Resources::loadBytes(path + ".json")) {
    if (auto parsed = parse(std::string(bytes->begin(), bytes->end()))) {
      mixer = std::make_unique<AudioMixer>(std::move(*parsed));
    }
  }
  if (!mixer) {
    spdlog::error("ERROR : no audio mixer at {}", path);
    return nullptr;
  }
  return (loaded[path] = std::move(mixer)).get();
}

bool AudioMixer::setFloat(const std::string& parameter, float decibels) const {
  auto it = mlst_Parameters.find(parameter);
  if (it == mlst_Parameters.end()) {
    return false;
  }
  // The volume belongs to the group, not to this mixer, so parameters naming the same group change
  // one shared value.
  Audio::setGroupVolume(it->second, decibels);
  return true;
}

std::optional<float> AudioMixer::getFloat(const std::string& parameter) const {
  auto it = mlst_Parameters.find(parameter);
  if (it == mlst_Parameters.end()) {
    return std::nullopt;
  }
  return Audio::groupVolume(it->second);
}

double Audio::clock() {
  AudioSystem* system = AudioSystem::current();
  return system == nullptr ? 0.0 : system->clock();
}

void Audio::setGroupVolume(const std::string& group, float decibels) {
  if (AudioSystem* system = AudioSystem::current()) {
    system->setGroupVolume(group, decibels);
  }
}

float Audio::groupVolume(const std::string& group) {
  AudioSystem* system = AudioSystem::current();
  return system == nullptr ? 0.0f : system->groupVolume(group);
}

float Audio::decibelsToGain(float decibels) {
  // At -80 dB and below the gain is exactly 0, full silence. Above that, 0 dB gives 1 and -20 dB
  // gives 0.1.
  return decibels <= -80.0f ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}
