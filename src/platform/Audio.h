#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/Scene.h"

// A sound on a scene object: plays one clip, Resources/Sounds/<clip>.wav, through a
// group of the audio mixer. Play on a paused source resumes it; on a playing or stopped
// one it starts the clip from its beginning.
class AudioSource : public BehaviourOf<AudioSource> {
 public:
  static constexpr const char* kTypeName = "AudioSource";

  AudioSource() = default;
  AudioSource(const AudioSource& other) = default;
  ~AudioSource() override;

  void play();
  // Plays after `seconds` of the audio clock, which runs in real time whatever the game's
  // time scale; a later play, stop or delayed play replaces the wait.
  void playDelayed(float seconds);
  void stop();
  void pause();
  void unPause();
  // Sounding now (not paused, not stopped, not still waiting for a delayed start).
  bool isPlaying() const;
  // Waiting for a delayed start.
  bool isScheduled() const;
  // Seconds into the clip.
  float time() const;

  float pitch() const { return mf_Pitch; }
  void setPitch(float value);
  // Volume from 0 to 1, before the mixer group's volume.
  float volume() const { return mf_Volume; }
  void setVolume(float value);
  bool loop() const { return mbln_Loop; }
  void setLoop(bool value);
  // The clip's name; by default the scene object's name.
  std::string clipName() const;
  void setClip(std::string name);
  const std::string& mixerGroup() const { return mstr_MixerGroup; }
  void setMixerGroup(std::string group);

  void awake() override;
  void fields(FieldVisitor& visitor) override;

 private:
  std::string mstr_Clip;
  std::string mstr_MixerGroup;
  float mf_Volume = 1.0f;
  float mf_Pitch = 1.0f;
  bool mbln_Loop = false;
  bool mbln_PlayOnAwake = false;
};

// The game's mixer: exposed parameters, each the volume in decibels of one group of
// sources. -80 dB or less is silence.
class AudioMixer {
 public:
  // The mixer described by Resources/<path>.json ({"parameters": {"NAME": "group"}});
  // none if there is no such file or it is not a mixer.
  static const AudioMixer* load(const std::string& path);
  static std::optional<AudioMixer> parse(const std::string& json);

  explicit AudioMixer(std::map<std::string, std::string> parameters);
  // False for a parameter the mixer does not expose.
  bool setFloat(const std::string& parameter, float decibels) const;
  std::optional<float> getFloat(const std::string& parameter) const;
  const std::map<std::string, std::string>& parameters() const { return mlst_Parameters; }

 private:
  std::map<std::string, std::string> mlst_Parameters;
};

namespace Audio {
// Seconds of the audio clock since the engine's sound started; 0 with no engine.
double clock();
// Volume of a mixer group in decibels (0 until set).
void setGroupVolume(const std::string& group, float decibels);
float groupVolume(const std::string& group);
// The linear gain of a volume in decibels; 0 at -80 dB and below.
float decibelsToGain(float decibels);
}  // namespace Audio
