#pragma once
#include <optional>
#include <vector>

#include "engine/AudioDevice.h"

// Decodes a sound file held in memory (WAV, OGG, FLAC: whatever libsndfile reads);
// none, with a log line, for bytes that are not a sound.
std::optional<AudioClipData> decodeAudioClip(const std::vector<unsigned char>& bytes);
