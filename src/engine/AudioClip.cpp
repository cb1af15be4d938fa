/*
 * Turns an encoded sound in memory into interleaved float samples by giving libsndfile callbacks
 * that treat the byte vector as a file. They share one MemoryFile, whose offset they keep between
 * 0 and the vector's size. The format is checked before the sample buffer is allocated, then the
 * whole clip is read in one call.
 */
#include "engine/AudioClip.h"

#include <algorithm>
#include <cstring>

#include <sndfile.h>
#include <spdlog/spdlog.h>

namespace {

struct MemoryFile {
  const std::vector<unsigned char>* bytes;
  sf_count_t offset = 0;
};

sf_count_t memLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(file->bytes->size());
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->offset : size;
  file->offset = std::clamp<sf_count_t>(base + offset, 0, size);
  return file->offset;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t size = static_cast<sf_count_t>(file->bytes->size());
  // Cuts a read to what is left: at offset 90 of 100 bytes, a request for 64 yields 10, and at the
  // end 0.
  sf_count_t n = std::clamp<sf_count_t>(count, 0, size - file->offset);
  if (n > 0) {
    std::memcpy(ptr, file->bytes->data() + file->offset, static_cast<std::size_t>(n));
  }
  file->offset += n;
  return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t memTell(void* user) { return static_cast<MemoryFile*>(user)->offset; }

}  // namespace

std::optional<AudioClipData> decodeAudioClip(const std::vector<unsigned char>& bytes) {
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  MemoryFile file{&bytes};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  if (sound == nullptr) {
    spdlog::error("ERROR : sound clip: {}", sf_strerror(nullptr));
    return std::nullopt;
  }
  AudioClipData clip;
  clip.sampleRate = info.samplerate;
  clip.channels = info.channels;
  // Only mono and stereo under ten minutes pass: at 44100 Hz, fewer than 26460000 frames. Checking
  // before the resize bounds the allocation.
  bool sane = info.channels > 0 && info.channels <= 2 && info.samplerate > 0 && info.frames >= 0 &&
              info.frames < static_cast<sf_count_t>(info.samplerate) * 600;
  if (sane) {
    clip.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_count_t got = sf_readf_float(sound, clip.samples.data(), info.frames);
    // The decoder may deliver fewer frames than announced; shrinking drops the silent tail that
    // would lengthen the clip.
    clip.samples.resize(static_cast<std::size_t>(got * info.channels));
  }
  sf_close(sound);
  if (!sane) {
    spdlog::error("ERROR : sound clip: {} channels at {} Hz is not playable", info.channels, info.samplerate);
    return std::nullopt;
  }
  return clip;
}
