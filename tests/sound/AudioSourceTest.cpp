/*
 * Exercises AudioSource and AudioMixer on the engine fixture, where sound moves on only as
 * frames() steps the engine. Most tests write a sine clip, create a scene object of the same name
 * and add a source to it. No clip is assigned by hand, so the shared name is what ties source and
 * file together. A frame is 1/60 s by default, and the frame counts are chosen to land just before
 * and just after an expected moment.
 */
#include <string>

#include <gtest/gtest.h>

#include "ToneClip.h"
#include "engine/AudioSystem.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace {

// Sources on the null device: the sound state the game relies on, without a sound card.
class AudioSourceTest : public EngineTest {
 protected:
  AudioSource* source(const std::string& clip, float seconds = 1.0f) {
    writeToneClip(assets, clip, 440.0, seconds);
    SceneObject* object = Scene::create(clip);
    return object->addComponent<AudioSource>();
  }
};

TEST_F(AudioSourceTest, PlaysForItsLengthScaledByPitch) {
  AudioSource* tone = source("TONE", 1.0f);
  tone->play();
  EXPECT_TRUE(tone->isPlaying());
  frames(30);
  EXPECT_TRUE(tone->isPlaying());
  EXPECT_NEAR(tone->time(), 0.5f, 0.02f);
  // 30 + 32 frames make 1.03 s, just past the end of the one-second clip.
  frames(32);
  EXPECT_FALSE(tone->isPlaying());

  // At double pitch the second takes half as long.
  tone->setPitch(2.0f);
  tone->play();
  // 25 frames at double pitch cover 0.83 s of the clip; six more bring it to 1.03 s.
  frames(25);
  EXPECT_TRUE(tone->isPlaying());
  frames(6);
  EXPECT_FALSE(tone->isPlaying());
}

TEST_F(AudioSourceTest, PlayResumesAPausedSourceAndRestartsAnyOther) {
  AudioSource* tone = source("TONE", 2.0f);
  tone->play();
  frames(30);
  tone->pause();
  EXPECT_FALSE(tone->isPlaying());
  frames(30);
  EXPECT_NEAR(tone->time(), 0.5f, 0.02f);
  tone->play();
  EXPECT_TRUE(tone->isPlaying());
  EXPECT_NEAR(tone->time(), 0.5f, 0.02f);

  frames(30);
  // The source is playing here, not paused, so play() goes back to the start instead of carrying
  // on from about 1.0 s.
  tone->play();
  EXPECT_NEAR(tone->time(), 0.0f, 0.001f);

  tone->stop();
  EXPECT_FALSE(tone->isPlaying());
  tone->play();
  EXPECT_NEAR(tone->time(), 0.0f, 0.001f);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlaying) {
  AudioSource* tone = source("TONE", 0.5f);
  tone->setLoop(true);
  tone->play();
  // Two seconds, four passes of the half-second clip, after which the position must still lie
  // inside one pass.
  frames(120);
  EXPECT_TRUE(tone->isPlaying());
  EXPECT_LT(tone->time(), 0.5f);
}

TEST_F(AudioSourceTest, DelayedPlayWaitsOnTheAudioClockWhateverTheTimeScale) {
  AudioSource* tone = source("TONE");
  Time::setTimeScale(0.0f);
  double start = Audio::clock();
  tone->playDelayed(0.8f);
  EXPECT_TRUE(tone->isScheduled());
  EXPECT_FALSE(tone->isPlaying());
  // 45 frames are 0.75 s and 49 are 0.82 s, on either side of the 0.8 s delay.
  frames(45);
  EXPECT_FALSE(tone->isPlaying());
  frames(4);
  EXPECT_TRUE(tone->isPlaying());
  EXPECT_FALSE(tone->isScheduled());
  EXPECT_GE(Audio::clock() - start, 0.8);
  Time::setTimeScale(1.0f);
}

TEST_F(AudioSourceTest, StopOrALaterPlayReplacesTheWait) {
  AudioSource* tone = source("TONE");
  tone->playDelayed(0.5f);
  tone->stop();
  frames(60);
  EXPECT_FALSE(tone->isPlaying());

  tone->playDelayed(0.5f);
  tone->playDelayed(1.0f);
  // 40 frames (0.67 s) pass the first delay of 0.5 s, so silence here shows it was replaced; 65
  // frames (1.08 s) pass the second.
  frames(40);
  EXPECT_FALSE(tone->isPlaying());
  frames(25);
  EXPECT_TRUE(tone->isPlaying());
}

TEST_F(AudioSourceTest, AClipThatIsMissingOrDamagedPlaysNothing) {
  SceneObject* missing = Scene::create("NO_SUCH_SOUND");
  AudioSource* a = missing->addComponent<AudioSource>();
  a->play();
  EXPECT_FALSE(a->isPlaying());

  assets.write("Resources/Sounds/BROKEN.wav", "RIFF....WAVEfmt garbage");
  AudioSource* b = Scene::create("BROKEN")->addComponent<AudioSource>();
  b->play();
  frames(1);
  EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceWaitingToPlayIsForgotten) {
  AudioSource* tone = source("TONE");
  tone->playDelayed(0.2f);
  Scene::destroy(tone->gameObject());
  // The start comes due after the source is gone; the sanitizers see any touch of it.
  frames(30);
  EXPECT_EQ(Scene::find("TONE"), nullptr);
}

TEST_F(AudioSourceTest, MixerParametersSetTheirGroupsInDecibels) {
  std::optional<AudioMixer> mixer = AudioMixer::parse(R"({"parameters": {"BGMVOLUME": "BGM", "EFFECTVOLUME": "EFFECT"}})");
  ASSERT_TRUE(mixer.has_value());
  EXPECT_TRUE(mixer->setFloat("BGMVOLUME", -80.0f));
  EXPECT_EQ(mixer->getFloat("BGMVOLUME"), -80.0f);
  EXPECT_EQ(mixer->getFloat("EFFECTVOLUME"), 0.0f);
  EXPECT_EQ(Audio::groupVolume("BGM"), -80.0f);
  // A parameter the JSON does not declare is refused on writing and has no value on reading.
  EXPECT_FALSE(mixer->setFloat("MASTERVOLUME", 0.0f));
  EXPECT_EQ(mixer->getFloat("MASTERVOLUME"), std::nullopt);

  for (const char* broken : {"", "[]", R"({"parameters": 3})", R"({"parameters": {"A": 1}})"}) {
    EXPECT_FALSE(AudioMixer::parse(broken).has_value()) << broken;
  }
  const AudioMixer* game = AudioMixer::load("Sounds/GameMixer");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->parameters().at("EFFECTVOLUME"), "EFFECT");
  EXPECT_EQ(AudioMixer::load("Sounds/NoMixer"), nullptr);

  EXPECT_EQ(Audio::decibelsToGain(0.0f), 1.0f);
  EXPECT_NEAR(Audio::decibelsToGain(-6.0206f), 0.5f, 1e-4f);
  // The plain formula would give 10^(-80/20) = 0.0001; the exact zero shows that -80 dB counts as
  // full silence.
  EXPECT_EQ(Audio::decibelsToGain(-80.0f), 0.0f);
}

}  // namespace
