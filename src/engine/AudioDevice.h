#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Decoded sound: interleaved float samples.
struct AudioClipData {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;
  double length() const {
    return channels > 0 && sampleRate > 0
               ? static_cast<double>(samples.size() / static_cast<std::size_t>(channels)) / sampleRate
               : 0.0;
  }
};

// What the audio system needs of a sound device: clips uploaded once, voices that play
// them. A voice's play resumes it when paused and restarts it otherwise.
class AudioDevice {
 public:
  using Clip = std::uint32_t;
  using Voice = std::uint32_t;

  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;
  // 0 when the clip cannot be taken.
  virtual Clip createClip(const AudioClipData& clip) = 0;
  // 0 when no voice is left.
  virtual Voice createVoice() = 0;
  virtual void destroyVoice(Voice voice) = 0;
  virtual void play(Voice voice, Clip clip) = 0;
  virtual void pause(Voice voice) = 0;
  virtual void stop(Voice voice) = 0;
  virtual void setGain(Voice voice, float gain) = 0;
  virtual void setPitch(Voice voice, float pitch) = 0;
  virtual void setLoop(Voice voice, bool loop) = 0;
  virtual bool isPlaying(Voice voice) const = 0;
  virtual bool isPaused(Voice voice) const = 0;
  virtual float position(Voice voice) const = 0;
  // The audio clock moved on by `seconds`.
  virtual void advance(double seconds) = 0;
};

// No sound at all: keeps each voice's state and position as if it played, so the game
// behaves the same headless and on a machine without a sound card.
class NullAudioDevice : public AudioDevice {
 public:
  std::string name() const override { return "null"; }
  Clip createClip(const AudioClipData& clip) override;
  Voice createVoice() override;
  void destroyVoice(Voice voice) override;
  void play(Voice voice, Clip clip) override;
  void pause(Voice voice) override;
  void stop(Voice voice) override;
  void setGain(Voice voice, float gain) override;
  void setPitch(Voice voice, float pitch) override;
  void setLoop(Voice voice, bool loop) override;
  bool isPlaying(Voice voice) const override;
  bool isPaused(Voice voice) const override;
  float position(Voice voice) const override;
  void advance(double seconds) override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct VoiceState {
    Clip clip = 0;
    State state = State::Stopped;
    double position = 0.0;
    float pitch = 1.0f;
    bool loop = false;
  };
  std::vector<double> mlst_ClipLengths;
  std::map<Voice, VoiceState> mlst_Voices;
  Voice mn_NextVoice = 1;
};
