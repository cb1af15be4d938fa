/*
 * Checks the gate that stands before features needing a signed-in player. SignInGate::pass returns
 * whether the feature may go on and, when it may not, can open a popup saying why. The tests set
 * the platform and the scripted service's sign-in state, call pass, then read the popup's labels
 * and close it before the next call.
 */
#include "platform/Device.h"
#include "platform/Widgets.h"
#include "services/SignInGate.h"
#include "services/SocialManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/PopupManager.h"

namespace {

// The gate of every feature that needs a signed-in player, in a scene of the social
// manager and the two popups.
class SignInGateTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The scripted service is in place before the scene loads, so it is there when the scene's
    // SocialManager starts.
    social = &ScriptedSocial::install();
    assets.write("scenes/GateScene.json", R"({"name": "GateScene", "objects": [
      {"name": "Managers", "children": [{"name": "Social", "behaviours": [{"type": "SocialManager"}]}]},
      {"name": "UI Root", "layer": "UI", "children": [
        {"name": "UI_PopupOK", "active": false, "layer": "UI", "behaviours": [{"type": "Widget"}], "children": [
          {"name": "lblTitle", "behaviours": [{"type": "Label"}]}, {"name": "lblContent", "behaviours": [{"type": "Label"}]}]},
        {"name": "UI_PopupYESNO", "active": false, "layer": "UI", "behaviours": [{"type": "Widget"}], "children": [
          {"name": "lblTitle", "behaviours": [{"type": "Label"}]}, {"name": "lblContent", "behaviours": [{"type": "Label"}]}]},
        {"name": "PopupManager", "behaviours": [{"type": "PopupManager", "mp_PopupOK": "UI Root/UI_PopupOK",
                                                 "mp_PopupYESNO": "UI Root/UI_PopupYESNO"}]}
      ]},
      {"name": "Scene"}
    ]})");
    // A fatal failure here makes GoogleTest skip the test body, which would otherwise use pointers
    // that are still null.
    ASSERT_TRUE(engine->loadScene("GateScene"));
    frames(1);
    popups = PopupManager::getInstance();
    scene = Scene::find("Scene");
  }
  // The platform is restored here and not in the tests, because TearDown also runs when an ASSERT
  // leaves a test early.
  void TearDown() override {
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    EngineTest::TearDown();
  }
  static std::string text(SceneObject* popup, const char* label) {
    return popup->find(label)->getComponent<Label>()->text;
  }

  ScriptedSocial* social = nullptr;
  PopupManager* popups = nullptr;
  SceneObject* scene = nullptr;
};

TEST_F(SignInGateTest, EachFeatureAsksItsOwnQuestionOnEachPhone) {
  // The subject is spelled out because the Korean particle depends on the word's last sound: 랭킹
  // ends in a consonant and takes 은, 데이터복구 ends in a vowel and takes 는.
  const struct {
    SignInFeature feature;
    const char* header;
    const char* subject;  // how the questions begin
  } features[] = {
      {SignInFeature::Ranking, "랭킹", "랭킹은"},
      {SignInFeature::DataBackup, "데이터백업", "데이터백업은"},
      {SignInFeature::DataRestore, "데이터복구", "데이터복구는"},
      {SignInFeature::Coupon, "쿠폰", "쿠폰은"},
      {SignInFeature::RecommendedGames, "추천 게임", "추천 게임은"},
  };
  const struct {
    RuntimePlatform platform;
    const char* service;
  } phones[] = {{RuntimePlatform::IPhonePlayer, "게임센터"}, {RuntimePlatform::Android, "구글"}};
  for (const auto& phone : phones) {
    Device::setPlatform(phone.platform);
    for (const auto& f : features) {
      EXPECT_FALSE(SignInGate::pass(f.feature, scene));
      ASSERT_TRUE(popups->mp_PopupYESNO->activeSelf()) << f.header;
      EXPECT_EQ(text(popups->mp_PopupYESNO, "lblTitle"), f.header);
      EXPECT_EQ(text(popups->mp_PopupYESNO, "lblContent"),
                std::string(f.subject) + " " + phone.service +
                    " 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?");
      // YES is not pressed; the test checks only which message and receiver the popup was given.
      EXPECT_EQ(popups->mstr_MessageYES, "socialLogin");
      EXPECT_EQ(popups->mp_Receiver, scene);
      // Closes the popup, so that the next round finds it active only if pass opened it again.
      popups->cmd_NO();
    }
  }
}

TEST_F(SignInGateTest, SignedInItOpensWhileSigningInItAsksToWaitAndOnADesktopItStaysShut) {
  Device::setPlatform(RuntimePlatform::LinuxEditor);
  EXPECT_FALSE(SignInGate::pass(SignInFeature::Coupon, scene));
  EXPECT_FALSE(popups->isShow()) << "no question on a desktop";

  // The platform is still the desktop, yet the notice to wait appears: a sign-in under way counts
  // before the platform does.
  social->connect();
  EXPECT_FALSE(SignInGate::pass(SignInFeature::Coupon, scene));
  ASSERT_TRUE(popups->mp_PopupOK->activeSelf());
  EXPECT_EQ(text(popups->mp_PopupOK, "lblTitle"), "쿠폰");
  EXPECT_EQ(text(popups->mp_PopupOK, "lblContent"), "로그인이 진행 중입니다.\n\n잠시후에 다시 시도해 주세요.");
  popups->cmd_OK();

  // The frame lets the manager take in the sign-in. The earlier notice was closed, so isShow()
  // below would reveal a new popup.
  social->signIn();
  frames(1);
  EXPECT_TRUE(SignInGate::pass(SignInFeature::Coupon, scene));
  EXPECT_FALSE(popups->isShow());
}

}  // namespace
