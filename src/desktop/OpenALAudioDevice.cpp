/*
 * Plays clips as OpenAL sources, either on the system's output or, in loopback, into memory. The
 * two open functions create a device and context, which the object then owns and closes. Clips
 * become buffers kept until destruction, while voices are sources listed in a map with the clip
 * last bound to them; a number missing from that map is ignored. OpenAL acts on whichever context
 * is current, so methods select their own before touching it. Loopback sound moves on only through
 * advance(), and rendered() collects it.
 */
#include "desktop/OpenALAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <spdlog/spdlog.h>

namespace {

// An extension function, so its address is asked for at run time and may be null. openLoopback()
// refuses such a device, which is why advance() can call the result directly.
LPALCRENDERSAMPLESSOFT renderSamples(ALCdevice* device) {
  return reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
}

}  // namespace

std::unique_ptr<AudioDevice> OpenALAudioDevice::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    spdlog::warn("no sound device: the game runs silent");
    // Failure gives a silent device instead of a null pointer, so the caller needs no special
    // case.
    return std::make_unique<NullAudioDevice>();
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr) {
    spdlog::warn("OpenAL gave no context: the game runs silent");
    alcCloseDevice(device);
    return std::make_unique<NullAudioDevice>();
  }
  ALCint rate = 44100;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  return std::unique_ptr<AudioDevice>(new OpenALAudioDevice(device, context, false, rate));
}

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::openLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    return nullptr;
  }
  // No device exists yet, so this address is looked up with a null one.
  auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = openDevice != nullptr ? openDevice(nullptr) : nullptr;
  if (device == nullptr) {
    return nullptr;
  }
  // Pairs of name and value, closed by 0. Stereo floats must match what advance() makes room for:
  // two floats per sample frame.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || renderSamples(device) == nullptr) {
    if (context != nullptr) {
      alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(device, context, true, sampleRate));
}

OpenALAudioDevice::OpenALAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback, int sampleRate)
    : mp_Device(device), mp_Context(context), mbln_Loopback(loopback), mn_SampleRate(sampleRate) {
  // alGetString needs a current context, so this comes before the log line.
  makeCurrent();
  spdlog::info("sound: OpenAL {} at {} Hz{}", alGetString(AL_RENDERER), sampleRate,
               loopback ? " (loopback)" : "");
}

// The order follows OpenAL's rules: a buffer still attached to a source cannot be deleted, so
// sources go first. The context is then released before it is destroyed, and the device closes
// last.
OpenALAudioDevice::~OpenALAudioDevice() {
  makeCurrent();
  for (const auto& [voice, clip] : mlst_VoiceClips) {
    ALuint source = voice;
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  if (!mlst_Buffers.empty()) {
    alDeleteBuffers(static_cast<ALsizei>(mlst_Buffers.size()), mlst_Buffers.data());
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(mp_Context);
  alcCloseDevice(mp_Device);
}

std::string OpenALAudioDevice::name() const { return mbln_Loopback ? "OpenAL Soft loopback" : "OpenAL Soft"; }

// Several devices may live at once (a test's loopback beside the game's).
void OpenALAudioDevice::makeCurrent() const {
  if (alcGetCurrentContext() != mp_Context) {
    alcMakeContextCurrent(mp_Context);
  }
}

// Returns 0 for a clip that is neither mono nor stereo, has no valid rate or is refused by OpenAL;
// play() ignores that value.
AudioDevice::Clip OpenALAudioDevice::createClip(const AudioClipData& clip) {
  if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate <= 0) {
    return 0;
  }
  makeCurrent();
  std::vector<ALshort> pcm(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float s) {
    // Clamping comes first because a sample beyond 1 would overflow 16 bits. For example, 0.5
    // becomes 16384, and both 1.0 and 1.7 become 32767.
    return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  // Reading the error clears it, so the check below sees only errors from this clip.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    spdlog::error("ERROR : OpenAL refused a sound clip");
    return 0;
  }
  mlst_Buffers.push_back(buffer);
  return buffer;
}

AudioDevice::Voice OpenALAudioDevice::createVoice() {
  makeCurrent();
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) {
    spdlog::error("ERROR : OpenAL has no voice left");
    return 0;
  }
  // Relative to the listener, at distance zero and without rolloff, the source is not weakened by
  // position.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  // 0 means no clip is bound yet, so the first play() always binds one.
  mlst_VoiceClips[source] = 0;
  return source;
}

