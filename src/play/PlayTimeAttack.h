#pragma once
#include <cstdint>

#include "core/SecureValue.h"
#include "play/PlayPart.h"

// Time attack: a series of timed challenges started by chance when an object comes up.
// Each won challenge pays its pool at once and the next object starts the next, harder
// one; a lost challenge ends the series and offers the series' gold again for an advert.
class PlayTimeAttack : public PlayPart<PlayTimeAttack> {
 public:
  static constexpr const char* kTypeName = "PlayTimeAttack";

  void fields(FieldVisitor& v) override;
  // Named calls: the banners' timers and the tutorial steps.
  void registerMethods() override;
  void awake() override;
  void start() override;

  // A new object is up: the next challenge of a running series, or perhaps a new series.
  void timeAttackStart();
  // The roll was won: a series from nothing, its first challenge and, later, its hint.
  void startSeries();
  void timeAttackReady();
  // The countdown; the display is redrawn every frame.
  void timeAttackUpdate();
  void timeAttackSuccess();
  void timeAttackFailure();

  int multiply() const { return msv_TimeAttackMultiply.get(); }
  float timeLeft() const { return msv_TimeAttackTime.get(); }
  std::int64_t seriesTotal() const { return msv_TimeAttackGoldTotal.get(); }

  // What play made of time attack so far, for the simulator's summary.
  int challengesWon() const { return mn_Won; }
  int challengesLost() const { return mn_Lost; }
  std::int64_t goldPaid() const { return mn_GoldPaid; }
  // The bonus offer of a lost series was paid: kept apart from what the challenges paid.
  void bonusPaid(std::int64_t gold) {
    mn_BonusPaid += gold;
    ++mn_BonusesPaid;
  }
  std::int64_t bonusGoldPaid() const { return mn_BonusPaid; }
  int bonusesPaid() const { return mn_BonusesPaid; }

 private:
  // Called by name, from the banners' and the tutorials' timers.
  void timeAttackRelease();
  void timeAttackReleaseSuccess();
  void timeAttackFailureComplete();
  void timeAttackStartTutorial();
  void timeAttackFinTutorial();
  // Shows a banner whose timer makes the next step; with none to show, the step is made now.
  SceneObject* banner(SceneObject* original, const MethodRef<PlayTimeAttack>& next, float seconds);
  void redraw() const;

  SceneObject* mp_TimeAttack = nullptr;
  SceneObject* mp_TimeAttackGuage = nullptr;
  SceneObject* mp_TimeAttackLabel = nullptr;
  SceneObject* mp_TimeAttackSecLabel = nullptr;
  SceneObject* mp_TimeAttackGoldLabel = nullptr;
  SceneObject* mprefab_TimeAttackStart = nullptr;
  SceneObject* mprefab_TimeAttackClear = nullptr;
  SceneObject* mprefab_TimeAttackFailure = nullptr;
  SceneObject* mp_GoldBonus = nullptr;

  SVInt msv_TimeAttackMultiply;
  SVFloat msv_TimeAttackTime;
  SVFloat msv_TimeAttackTimeMax;
  SVLong msv_TimeAttackGoldTotal;
  int mn_Won = 0;
  int mn_Lost = 0;
  std::int64_t mn_GoldPaid = 0;
  std::int64_t mn_BonusPaid = 0;
  int mn_BonusesPaid = 0;
};
