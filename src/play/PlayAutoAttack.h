#pragma once
#include "play/PlayPart.h"

// The two automatic attacks: the player's switch, which taps for them every 0.15 s while
// it is on, and the AUTOATTACK upgrade, which throws by itself every few seconds whether
// the switch is on or not.
class PlayAutoAttack : public PlayPart<PlayAutoAttack> {
 public:
  static constexpr const char* kTypeName = "PlayAutoAttack";

  void fields(FieldVisitor& v) override;
  // Named calls: the switch's button and the developer toggle.
  void registerMethods() override;

  // The scene starts: the switch as the player left it.
  void autoAttackInitial();
  void cmd_AutoAttack_Select();
  void autoAttackSetLabel(float fTime);
  // Every frame of normal play: follows the switch.
  void autoAttackUpdate();
  // Every frame of normal play: the machine taps and the upgrade's throws.
  void update_AutoAttack();

  bool isRunning() const { return mbln_AutoAttack; }

 private:
  // Called by name only: buttons, popups, timers and service answers.
  // Developer: machine taps on or off, whatever the switch says.
  void cmd_AutoAttack();
  SceneObject* mp_lblAutoAttack = nullptr;
  SceneObject* mp_checkAutoAttack = nullptr;

  bool mbln_AutoAttack = false;
  float mf_AutoAttackTimeMax = 0.15f;
  float mf_AutoAttackTime = 0.05f;
  float mf_UpgradeAttackTime = 0.0f;
};
