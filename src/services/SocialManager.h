#pragma once
#include <cstdint>
#include <string>

#include "platform/Scene.h"
#include "platform/Singleton.h"
#include "platform/Social.h"

enum class PUSHSTATE : std::int32_t { NONE = 0, REQUEST = 1, READY = 2, FAIL = 3 };

// The game's side of the platform social service: signing the player in, the player id
// the servers key on, the six leaderboards and the device's push id. Sign-in and the
// push-id retrieval share one pending callback; starting either replaces it.
class SocialManager : public SingletonBehaviour<SocialManager> {
 public:
  static constexpr const char* kTypeName = "SocialManager";

  // The device's push id once known; "NOID" after a refused retrieval; empty before.
  std::string mstr_PushID;
  PUSHSTATE mn_PushState = PUSHSTATE::NONE;
  // A sign-in failed; on iOS no further attempt is made until the game restarts.
  bool mbln_GameCenterLoginFail = false;

  SocialState getState() const;
  bool isLogin() const { return getState() == SocialState::CONNECTED; }
  bool isWorking() const;
  // The platform player id while signed in, else "".
  std::string getUserID() const;
  const std::string& getPushID() const { return mstr_PushID; }
  // The device gave a real push id (not none, nor "NOID" after a refusal).
  bool hasPushID() const;

  // True when a sign-in is under way (its outcome comes by named call) or already done;
  // false when none could be started.
  bool login(SceneObject* receiver, const std::string& success, const std::string& fail);
  void logout();
  void ready_PushNotification(SceneObject* receiver, const std::string& success, const std::string& fail);
  // Android 8.0.0 cannot take push messages: push is never switched on there.
  static bool pushUnavailable();

  void rankingData(const std::string& key, std::int32_t value);
  void rankingData(const std::string& key, std::int64_t value);
  void rankingShow(const std::string& key);

  void OnPlayerConnected();
  void OnPlayerConectionFailed();
  void OnPlayerDisconnected();
  void OnPushIdLoaded(bool success, const std::string& pushId);

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void hear(const SocialEvent& event);
  void setPending(SceneObject* receiver, const std::string& success, const std::string& fail);
  // Calls the pending receiver's method (a copy: the call may replace it), if any.
  void invokePending(std::string method, bool forget = false);
  void showLoading(bool shown);

  ObjectHandle mp_ReceiveObject;
  std::string mstr_ReceiveSuccess;
  std::string mstr_ReceiveFail;
  bool mbln_Kept = false;
  int mn_Subscription = 0;
};
