/*
 * Computes a mono float WAV sample by sample and saves it through libsndfile, giving tests a sound
 * of known pitch and length.
 */
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include <sndfile.h>

#include "support/EngineFixture.h"

// Writes a steady sine tone as Resources/Sounds/<name>.wav into a test's own assets.
inline void writeToneClip(const TempAssets& assets, const std::string& name, double frequency, double seconds,
                          int sampleRate = 48000) {
  std::filesystem::path file = assets.dir() / "Resources" / "Sounds" / (name + ".wav");
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  std::vector<float> samples(static_cast<std::size_t>(seconds * sampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Half of full scale, so the tone's RMS is 0.5 / √2, about 0.35.
    samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / sampleRate));
  }
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  // On failure this leaves only this function; the calling test carries on without the file.
  ASSERT_NE(out, nullptr);
  sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
}
