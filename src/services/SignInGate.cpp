/*
 * Decides whether a feature may open now and otherwise explains the refusal in a popup. The social
 * state is read once: connected gives true, and any other state gives false, with a notice while
 * connecting or a yes/no question on a phone. The continuation is not run here but left with the
 * scene's SocialLoginCommands until the sign-in answers, so a caller that gets true must open the
 * feature itself.
 */
#include "services/SignInGate.h"

#include "core/KesLocal.h"
#include "platform/Device.h"
#include "services/SocialLoginCommands.h"
#include "services/SocialManager.h"
#include "ui/PopupManager.h"

namespace {
// These Korean texts are what KesLocal::get is asked for, so a changed letter here changes the
// lookup too.
struct FeatureTexts {
  const char* header;
  const char* iosQuestion;
  const char* androidQuestion;
};

FeatureTexts textsOf(SignInFeature feature) {
  switch (feature) {
    case SignInFeature::Ranking:
      return {"랭킹", "랭킹은 게임센터 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?",
              "랭킹은 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"};
    case SignInFeature::DataBackup:
      return {"데이터백업",
              "데이터백업은 게임센터 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?",
              "데이터백업은 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"};
    case SignInFeature::DataRestore:
      return {"데이터복구",
              "데이터복구는 게임센터 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?",
              "데이터복구는 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"};
    case SignInFeature::Coupon:
      return {"쿠폰", "쿠폰은 게임센터 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?",
              "쿠폰은 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"};
    case SignInFeature::RecommendedGames:
      return {"추천 게임",
              "추천 게임은 게임센터 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?",
              "추천 게임은 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?"};
  }
  // Reached only by a value outside the enumerators, since each of those returns above.
  return {"", "", ""};
}
}  // namespace

namespace SignInGate {
bool pass(SignInFeature feature, SceneObject* scene, std::function<void()> afterSignIn) {
  SocialManager* social = SocialManager::getInstance();
  // Without a manager the state counts as UNDEFINED, so a phone still asks the question.
  const SocialState state = social != nullptr ? social->getState() : SocialState::UNDEFINED;
  if (state == SocialState::CONNECTED) {
    return true;
  }
  PopupManager* popups = PopupManager::getInstance();
  if (popups == nullptr) {
    return false;
  }
  const FeatureTexts texts = textsOf(feature);
  if (state == SocialState::CONNECTING) {
    popups->show(POPUPTYPE::OK, KesLocal::get(texts.header),
                 KesLocal::get("로그인이 진행 중입니다.\n\n잠시후에 다시 시도해 주세요."), nullptr, "", "");
    return false;
  }
  const RuntimePlatform platform = Device::platform();
  if (platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::Android) {
    // The test above leaves only Android for the second choice.
    const char* question = platform == RuntimePlatform::IPhonePlayer ? texts.iosQuestion : texts.androidQuestion;
    // Set on every question, so a sign-in asked for by another feature opens nothing of this one.
    if (SocialLoginCommands* login = scene != nullptr ? scene->getComponent<SocialLoginCommands>() : nullptr) {
      login->setAfterSignIn(std::move(afterSignIn));
    }
    popups->show(POPUPTYPE::YESNO, KesLocal::get(texts.header), KesLocal::get(question), scene, "socialLogin",
                 "");
  }
  return false;
}
}  // namespace SignInGate
