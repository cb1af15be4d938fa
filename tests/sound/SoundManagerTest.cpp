/*
 * Drives the game's SoundManager through its public calls and reads the results from the audio
 * sources under its object, the mixer and the rendered sound. The fixture builds one manager on a
 * fresh engine, and that one must become the shared instance before a test starts. Time passes
 * only through frames(), at 60 a second, so playing positions and delays can be checked by
 * counting frames. The last test swaps in a loopback device to measure what is really audible.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SignalMeasure.h"
#include "core/GameData.h"
#include "desktop/OpenALAudioDevice.h"
#include "engine/AudioSystem.h"
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"
#include "ui/SoundManager.h"

namespace {

namespace sm = signal_measure;

// The game's own manager, from its template, over the built sounds on the null device.
class SoundManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An empty scene to change to, so whatever still plays after the load was carried over by the
    // manager.
    assets.write("scenes/Elsewhere.json", R"({"name": "Elsewhere", "objects": []})");
    manager = makeManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(SoundManager::getInstance(), manager);
  }
  SoundManager* makeManager() {
    // The loaded object is only the template; each call instantiates a new copy, which lets a test
    // make a second manager beside the first.
    const SceneObject* original = Resources::load("Sounds/SoundManager");
    if (original == nullptr) {
      return nullptr;
    }
    return Scene::instantiate(original)->getComponent<SoundManager>();
  }
  AudioSource* track(const std::string& name) {
    // Sources are looked up by path below the manager's object, BGMS for music and EFFECTS for
    // effects; a missing name gives null, so tests assert on it before use.
    SceneObject* o = manager->gameObject()->find("BGMS/" + name);
    return o == nullptr ? nullptr : o->getComponent<AudioSource>();
  }
  AudioSource* effect(const std::string& name) {
    SceneObject* o = manager->gameObject()->find("EFFECTS/" + name);
    return o == nullptr ? nullptr : o->getComponent<AudioSource>();
  }

  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, EveryNameInUseHasASourceAndAClip) {
  std::vector<std::string> names = {"BUTTON", "GOLD_0", "GOLD_BUFF", "FEVER", "REMAINBLOCK_CLEAR",
                                    "STAGECLEAR_JINGLE", "LEVELUP_READY", "LEVELUP_SUCCESS", "LEVELUP_FAIL",
                                    "NEWOBJECT", "NEWOBJECT_LANDING", "TIMEATTACK_START", "TIMEATTACK_SUCCESS",
                                    "TIMEATTACK_FAIL", "TUTORIAL_SHOW", "TAKEPICTURE", "WORLD_OPEN"};
  for (int i = 0; i < 8; ++i) {
    names.push_back("ATTACK_" + std::to_string(i));
    names.push_back("BLOCK_IMPACT_" + std::to_string(i));
  }
  for (int i = 0; i < 5; ++i) {
    names.push_back("BOMB_" + std::to_string(i));
  }
  for (const std::string& name : names) {
    manager->PlayEffect(name, 0.0f);
    AudioSource* source = effect(name);
    ASSERT_NE(source, nullptr) << name;
    // No frame has run since the call, so a delay of zero must start the source at once.
    EXPECT_TRUE(source->isPlaying()) << name;
  }
  for (const char* name : {"BGM", "BGM_INGAME"}) {
    manager->PlayBGM(name, false);
    ASSERT_NE(track(name), nullptr) << name;
    EXPECT_TRUE(track(name)->isPlaying()) << name;
    EXPECT_TRUE(track(name)->loop()) << name;
    EXPECT_FLOAT_EQ(track(name)->volume(), 0.387f) << name;
  }
  ASSERT_NE(manager->AUDIOMIXER, nullptr);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstOutlivesScenes) {
  SoundManager* second = makeManager();
  ASSERT_NE(second, nullptr);
  // Held as a handle because the object is destroyed later in the test; the handle then tests
  // false, where a plain pointer would dangle.
  ObjectHandle secondObject = second->gameObject()->handle();
  // The surplus manager is gone once a frame has run, so second must not be used after this.
  frames(1);
  EXPECT_EQ(SoundManager::getInstance(), manager);
  ASSERT_TRUE(secondObject) << "only the second manager goes, not its object";
  EXPECT_EQ(secondObject.get()->getComponent<SoundManager>(), nullptr);

  manager->PlayBGM("BGM", false);
  Scene::loadScene("Elsewhere");
  frames(2);
  EXPECT_EQ(Scene::activeSceneName(), "Elsewhere");
  EXPECT_FALSE(secondObject) << "the emptied copy and its sources go with their scene";
  EXPECT_EQ(SoundManager::getInstance(), manager);
  EXPECT_TRUE(track("BGM")->isPlaying()) << "the music goes on across the change";
}

TEST_F(SoundManagerTest, SwitchingMusicPausesTheOldTrackAndResumesItLater) {
  manager->PlayBGM("BGM", false);
  frames(60);
  manager->PlayBGM("BGM_INGAME", false);
  EXPECT_FALSE(track("BGM")->isPlaying());
  EXPECT_TRUE(track("BGM_INGAME")->isPlaying());
  EXPECT_EQ(manager->mpt_PlayingBGM, track("BGM_INGAME"));
  frames(30);

  // Without the reset the menu music goes on where it was paused...
  manager->PlayBGM("BGM", false);
  // 60 frames of play put the track at 1 s; the 30 frames of the other track must not have moved
  // it.
  EXPECT_NEAR(track("BGM")->time(), 1.0f, 0.05f);
  // ...and with it, from the top.
  manager->PlayBGM("BGM", true);
  EXPECT_NEAR(track("BGM")->time(), 0.0f, 0.001f);
  EXPECT_TRUE(track("BGM")->isPlaying());

  // A name with no track leaves the old one paused and still the current one.
  manager->PlayBGM("NO_SUCH_MUSIC", false);
  EXPECT_FALSE(track("BGM")->isPlaying());
  EXPECT_EQ(manager->mpt_PlayingBGM, track("BGM"));
}

TEST_F(SoundManagerTest, SpeedAndVolumeOnlyTouchPlayingMusicAndPlayResetsThePitch) {
  // With no music started yet, both calls must cope with a null current track.
  manager->SpeedBGM(1.1f);
  manager->VolumeBGM(0.1f);
  EXPECT_EQ(manager->mpt_PlayingBGM, nullptr);

  manager->PlayBGM("BGM_INGAME", false);
  manager->SpeedBGM(1.1f);
  manager->VolumeBGM(0.1f);
  EXPECT_FLOAT_EQ(track("BGM_INGAME")->pitch(), 1.1f);
  EXPECT_FLOAT_EQ(track("BGM_INGAME")->volume(), 0.1f);
  // Puts back a level different from the 0.9 tried below, so a change to the paused track would
  // show.
  manager->VolumeBGM(0.387f);

  // Paused (the switch to a missing name paused it): nothing changes.
  manager->PlayBGM("NO_SUCH_MUSIC", false);
  manager->SpeedBGM(1.5f);
  manager->VolumeBGM(0.9f);
  EXPECT_FLOAT_EQ(track("BGM_INGAME")->pitch(), 1.1f);
  EXPECT_FLOAT_EQ(track("BGM_INGAME")->volume(), 0.387f);

  manager->PlayBGM("BGM_INGAME", false);
  // The pitch was still 1.1 while paused; starting the track again sets it to normal, and the 1.5
  // asked for meanwhile is not remembered.
  EXPECT_FLOAT_EQ(track("BGM_INGAME")->pitch(), 1.0f);
}

TEST_F(SoundManagerTest, DelayedEffectSoundsAfterItsDelayEvenInTheNextScene) {
  manager->PlayEffect("STAGECLEAR_JINGLE", 0.8f);
  Scene::loadScene("Elsewhere");
  // The 0.8 s delay is 48 frames: after 45 (0.75 s) the jingle must still wait, and after 50 (0.83
  // s) it must sound. The scene change falls within the delay.
  frames(45);
  EXPECT_FALSE(effect("STAGECLEAR_JINGLE")->isPlaying());
  frames(5);
  EXPECT_TRUE(effect("STAGECLEAR_JINGLE")->isPlaying());
}

TEST_F(SoundManagerTest, PlayingAPlayingEffectRestartsIt) {
  manager->PlayEffect("LEVELUP_FAIL", 0.0f);
  frames(30);
  EXPECT_GT(effect("LEVELUP_FAIL")->time(), 0.4f);
  manager->PlayEffect("LEVELUP_FAIL", 0.0f);
  EXPECT_NEAR(effect("LEVELUP_FAIL")->time(), 0.0f, 0.001f);
  // An unknown effect name must be ignored without a crash.
  manager->PlayEffect("NO_SUCH_EFFECT", 0.0f);
}

TEST_F(SoundManagerTest, SoundStateFollowsThePlayerSwitches) {
  const struct {
    bool music;
    bool effects;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const auto& c : cases) {
    GameData::getInstance()->settings().setBGM(c.music);
    GameData::getInstance()->settings().setEffect(c.effects);
    // Changing the settings alone is not relied on to reach the mixer; this call carries both
    // switches over, as 0 dB for on and -80 dB for off.
    manager->ApplySoundState();
    EXPECT_EQ(manager->AUDIOMIXER->getFloat("BGMVOLUME"), c.music ? 0.0f : -80.0f);
    EXPECT_EQ(manager->AUDIOMIXER->getFloat("EFFECTVOLUME"), c.effects ? 0.0f : -80.0f);
  }
  // Switched off, play calls still run; the mixer alone keeps them quiet.
  manager->PlayButton();
  EXPECT_TRUE(effect("BUTTON")->isPlaying());
}

TEST_F(SoundManagerTest, WithoutAMixerTheSwitchesDoNothing) {
  manager->AUDIOMIXER = nullptr;
  // A level that is neither on (0) nor off (-80), so any write by BGM_Off would be noticed.
  Audio::setGroupVolume("BGM", -3.0f);
  manager->BGM_Off();
  manager->EFFECT_Off();
  EXPECT_EQ(Audio::groupVolume("BGM"), -3.0f);
  EXPECT_EQ(Audio::groupVolume("EFFECT"), 0.0f);
}

TEST_F(SoundManagerTest, OnTheLoopbackDeviceMutedEffectsAreInaudibleWhileMusicSounds) {
  std::unique_ptr<OpenALAudioDevice> device = OpenALAudioDevice::openLoopback(48000);
  ASSERT_NE(device, nullptr);
  // The audio system takes ownership of the device, so a plain pointer is kept for reading the
  // sound back.
  OpenALAudioDevice* loopback = device.get();
  engine->service<AudioSystem>().setDevice(std::move(device));
  auto listen = [&](int count) {
    // Throws away sound rendered earlier, so the result holds just the frames run here; 15 frames
    // are a quarter of a second.
    loopback->rendered();
    frames(count);
    return loopback->rendered();
  };

  GameData::getInstance()->settings().setBGM(false);
  GameData::getInstance()->settings().setEffect(true);
  manager->ApplySoundState();
  manager->PlayBGM("BGM", false);
  manager->PlayEffect("GOLD_0", 0.0f);
  EXPECT_GT(sm::rms(listen(15)), 0.01) << "the coin sounds";
  // Another half second lets the coin die away; after that only music that escaped the mute could
  // be heard.
  listen(30);
  EXPECT_LT(sm::rms(listen(15)), 1e-4) << "the muted music is silent";

  GameData::getInstance()->settings().setBGM(true);
  GameData::getInstance()->settings().setEffect(false);
  manager->ApplySoundState();
  manager->PlayEffect("BOMB_0", 0.0f);
  // Three frames, 0.05 s, let the changed group levels settle before measuring.
  listen(3);
  double music = sm::rms(listen(30));
  EXPECT_GT(music, 0.01) << "the music is back";
  // The muted bomb adds nothing to the music.
  manager->PlayBGM("NO_SUCH_MUSIC", false);
  manager->PlayEffect("BOMB_1", 0.0f);
  listen(3);
  EXPECT_LT(sm::rms(listen(15)), 1e-4);
}

}  // namespace
