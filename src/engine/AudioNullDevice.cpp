/*
 * Simulates playback without output: it stores only each clip's length and, per voice, a state and
 * a position that advance() moves on. Clip numbers are positions in the length list plus one,
 * which leaves 0 free to mean no clip. Calls for an unknown voice do nothing, and queries for one
 * answer false or 0.
 */
#include <algorithm>
#include <cmath>

#include "engine/AudioDevice.h"

AudioDevice::Clip NullAudioDevice::createClip(const AudioClipData& clip) {
  mlst_ClipLengths.push_back(clip.length());
  return static_cast<Clip>(mlst_ClipLengths.size());
}

AudioDevice::Voice NullAudioDevice::createVoice() {
  Voice id = mn_NextVoice++;
  mlst_Voices[id] = VoiceState{};
  return id;
}

void NullAudioDevice::destroyVoice(Voice voice) { mlst_Voices.erase(voice); }

void NullAudioDevice::play(Voice voice, Clip clip) {
  auto it = mlst_Voices.find(voice);
  if (it == mlst_Voices.end() || clip == 0 || clip > mlst_ClipLengths.size()) {
    return;
  }
  VoiceState& v = it->second;
  // Only a paused voice given the same clip keeps its position; a playing or stopped voice, or a
  // different clip, starts from 0.
  if (v.state != State::Paused || v.clip != clip) {
    v.position = 0.0;
  }
  v.clip = clip;
  v.state = State::Playing;
}

void NullAudioDevice::pause(Voice voice) {
  if (auto it = mlst_Voices.find(voice); it != mlst_Voices.end() && it->second.state == State::Playing) {
    it->second.state = State::Paused;
  }
}

void NullAudioDevice::stop(Voice voice) {
  if (auto it = mlst_Voices.find(voice); it != mlst_Voices.end()) {
    it->second.state = State::Stopped;
    it->second.position = 0.0;
  }
}

void NullAudioDevice::setGain(Voice, float) {}

void NullAudioDevice::setPitch(Voice voice, float pitch) {
  if (auto it = mlst_Voices.find(voice); it != mlst_Voices.end()) {
    it->second.pitch = pitch;
  }
}

void NullAudioDevice::setLoop(Voice voice, bool loop) {
  if (auto it = mlst_Voices.find(voice); it != mlst_Voices.end()) {
    it->second.loop = loop;
  }
}

bool NullAudioDevice::isPlaying(Voice voice) const {
  auto it = mlst_Voices.find(voice);
  return it != mlst_Voices.end() && it->second.state == State::Playing;
}

bool NullAudioDevice::isPaused(Voice voice) const {
  auto it = mlst_Voices.find(voice);
  return it != mlst_Voices.end() && it->second.state == State::Paused;
}

float NullAudioDevice::position(Voice voice) const {
  auto it = mlst_Voices.find(voice);
  return it == mlst_Voices.end() ? 0.0f : static_cast<float>(it->second.position);
}

void NullAudioDevice::advance(double seconds) {
  for (auto& [id, v] : mlst_Voices) {
    if (v.state != State::Playing) {
      continue;
    }
    // The index is valid because only play() sets Playing, after checking the clip's range, and
    // lengths are never removed.
    double length = mlst_ClipLengths[v.clip - 1];
    // A negative pitch counts as 0, so the position holds still instead of running backwards.
    v.position += seconds * std::max(0.0f, v.pitch);
    if (v.position < length) {
      continue;
    }
    // Keeps the overshoot so loops stay in time: a 2 s clip at 1.9 s, advanced by 0.25 s, goes to
    // 0.15 s. An empty clip stops even when looping, since fmod by zero gives NaN.
    if (v.loop && length > 0.0) {
      v.position = std::fmod(v.position, length);
    } else {
      v.state = State::Stopped;
      v.position = 0.0;
    }
  }
}
