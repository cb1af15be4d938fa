/*
 * Gives each audio source a device voice on first use and keeps it until the source is released or
 * the device changes. Playing finds the clip by name, decoding it once, applies the source's
 * settings and starts the voice; a delayed start only records a clock time, which step() later
 * acts on. The clock runs on unscaled time. Voices are keyed by source address, so a source must
 * call release() before it dies.
 */
#include "engine/AudioSystem.h"

#include <algorithm>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/AudioClip.h"

AudioSystem::AudioSystem(Engine&) : mp_Device(std::make_unique<NullAudioDevice>()) {}

AudioSystem::~AudioSystem() {
  for (const auto& [source, voice] : mlst_Voices) {
    mp_Device->destroyVoice(voice.voice);
  }
}

AudioSystem* AudioSystem::current() {
  Engine* engine = Engine::current();
  return engine == nullptr ? nullptr : &engine->service<AudioSystem>();
}

AudioSystem* AudioSystem::existing() {
  Engine* engine = Engine::current();
  return engine == nullptr ? nullptr : engine->findService<AudioSystem>();
}

void AudioSystem::setDevice(std::unique_ptr<AudioDevice> device) {
  // Voice and clip numbers mean something only to the device that issued them, so both maps are
  // emptied before the switch. This also drops delayed starts; group volumes stay, and clips are
  // decoded again when next played.
  for (const auto& [source, voice] : mlst_Voices) {
    mp_Device->destroyVoice(voice.voice);
  }
  mlst_Voices.clear();
  mlst_Clips.clear();
  mp_Device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
  spdlog::info("sound device: {}", mp_Device->name());
}

void AudioSystem::step(float, float unscaledDt) {
  mf_Clock += unscaledDt;
  // Delayed starts that came due, earliest first.
  std::vector<std::pair<double, const AudioSource*>> due;
  for (const auto& [source, voice] : mlst_Voices) {
    if (voice.startAt && *voice.startAt <= mf_Clock) {
      due.emplace_back(*voice.startAt, source);
    }
  }
  // The voice map is not in time order, hence the sort: starts due at 1.2 and 1.1 run as 1.1, then
  // 1.2.
  std::sort(due.begin(), due.end());
  for (const auto& [at, source] : due) {
    start(*source, mlst_Voices[source]);
  }
  // Comes after the starts, so a voice begun in this step is moved on by the whole step as well.
  mp_Device->advance(unscaledDt);
}

// Finds the source's voice or creates one. When the device has none left nothing is stored, so a
// later call tries again.
AudioSystem::VoiceEntry* AudioSystem::entry(const AudioSource& source) {
  auto it = mlst_Voices.find(&source);
  if (it != mlst_Voices.end()) {
    return &it->second;
  }
  AudioDevice::Voice voice = mp_Device->createVoice();
  if (voice == 0) {
    return nullptr;
  }
  VoiceEntry& created = mlst_Voices[&source];
  created.voice = voice;
  return &created;
}

const AudioSystem::VoiceEntry* AudioSystem::find(const AudioSource& source) const {
  auto it = mlst_Voices.find(&source);
  return it == mlst_Voices.end() ? nullptr : &it->second;
}

AudioDevice::Clip AudioSystem::clip(const std::string& name) {
  if (auto it = mlst_Clips.find(name); it != mlst_Clips.end()) {
    return it->second;
  }
  AudioDevice::Clip id = 0;
  std::optional<std::vector<unsigned char>> bytes = Resources::loadBytes("Sounds/" + name + ".wav");
  if (!bytes) {
    spdlog::error("ERROR : no sound named {}", name);
  } else if (std::optional<AudioClipData> data = decodeAudioClip(*bytes)) {
    id = mp_Device->createClip(*data);
  }
  // A failed clip is stored as 0 too, so a missing or broken file is read and logged once rather
  // than at every play.
  mlst_Clips[name] = id;
  return id;
}

void AudioSystem::apply(const AudioSource& source, AudioDevice::Voice voice) {
  // Volume and group gain multiply: a source at 0.5 in a group at -20 dB gets 0.5 * 0.1 = 0.05.
  mp_Device->setGain(voice, source.volume() * Audio::decibelsToGain(groupVolume(source.mixerGroup())));
  mp_Device->setPitch(voice, source.pitch());
  mp_Device->setLoop(voice, source.loop());
}

void AudioSystem::start(const AudioSource& source, VoiceEntry& voice) {
  // Cleared before the clip lookup, or a clip that fails to load would come due again in every
  // step. It also lets a direct play() cancel a pending delayed start.
  voice.startAt.reset();
  AudioDevice::Clip id = clip(source.clipName());
  if (id == 0) {
    return;
  }
  // Settings go first, so the sound does not begin with those left from the voice's last use.
  apply(source, voice.voice);
  mp_Device->play(voice.voice, id);
}

void AudioSystem::play(const AudioSource& source) {
  if (VoiceEntry* voice = entry(source)) {
    start(source, *voice);
  }
}

void AudioSystem::playAt(const AudioSource& source, double clockTime) {
  if (VoiceEntry* voice = entry(source)) {
    // Replaces an earlier pending start; whatever the voice is playing goes on until the new one
    // comes due.
    voice->startAt = clockTime;
  }
}

void AudioSystem::stop(const AudioSource& source) {
  if (auto it = mlst_Voices.find(&source); it != mlst_Voices.end()) {
    // Without this, a stopped source would still start when its delay ran out. The voice itself is
    // kept for reuse.
    it->second.startAt.reset();
    mp_Device->stop(it->second.voice);
  }
}

void AudioSystem::pause(const AudioSource& source) {
  if (const VoiceEntry* voice = find(source)) {
    mp_Device->pause(voice->voice);
  }
}

void AudioSystem::unPause(const AudioSource& source) {
  // Only a paused voice goes on, because play on a voice in any other state would restart it.
  if (auto it = mlst_Voices.find(&source); it != mlst_Voices.end() && mp_Device->isPaused(it->second.voice)) {
    start(source, it->second);
  }
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
  const VoiceEntry* voice = find(source);
  return voice != nullptr && mp_Device->isPlaying(voice->voice);
}

bool AudioSystem::isScheduled(const AudioSource& source) const {
  const VoiceEntry* voice = find(source);
  return voice != nullptr && voice->startAt.has_value();
}

float AudioSystem::position(const AudioSource& source) const {
  const VoiceEntry* voice = find(source);
  return voice == nullptr ? 0.0f : mp_Device->position(voice->voice);
}

void AudioSystem::refresh(const AudioSource& source) {
  if (const VoiceEntry* voice = find(source)) {
    apply(source, voice->voice);
  }
}

// Uses the pointer only as a key, so it can be called from the source's destructor.
void AudioSystem::release(const AudioSource* source) {
  if (auto it = mlst_Voices.find(source); it != mlst_Voices.end()) {
    mp_Device->destroyVoice(it->second.voice);
    mlst_Voices.erase(it);
  }
}

void AudioSystem::setGroupVolume(const std::string& group, float decibels) {
  // Stored even if no voice uses the group yet, since apply() looks it up at each start. Voices
  // already in the group are updated at once.
  mlst_GroupVolumes[group] = decibels;
  for (const auto& [source, voice] : mlst_Voices) {
    if (source->mixerGroup() == group) {
      apply(*source, voice.voice);
    }
  }
}

float AudioSystem::groupVolume(const std::string& group) const {
  auto it = mlst_GroupVolumes.find(group);
  // A group never set is at 0 dB, which leaves the source's volume unchanged.
  return it == mlst_GroupVolumes.end() ? 0.0f : it->second;
}
