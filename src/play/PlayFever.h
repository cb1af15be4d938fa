#pragma once
#include <cstdint>

#include "core/SecureValue.h"
#include "play/PlayPart.h"

enum class FEVERMODE : std::int32_t { NORMAL = 0, FEVER_0 = 1, FEVER_1 = 2, FEVER_2 = 3, FEVER_3 = 4 };

// Fever: throws fill the fever gauge; a full gauge starts a timed fever of automatic
// throws, and taps during it fill the level gauge that raises the fever and restarts it.
class PlayFever : public PlayPart<PlayFever> {
 public:
  static constexpr const char* kTypeName = "PlayFever";

  void fields(FieldVisitor& v) override;
  void lateUpdate() override;

  // Empty gauges, no fever (the scene's start).
  void feverReset();
  // The fever step of every throw: fills the gauge outside fever, starts fever when full.
  void addFeverGauge();
  void feverMode(FEVERMODE mode);
  // The automatic throws of fever, one per frame at most.
  void feverUpdate();
  // Counts the fever's time down and ends it when it runs out.
  void feverTimeUpdate();
  // The gauges' fills.
  void refreshFeverGauge();
  // The level points of a player's tap in fever.
  void tap();
  void addFeverUpgrade(float fPoint);

  bool isFever() const { return mn_FeverMode != FEVERMODE::NORMAL; }
  FEVERMODE mode() const { return mn_FeverMode; }
  float gauge() const { return msv_FeverCurrent.get(); }
  int gaugeMax() const { return msv_FeverMax.get(); }
  float timeLeft() const { return msv_FeverTime.get(); }
  float nextThrow() const { return msv_FeverWeaponTime.get(); }
  float levelGauge() const { return msv_FeverUpgrade.get(); }
  int levelGaugeMax() const { return msv_FeverUpgradeMax.get(); }

 private:
  void startFever(FEVERMODE mode);
  void endFever();
  bool holds() const;
  // The banner shows while fever lasts, except under the new-object show.
  void showBanner();

  SceneObject* mUI_Fever = nullptr;
  SceneObject* mUI_FeverGauge = nullptr;
  SceneObject* mUI_FeverUpgradeGauge = nullptr;
  SceneObject* mUI_FeverEffectBack = nullptr;

  FEVERMODE mn_FeverMode = FEVERMODE::NORMAL;
  SVInt msv_FeverMax;
  SVFloat msv_FeverCurrent;
  SVFloat msv_FeverTime;
  SVFloat msv_FeverWeaponTime;
  SVFloat msv_FeverUpgrade;
  SVInt msv_FeverUpgradeMax;
};
