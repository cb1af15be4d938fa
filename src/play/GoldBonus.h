#pragma once
#include <cstdint>

#include "core/SecureValue.h"
#include "platform/Scene.h"

// The bonus-gold offer that slides into the play screen after a lost time-attack series:
// for a few seconds a tap and a rewarded advert pay the offered gold. Its tap, popup and
// the advert's answers call the panel by name.
class GoldBonus : public BehaviourOf<GoldBonus> {
 public:
  static constexpr const char* kTypeName = "GoldBonus";

  void registerMethods() override;
  // The countdown, while the panel is shown.
  void update() override;

  // Prepares an offer of `nGoldAmount` for `nTime` seconds.
  void setOffer(std::int64_t nGoldAmount, int nTime);
  void slideIn();
  void slideOut();
  // A tap on the offer: asks first, once per advert.
  void cmd_Touch();

  std::int64_t offered() const { return mn_Gold.get(); }
  float timeRemain() const { return mf_TimeRemain; }

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void advertFailed();
  void slidOut();
  // Yes: the advert, if one is ready.
  void cmd_Start();
  void advertWatched();
  void showSeconds(int seconds);
  SceneObject* container() const;

  int mn_ShowTime = -1;
  float mf_TimeRemain = 0.0f;
  bool mbln_Complete = false;
  SVLong mn_Gold;
  SceneObject* mlbl_GoldBonus = nullptr;
  SceneObject* mlbl_Sec = nullptr;
};
