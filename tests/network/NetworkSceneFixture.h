#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/KesLocal.h"
#include "platform/Scene.h"
#include "platform/ServerSettings.h"
#include "platform/Widgets.h"
#include "services/NetworkManager.h"
#include "support/EngineFixture.h"
#include "ui/PopupManager.h"

// Writes down the answers the network manager gives it: "success", "got:<argument>"
// (the answers that carry one) or "fail".
class AnswerReceiver : public BehaviourOf<AnswerReceiver> {
 public:
  static constexpr const char* kTypeName = "AnswerReceiver";
  std::vector<std::string> answers;
  void registerMethods() override {
    registerMethod("success", [this] { answers.push_back("success"); });
    registerMethod("cmd_Got", [this](const std::string& text) { answers.push_back("got:" + text); });
    registerMethod("fail", [this] { answers.push_back("fail"); });
  }
};

// A scene of the network manager, the loading panel and the OK popup, with a receiver
// for the answers. Requests are bounded: at most `kMaxSeconds` of real time each.
class NetworkSceneTest : public EngineTest {
 protected:
  static constexpr double kMaxSeconds = 20.0;

  void SetUp() override {
    EngineTest::SetUp();
    saved = ServerSettings::current();
    assets.write("scenes/NetworkScene.json", std::string(R"({"name": "NetworkScene", "objects": [
      {"name": "Managers", "children": [{"name": "Network", "behaviours": [{"type": "NetworkManager"}]})") +
                                                 moreManagers() + R"(]},
      {"name": "UI Root", "layer": "UI", "children": [
        {"name": "UI_Loading", "active": false, "layer": "UI", "behaviours": [{"type": "Widget"}]},
        {"name": "UI_PopupOK", "active": false, "layer": "UI", "behaviours": [{"type": "Widget"}], "children": [
          {"name": "lblTitle", "layer": "UI", "behaviours": [{"type": "Label"}]},
          {"name": "lblContent", "layer": "UI", "behaviours": [{"type": "Label"}]}
        ]},
        {"name": "UIManager", "behaviours": [{"type": "UIManager", "mPrefab_UIs": ["UI Root/UI_Loading")" +
                                                 morePanels() + R"(]}]},
        {"name": "PopupManager", "behaviours": [{"type": "PopupManager", "mp_PopupOK": "UI Root/UI_PopupOK"}]})" +
                                                 moreInterface() + R"(
      ]})" + moreObjects() + R"(
    ]})");
    ASSERT_TRUE(engine->loadScene("NetworkScene"));
    frames(2);
    network = NetworkManager::getInstance();
    ASSERT_NE(network, nullptr);
    receiver = Scene::create("Receiver")->addComponent<AnswerReceiver>();
  }
  void TearDown() override {
    ServerSettings::current() = saved;
    EngineTest::TearDown();
  }
  // What a test's scene adds, each part beginning with a comma: behaviours under
  // "Managers", paths of registered panels, objects under "UI Root", root objects.
  virtual std::string moreManagers() const { return ""; }
  virtual std::string morePanels() const { return ""; }
  virtual std::string moreInterface() const { return ""; }
  virtual std::string moreObjects() const { return ""; }

  bool loadingShown() const { return Scene::find("UI Root/UI_Loading")->activeSelf(); }
  bool popupShown() const { return Scene::find("UI Root/UI_PopupOK")->activeSelf(); }
  std::string popupText(const char* label) const {
    return Scene::find(std::string("UI Root/UI_PopupOK/") + label)->getComponent<Label>()->text;
  }
  // The popup's content, or none when no popup is shown.
  std::optional<std::string> popupContent() const {
    return popupShown() ? std::optional(popupText("lblContent")) : std::nullopt;
  }
  // Runs frames until the request has ended (the loading panel is off); the frames run.
  int finish() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kMaxSeconds);
    int count = 0;
    while (loadingShown() && std::chrono::steady_clock::now() < deadline) {
      frames(1);
      ++count;
    }
    EXPECT_FALSE(loadingShown()) << "the request did not end in time";
    return count;
  }
  void pressOK() { PopupManager::getInstance()->cmd_OK(); }

  static std::string retryText() { return KesLocal::get("통신을 실패 했습니다."); }
  static std::string damagedText() { return KesLocal::get("데이터에 오류가 있습니다. 다시 시도합니다."); }

  ServerSettings::Addresses saved;
  NetworkManager* network = nullptr;
  AnswerReceiver* receiver = nullptr;
};
