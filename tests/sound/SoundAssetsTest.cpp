/*
 * Checks the built sound files themselves, with no engine running. loadBuilt() reads a WAV from
 * the build's asset folder and decodes it, and the signal_measure functions then judge loudness,
 * loop joins and pitch from the samples. The last test feeds the decoder bytes that hold no sound.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SignalMeasure.h"
#include "engine/AudioClip.h"

namespace {

namespace sm = signal_measure;

// Gives 40 names: 19 fixed, 16 from the paired loop and 5 bombs. SoundManagerTest.cpp keeps its
// own list of the effects, so a new effect name belongs in both.
std::vector<std::string> soundNames() {
  std::vector<std::string> names = {"BGM", "BGM_INGAME", "BUTTON", "GOLD_0", "GOLD_BUFF", "FEVER",
                                    "REMAINBLOCK_CLEAR", "STAGECLEAR_JINGLE", "LEVELUP_READY",
                                    "LEVELUP_SUCCESS", "LEVELUP_FAIL", "NEWOBJECT", "NEWOBJECT_LANDING",
                                    "TIMEATTACK_START", "TIMEATTACK_SUCCESS", "TIMEATTACK_FAIL",
                                    "TUTORIAL_SHOW", "TAKEPICTURE", "WORLD_OPEN"};
  for (int i = 0; i < 8; ++i) {
    names.push_back("ATTACK_" + std::to_string(i));
    names.push_back("BLOCK_IMPACT_" + std::to_string(i));
  }
  for (int i = 0; i < 5; ++i) {
    names.push_back("BOMB_" + std::to_string(i));
  }
  return names;
}

// Returns nullopt both when the file does not open and when its bytes do not decode, so callers
// cannot tell the two apart.
std::optional<AudioClipData> loadBuilt(const std::string& name) {
  std::filesystem::path file = std::filesystem::path(STOVANEL_BUILD_ASSET_DIR) / "Resources" / "Sounds" / (name + ".wav");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeAudioClip(bytes);
}

TEST(SoundAssets, EveryNameTheGamePlaysHasAnAudibleClip) {
  std::map<std::string, std::vector<float>> seen;
  for (const std::string& name : soundNames()) {
    std::optional<AudioClipData> clip = loadBuilt(name);
    ASSERT_TRUE(clip.has_value()) << name;
    EXPECT_EQ(clip->channels, 1) << name;
    EXPECT_GT(clip->length(), 0.05) << name;
    EXPECT_GT(sm::rms(clip->samples), 0.02) << name << " is too quiet to hear";
    EXPECT_LT(sm::peak(clip->samples), 0.99) << name << " clips";
    for (const auto& [other, samples] : seen) {
      EXPECT_NE(samples, clip->samples) << name << " is the same sound as " << other;
    }
    // Stored only after the comparison loop, so a clip is never compared with itself and each pair
    // is compared once.
    seen[name] = clip->samples;
  }
}

TEST(SoundAssets, MusicLoopsRunHalfAMinuteAndJoinWithoutASeam) {
  for (const char* name : {"BGM", "BGM_INGAME"}) {
    std::optional<AudioClipData> clip = loadBuilt(name);
    ASSERT_TRUE(clip.has_value()) << name;
    EXPECT_GE(clip->length(), 30.0) << name;
    // Around the join the sound is as loud as anywhere else: no gap, no fade.
    std::size_t n = clip->samples.size();
    std::size_t tenth = static_cast<std::size_t>(clip->sampleRate) / 10;
    double whole = sm::rms(clip->samples);
    EXPECT_GT(sm::rms(clip->samples, n - tenth, n), whole * 0.3) << name;
    EXPECT_GT(sm::rms(clip->samples, 0, tenth), whole * 0.3) << name;
    // And the last sample runs on into the first like any two neighbours do.
    double jump = std::fabs(clip->samples.back() - clip->samples.front());
    // Despite its name this ends up as the largest step between neighbouring samples, not an
    // average, so the join may be as steep as the steepest place in the clip.
    double typical = 0.0;
    for (std::size_t i = 1; i < n; ++i) {
      typical = std::max(typical, static_cast<double>(std::fabs(clip->samples[i] - clip->samples[i - 1])));
    }
    EXPECT_LE(jump, typical) << name;
  }
  std::optional<AudioClipData> menu = loadBuilt("BGM");
  std::optional<AudioClipData> play = loadBuilt("BGM_INGAME");
  ASSERT_TRUE(menu && play);
  EXPECT_NE(menu->samples, play->samples);
}

TEST(SoundAssets, SoundsAreWhatTheirNamesSay) {
  // Turns seconds into sample offsets and bins into hertz for every clip here, so the results hold
  // only for clips at this rate. One bin of the 4096-point spectrum is 44100 / 4096, about 10.8 Hz
  // wide, so a 15 Hz tolerance allows little more than one bin.
  const int rate = 44100;
  // EXPECT is used because ASSERT cannot return from a lambda that yields a value. A missing clip
  // gives 2048 zeros, the length of a real 4096-point spectrum, so the measurements after it still
  // have something to read.
  auto spectrumOf = [&](const std::string& name, double fromSeconds) {
    std::optional<AudioClipData> clip = loadBuilt(name);
    EXPECT_TRUE(clip.has_value()) << name;
    return clip ? sm::spectrum(clip->samples, static_cast<std::size_t>(fromSeconds * rate), 4096)
                : std::vector<double>(2048, 0.0);
  };
  // The coin rings at a clear high note (E6, 1319 Hz) after its first blip.
  EXPECT_NEAR(sm::dominantFrequency(spectrumOf("GOLD_0", 0.1), rate), 1318.5, 15.0);
  // A bomb's weight sits low; a throw's whoosh is a high hiss.
  double bomb = sm::centroid(spectrumOf("BOMB_0", 0.0), rate);
  double whoosh = sm::centroid(spectrumOf("ATTACK_0", 0.0), rate);
  EXPECT_LT(bomb, 1200.0);
  EXPECT_GT(whoosh, 1200.0);
  // A hit on a block is a low knock, well below the coin.
  EXPECT_LT(sm::dominantFrequency(spectrumOf("BLOCK_IMPACT_0", 0.0), rate), 600.0);
  // The countdown starts with its A5 beep.
  EXPECT_NEAR(sm::dominantFrequency(spectrumOf("TIMEATTACK_START", 0.0), rate), 880.0, 15.0);
}

TEST(SoundAssets, BytesThatAreNoSoundDecodeToNothing) {
  const std::vector<std::vector<unsigned char>> broken = {
      {},
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
      std::vector<unsigned char>(300, 0x5a),
  };
  for (const auto& bytes : broken) {
    // The printed size tells which input failed: 0, 12 or 300 bytes.
    EXPECT_FALSE(decodeAudioClip(bytes).has_value()) << bytes.size();
  }
}

}  // namespace
