#pragma once
#include <map>
#include <memory>
#include <vector>

#include <AL/alc.h>

#include "engine/AudioDevice.h"

// Sound through OpenAL Soft. Each voice is one OpenAL source, placed at the listener so
// that only gain and pitch shape it.
class OpenALAudioDevice : public AudioDevice {
 public:
  // The system's default output; the null device (the game runs silent) when there is
  // no sound card or OpenAL cannot open it.
  static std::unique_ptr<AudioDevice> open();
  // A device that plays into memory instead of a sound card: every advance renders that
  // much sound, which rendered() hands out. None if OpenAL lacks the loopback extension.
  static std::unique_ptr<OpenALAudioDevice> openLoopback(int sampleRate = 48000);

  ~OpenALAudioDevice() override;

  std::string name() const override;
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

  int sampleRate() const { return mn_SampleRate; }
  // Loopback only: the rendered sound since the last call, mono (left and right mixed).
  std::vector<float> rendered();

 private:
  OpenALAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate);
  void makeCurrent() const;

  ALCdevice* mp_Device;
  ALCcontext* mp_Context;
  bool mbln_Loopback;
  int mn_SampleRate;
  double mf_RenderDebt = 0.0;
  std::vector<float> mlst_Rendered;
  std::vector<unsigned int> mlst_Buffers;
  std::map<Voice, Clip> mlst_VoiceClips;
};
