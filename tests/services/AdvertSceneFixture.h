#pragma once
#include <string>
#include <vector>

#include "platform/Device.h"
#include "platform/Scene.h"
#include "services/KesAdManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAdverts.h"
#include "ui/UIManager.h"

// Writes down the rewarded-video answers it is sent.
class RewardReceiver : public BehaviourOf<RewardReceiver> {
 public:
  static constexpr const char* kTypeName = "RewardReceiver";
  std::vector<std::string> answers;
  void registerMethods() override {
    registerMethod("success", [this] { answers.push_back("success"); });
    registerMethod("fail", [this] { answers.push_back("fail"); });
  }
};

// A scene of just the advert manager and the interface's loading panel, with the
// scripted advertising service installed before the scene starts.
class AdvertSceneTest : public EngineTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    EngineTest::SetUp();
    Device::setPlatform(RuntimePlatform::Android);
    assets.write("scenes/AdvertScene.json", R"({"name": "AdvertScene", "objects": [
      {"name": "Managers", "children": [{"name": "Adverts", "behaviours": [{"type": "KesAdManager"}]}]},
      {"name": "UI Root", "layer": "UI", "children": [
        {"name": "UI_Loading", "active": false, "layer": "UI", "behaviours": [{"type": "Widget"}]},
        {"name": "UIManager", "behaviours": [{"type": "UIManager", "mPrefab_UIs": ["UI Root/UI_Loading"]}]}
      ]}
    ]})");
    ads = &ScriptedAdverts::install();
  }
  void TearDown() override {
    KesAdManager::ADVERT_DEBUG = false;
    Device::setPlatform(RuntimePlatform::Android);
    EngineTest::TearDown();
  }
  // Starts the scene; the manager starts and, with a working service, asks for its loads.
  void start() {
    ASSERT_TRUE(engine->loadScene("AdvertScene"));
    frames(2);
    manager = KesAdManager::getInstance();
    ASSERT_NE(manager, nullptr);
    SceneObject* object = Scene::create("Receiver");
    receiver = object->addComponent<RewardReceiver>();
  }
  // Started, with a rewarded video loaded.
  void startWithVideo() {
    start();
    ads->rewardedLoaded();
    frames(1);
    ASSERT_TRUE(manager->Ready_Rewarded());
  }
  void show() { manager->Show_Rewarded(receiver->gameObject(), "success", "fail"); }
  bool loadingShown() const { return Scene::find("UI Root/UI_Loading")->activeSelf(); }

  ScriptedAdverts* ads = nullptr;
  KesAdManager* manager = nullptr;
  RewardReceiver* receiver = nullptr;
};
