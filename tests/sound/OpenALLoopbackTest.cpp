#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SignalMeasure.h"
#include "ToneClip.h"
#include "desktop/OpenALAudioDevice.h"
#include "engine/AudioSystem.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace {

namespace sm = signal_measure;

// The engine's sound rendered by OpenAL Soft into memory, so a test hears what played.
class OpenALLoopbackTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::openLoopback(kRate);
    ASSERT_NE(device, nullptr) << "OpenAL Soft without its loopback device";
    loopback = device.get();
    engine->service<AudioSystem>().setDevice(std::move(device));
  }
  AudioSource* source(const std::string& name, const std::string& group) {
    AudioSource* s = Scene::create(name)->addComponent<AudioSource>();
    s->setMixerGroup(group);
    return s;
  }
  // Renders `seconds` of sound through the engine's frames.
  std::vector<float> listen(double seconds) {
    loopback->rendered();
    frames(static_cast<int>(seconds * 60.0 + 0.5));
    return loopback->rendered();
  }

  static constexpr int kRate = 48000;
  // OpenAL Soft ramps a change of gain or pitch over its next block of sound.
  static constexpr double kSettle = 0.05;
  OpenALAudioDevice* loopback = nullptr;
};

TEST_F(OpenALLoopbackTest, APlayedEffectReallySounds) {
  AudioSource* coin = source("GOLD_0", "EFFECT");
  EXPECT_LT(sm::rms(listen(0.2)), 1e-6) << "silence before anything plays";
  coin->play();
  std::vector<float> heard = listen(0.3);
  EXPECT_GT(sm::rms(heard), 0.02);
  EXPECT_GT(sm::peak(heard), 0.1);
  // Its clear note comes through the device.
  EXPECT_NEAR(sm::dominantFrequency(sm::spectrum(heard, kRate / 10, 4096), kRate), 1318.5, 20.0);
}

TEST_F(OpenALLoopbackTest, PitchOnePointOneRaisesTheToneByTenPercent) {
  writeToneClip(assets, "TONE", 440.0, 2.0, kRate);
  AudioSource* tone = source("TONE", "BGM");
  tone->play();
  double normal = sm::toneFrequency(listen(0.5), kRate);
  tone->setPitch(1.1f);
  listen(kSettle);
  double raised = sm::toneFrequency(listen(0.5), kRate);
  EXPECT_NEAR(normal, 440.0, 2.0);
  EXPECT_NEAR(raised / normal, 1.1, 0.005);
}

TEST_F(OpenALLoopbackTest, AMutedMixerGroupSilencesOnlyItsSources) {
  writeToneClip(assets, "TONE", 440.0, 2.0, kRate);
  writeToneClip(assets, "TONE2", 660.0, 2.0, kRate);
  AudioSource* music = source("TONE", "BGM");
  AudioSource* effect = source("TONE2", "EFFECT");
  const AudioMixer* mixer = AudioMixer::load("Sounds/GameMixer");
  ASSERT_NE(mixer, nullptr);

  music->setLoop(true);
  music->play();
  double loud = sm::rms(listen(0.3));
  ASSERT_GT(loud, 0.05);

  mixer->setFloat("BGMVOLUME", -80.0f);
  listen(kSettle);
  EXPECT_LT(sm::rms(listen(0.3)), 1e-4) << "the muted music still sounds";
  EXPECT_TRUE(music->isPlaying()) << "muting does not stop the music";

  // Effects go on through their own group, and play calls still run.
  effect->play();
  std::vector<float> heard = listen(0.3);
  EXPECT_GT(sm::rms(heard), 0.05);
  EXPECT_NEAR(sm::toneFrequency(heard, kRate), 660.0, 3.0);

  mixer->setFloat("EFFECTVOLUME", -80.0f);
  effect->play();
  listen(kSettle);
  EXPECT_LT(sm::rms(listen(0.3)), 1e-4);

  // Half the level at -6 dB.
  mixer->setFloat("BGMVOLUME", -6.0206f);
  listen(kSettle);
  double half = sm::rms(listen(0.3));
  EXPECT_NEAR(half / loud, 0.5, 0.03);
}

TEST_F(OpenALLoopbackTest, DelayedEffectStartsAfterItsDelay) {
  writeToneClip(assets, "TONE", 440.0, 1.0, kRate);
  AudioSource* tone = source("TONE", "EFFECT");
  tone->playDelayed(0.5f);
  std::vector<float> heard = listen(1.0);
  ASSERT_EQ(heard.size(), static_cast<std::size_t>(kRate));
  // Silent for the first half second (within a frame), sounding after it.
  EXPECT_LT(sm::rms(heard, 0, kRate * 48 / 100), 1e-6);
  EXPECT_GT(sm::rms(heard, kRate * 54 / 100, kRate), 0.1);
}

TEST(OpenALDevice, WithoutASoundCardTheGameRunsSilent) {
  // On a machine with a sound card this is OpenAL; without one, the null device.
  std::unique_ptr<AudioDevice> device = OpenALAudioDevice::open();
  ASSERT_NE(device, nullptr);
  AudioClipData clip;
  clip.samples.assign(4410, 0.25f);
  AudioDevice::Clip id = device->createClip(clip);
  AudioDevice::Voice voice = device->createVoice();
  ASSERT_NE(id, 0u);
  ASSERT_NE(voice, 0u);
  device->play(voice, id);
  device->advance(0.01);
  device->destroyVoice(voice);
}

}  // namespace