void OpenALAudioDevice::destroyVoice(Voice voice) {
  // Erasing doubles as the check, so destroying a voice twice does nothing the second time.
  if (mlst_VoiceClips.erase(voice) == 0) {
    return;
  }
  makeCurrent();
  ALuint source = voice;
  alSourceStop(source);
  alDeleteSources(1, &source);
}

void OpenALAudioDevice::play(Voice voice, Clip clip) {
  auto it = mlst_VoiceClips.find(voice);
  if (it == mlst_VoiceClips.end() || clip == 0) {
    return;
  }
  makeCurrent();
  // OpenAL refuses a new buffer on a playing or paused source, hence the stop first. With the same
  // clip this is skipped, because stopping would lose the place of a paused voice.
  if (it->second != clip) {
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(clip));
    it->second = clip;
  }
  // OpenAL's play already resumes a paused source and restarts any other.
  alSourcePlay(voice);
}

void OpenALAudioDevice::pause(Voice voice) {
  if (mlst_VoiceClips.contains(voice)) {
    makeCurrent();
    alSourcePause(voice);
  }
}

void OpenALAudioDevice::stop(Voice voice) {
  if (mlst_VoiceClips.contains(voice)) {
    makeCurrent();
    alSourceStop(voice);
  }
}

void OpenALAudioDevice::setGain(Voice voice, float gain) {
  if (mlst_VoiceClips.contains(voice)) {
    makeCurrent();
    // OpenAL rejects a negative gain, so it becomes silence.
    alSourcef(voice, AL_GAIN, std::max(0.0f, gain));
  }
}

void OpenALAudioDevice::setPitch(Voice voice, float pitch) {
  if (mlst_VoiceClips.contains(voice)) {
    makeCurrent();
    // OpenAL refuses a pitch of 0 or less; the smallest positive one is as good as still.
    alSourcef(voice, AL_PITCH, std::max(pitch, 1e-4f));
  }
}

void OpenALAudioDevice::setLoop(Voice voice, bool loop) {
  if (mlst_VoiceClips.contains(voice)) {
    makeCurrent();
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

bool OpenALAudioDevice::isPlaying(Voice voice) const {
  if (!mlst_VoiceClips.contains(voice)) {
    return false;
  }
  makeCurrent();
  // Stopped is assumed beforehand, so a query that writes nothing reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool OpenALAudioDevice::isPaused(Voice voice) const {
  if (!mlst_VoiceClips.contains(voice)) {
    return false;
  }
  makeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state == AL_PAUSED;
}

float OpenALAudioDevice::position(Voice voice) const {
  if (!mlst_VoiceClips.contains(voice)) {
    return 0.0f;
  }
  makeCurrent();
  ALfloat seconds = 0.0f;
  // Seconds into the clip, not time elapsed: at pitch 2 it runs twice as fast, and a looping voice
  // starts over from 0.
  alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
  return seconds;
}

// A real output device mixes by itself, so only loopback has work here. At 48000 Hz, calls of
// 0.00001 seconds owe 0.48 frames each: the first two render nothing, the third reaches 1.44,
// renders one frame and keeps 0.44.
void OpenALAudioDevice::advance(double seconds) {
  if (!mbln_Loopback || seconds <= 0.0) {
    return;
  }
  makeCurrent();
  // Whole sample frames only; the remainder waits for the next advance.
  mf_RenderDebt += seconds * mn_SampleRate;
  auto frames = static_cast<ALCsizei>(std::floor(mf_RenderDebt));
  if (frames <= 0) {
    return;
  }
  mf_RenderDebt -= frames;
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
  renderSamples(mp_Device)(mp_Device, stereo.data(), frames);
  for (ALCsizei i = 0; i < frames; ++i) {
    mlst_Rendered.push_back(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
  }
}

std::vector<float> OpenALAudioDevice::rendered() {
  std::vector<float> out;
  // The swap leaves the store empty, so no sound is handed out twice.
  out.swap(mlst_Rendered);
  return out;
}
