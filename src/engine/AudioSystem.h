#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/AudioDevice.h"
#include "engine/Engine.h"
#include "platform/Audio.h"

// The sound of one engine, an engine service: the device (the null device until the
// host gives a real one), the clips by name, the mixer groups, the audio clock and the
// delayed starts.
class AudioSystem : public FrameSystem {
 public:
  static constexpr Engine::Phase kPhase = Engine::Phase::AfterUpdate;

  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running engine's audio system, made on first use; none without an engine.
  static AudioSystem* current();
  // The running engine's audio system only if it was made already.
  static AudioSystem* existing();

  // Moves the sound to another device; what was playing stops, clips load again.
  void setDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() { return *mp_Device; }
  double clock() const { return mf_Clock; }
  void step(float dt, float unscaledDt) override;

  void play(const AudioSource& source);
  void playAt(const AudioSource& source, double clockTime);
  void stop(const AudioSource& source);
  void pause(const AudioSource& source);
  void unPause(const AudioSource& source);
  bool isPlaying(const AudioSource& source) const;
  bool isScheduled(const AudioSource& source) const;
  float position(const AudioSource& source) const;
  // The source's volume, pitch, loop or group changed.
  void refresh(const AudioSource& source);
  void release(const AudioSource* source);

  void setGroupVolume(const std::string& group, float decibels);
  float groupVolume(const std::string& group) const;

 private:
  struct VoiceEntry {
    AudioDevice::Voice voice = 0;
    std::optional<double> startAt;
  };
  VoiceEntry* entry(const AudioSource& source);
  const VoiceEntry* find(const AudioSource& source) const;
  AudioDevice::Clip clip(const std::string& name);
  void apply(const AudioSource& source, AudioDevice::Voice voice);
  void start(const AudioSource& source, VoiceEntry& voice);

  std::unique_ptr<AudioDevice> mp_Device;
  double mf_Clock = 0.0;
  std::map<const AudioSource*, VoiceEntry> mlst_Voices;
  // 0 remembers a clip that could not be loaded, so it is reported once.
  std::map<std::string, AudioDevice::Clip> mlst_Clips;
  std::map<std::string, float> mlst_GroupVolumes;
};
