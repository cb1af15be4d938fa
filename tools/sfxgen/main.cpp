// sfxgen: makes every sound and music track of the game and writes them as 16-bit WAV
// files, one per name, into the folder given.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sndfile.h>

#include "Sounds.h"

namespace {

bool writeWav(const std::filesystem::path& file, const synth::Buffer& buffer) {
  SF_INFO info{};
  info.samplerate = synth::kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  // Written aside and renamed, so an interrupted build never leaves half a sound.
  std::filesystem::path partial = file;
  partial += ".part";
  SNDFILE* out = sf_open(partial.c_str(), SFM_WRITE, &info);
  if (out == nullptr) {
    std::fprintf(stderr, "sfxgen: cannot write %s: %s\n", partial.c_str(), sf_strerror(nullptr));
    return false;
  }
  // Keep within full scale rather than wrapping around.
  sf_command(out, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  auto frames = static_cast<sf_count_t>(buffer.samples.size());
  bool ok = sf_writef_float(out, buffer.samples.data(), frames) == frames;
  ok = sf_close(out) == 0 && ok;
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(partial, file, ec);
  }
  if (!ok || ec) {
    std::fprintf(stderr, "sfxgen: writing %s failed\n", file.c_str());
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<NamedSound> sounds = makeEffects();
  for (NamedSound& music : makeMusic()) {
    sounds.push_back(std::move(music));
  }
  for (const NamedSound& sound : sounds) {
    if (!writeWav(folder / (sound.name + ".wav"), sound.buffer)) {
      return 1;
    }
  }
  std::printf("sfxgen: %zu sounds in %s\n", sounds.size(), folder.c_str());
  return 0;
}
