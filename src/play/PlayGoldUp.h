#pragma once
#include "core/SecureValue.h"
#include "play/PlayPart.h"

// Gold-up mode: for a minute of play (plus the GOLDEFFECTTIME upgrade) bought with a
// rewarded advert, every gold award comes two, three or four times over, the factor drawn
// at random. Shown by its gauge and a background per factor; not kept past the scene.
class PlayGoldUp : public PlayPart<PlayGoldUp> {
 public:
  static constexpr const char* kTypeName = "PlayGoldUp";

  void fields(FieldVisitor& v) override;
  // Named calls: the button, the popup's yes and the advert's answers.
  void registerMethods() override;
  void start() override;

  // The play screen's gold-up button: offers the advert, or says why not.
  void cmd_PowerUp_Show();
  void powerUpDo();
  void goldUpModeSet();
  // Every frame of normal play: the mode's time and gauge.
  void goldUpModeUpdate();
  void goldUpModeFinish();

  bool isOn() const { return mbln_GoldUpMode; }
  int percent() const { return msv_GoldUpPercent.get(); }
  float timeLeft() const { return msv_GoldUpTime.get(); }
  // Modes bought with an advert in this scene, for the simulator's summary.
  int bought() const { return mn_Bought; }

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void powerUpFail();
  void powerUpSuccess();
  float fullTime() const;

  SceneObject* mp_GoldUpMode = nullptr;
  SceneObject* mp_GoldUpModeGauge = nullptr;
  SceneObject* mUI_GoldEffectBack = nullptr;

  bool mbln_GoldUpMode = false;
  // An advert was asked for and has not answered yet.
  bool mbln_AwaitingAdvert = false;
  SVInt msv_GoldUpPercent;
  SVFloat msv_GoldUpTime;
  SVFloat msv_GoldUpTimeMax;
  int mn_Bought = 0;
};
