/*
 * Runs a series of timed challenges on top of normal play. Each challenge is set up while play is
 * paused, a start banner's timer lifts the pause, and a countdown then ends it as a loss unless
 * the object is completed first. What follows a banner is a registered method that the banner's
 * timer calls by name, or that is called directly when no banner can be made. The time-attack
 * flag, the multiplier and the series total outlive a won challenge, so the next object continues
 * the series, while a loss clears the flag and multiplier and turns the total into an offer.
 */
#include "play/PlayTimeAttack.h"

#include "catalog/TutorialManager.h"
#include "catalog/WorldItem.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Widgets.h"
#include "play/GoldBonus.h"
#include "play/ParticleRemover.h"
#include "play/PlayCompletion.h"
#include "ui/InterfaceWrites.h"
#include "play/PlayGold.h"
#include "play/PlayServices.h"
#include "play/PlayShell.h"
#include "play/PlayState.h"
#include "play/TimeAttackRules.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayTimeAttack)

namespace {
constexpr float kStartBannerSeconds = 2.0f;
constexpr float kResultBannerSeconds = 2.2f;
// Longer than both banner times, so a hint is due after the banner's own step: 0.5 s after a start
// banner and 0.3 s after a failure banner.
constexpr float kTutorialDelaySeconds = 2.5f;
constexpr int kOfferSeconds = 10;
constexpr float kBannerMusicVolume = 0.1f;
constexpr float kPlayMusicVolume = 0.387f;

void setMusicVolume(float volume) {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->VolumeBGM(volume);
  }
}

void showTutorial(TUTORIAL step) {
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    tutorials->show(step);
  }
}
}  // namespace

void PlayTimeAttack::fields(FieldVisitor& v) {
  v.ref("mp_TimeAttack", mp_TimeAttack);
  v.ref("mp_TimeAttackGuage", mp_TimeAttackGuage);
  v.ref("mp_TimeAttackLabel", mp_TimeAttackLabel);
  v.ref("mp_TimeAttackSecLabel", mp_TimeAttackSecLabel);
  v.ref("mp_TimeAttackGoldLabel", mp_TimeAttackGoldLabel);
  v.ref("mprefab_TimeAttackStart", mprefab_TimeAttackStart);
  v.ref("mprefab_TimeAttackClear", mprefab_TimeAttackClear);
  v.ref("mprefab_TimeAttackFailure", mprefab_TimeAttackFailure);
  v.ref("mp_GoldBonus", mp_GoldBonus);
}

// The banners and invoke find their next step by these names, so a method used with either has to
// be listed here.
void PlayTimeAttack::registerMethods() {
  STOVANEL_METHOD(PlayTimeAttack, timeAttackRelease);
  STOVANEL_METHOD(PlayTimeAttack, timeAttackReleaseSuccess);
  STOVANEL_METHOD(PlayTimeAttack, timeAttackFailureComplete);
  STOVANEL_METHOD(PlayTimeAttack, timeAttackStartTutorial);
  STOVANEL_METHOD(PlayTimeAttack, timeAttackFinTutorial);
}

void PlayTimeAttack::awake() {
  if (mp_TimeAttack != nullptr) {
    mp_TimeAttack->setActive(false);
  }
}

void PlayTimeAttack::start() {
  msv_TimeAttackMultiply.set(0);
  msv_TimeAttackTime.set(0.0f);
  msv_TimeAttackTimeMax.set(TimeAttackRules::kBaseSeconds);
  msv_TimeAttackGoldTotal.set(0);
}

// Called once an object has been selected, because the roll below depends on whether that object
// has an index of 0 or more.
void PlayTimeAttack::timeAttackStart() {
  const WorldItem* world = part<PlayState>().world();
  if (world == nullptr || world->mn_Index == 0) {
    return;
  }
  // The flag is still set after a win, as only timeAttackFailure clears it, so a running series
  // takes its next challenge without a roll.
  if (part<PlayState>().isTimeAttack()) {
    timeAttackReady();
    return;
  }
  const float roll = Random::range(0.0f, 100.0f);
  // A running series goes on onto the endless gold object, but never starts there.
  if (TimeAttackRules::startsSeries(roll, PlayServices::upgradeValue(UPGRADE::TIMEATTACKPERCENT)) &&
      part<PlayShell>().workObjectIndex() >= 0) {
    startSeries();
  }
}

// The total and multiplier are cleared here and not in timeAttackReady, which also runs for every
// later challenge and has to build on both.
void PlayTimeAttack::startSeries() {
  msv_TimeAttackGoldTotal.set(0);
  msv_TimeAttackMultiply.set(0);
  timeAttackReady();
  invoke(STOVANEL_METHOD_NAME(PlayTimeAttack, timeAttackStartTutorial), kTutorialDelaySeconds);
}

void PlayTimeAttack::timeAttackReady() {
  part<PlayState>().setTimeAttack(true);
  if (mp_TimeAttack != nullptr) {
    mp_TimeAttack->setActive(true);
  }
  // The multiplier moves on first, because the challenge's time, its gold pool and the banner's
  // text are all taken from the new value. A new series enters with 0.
  msv_TimeAttackMultiply.set(TimeAttackRules::nextMultiply(msv_TimeAttackMultiply.get()));
  const int multiply = msv_TimeAttackMultiply.get();
  msv_TimeAttackTime.set(TimeAttackRules::challengeSeconds(multiply, PlayServices::upgradeValue(UPGRADE::TIMEATTACK)));
  part<PlayGold>().startTimeAttackPool(multiply);

  // Held before the banner is made: a banner that cannot be made releases play at once.
  part<PlayState>().pause(PauseReason::TimeAttack);
  const std::string times = std::to_string(multiply) + "X";
  if (SceneObject* shown = banner(mprefab_TimeAttackStart, STOVANEL_METHOD_REF(PlayTimeAttack, timeAttackRelease), kStartBannerSeconds)) {
    setLabelText(shown->find("TIMEATTACK_MULTIPLY"), times);
  }
  setLabelText(mp_TimeAttackLabel, "TIME ATTACK " + times);
  PlayServices::playEffect("TIMEATTACK_START");
  redraw();
}

// Needs both halves of `next`: the method pointer for the direct call and the name for the
// banner's timer. The prefab has to carry a ParticleRemover, since that is what makes the later
// call. A null result means the step has already run, so callers must check it before filling in
// texts.
SceneObject* PlayTimeAttack::banner(SceneObject* original, const MethodRef<PlayTimeAttack>& next, float seconds) {
  UIManager* ui = UIManager::getInstance();
  SceneObject* ingame = ui != nullptr ? ui->getUI("UI_Ingame") : nullptr;
  if (original == nullptr || ingame == nullptr) {
    // Without its banner the step still follows, at once.
    (this->*next.method)();
    return nullptr;
  }
  SceneObject* shown = Scene::instantiate(original, ingame);
  shown->setLocalPosition(glm::vec3(0.0f));
  shown->setLocalScale(glm::vec3(1.0f));
  if (auto* remover = shown->getComponent<ParticleRemover>()) {
    remover->setFinishEvent(gameObject(), next.name, seconds);
  }
  return shown;
}

// Ends the start banner's hold and also closes a lost challenge through timeAttackFailureComplete.
// It is the one place that brings the music back up; after a win it stays low until the next
// challenge is released.
void PlayTimeAttack::timeAttackRelease() {
  setMusicVolume(kPlayMusicVolume);
  part<PlayState>().resume(PauseReason::TimeAttack);
}

// Time runs only while play is neither paused nor loading, but the display is redrawn in those
// frames too. On reaching zero the time is clamped before the loss is handled, so no negative time
// is shown.
void PlayTimeAttack::timeAttackUpdate() {
  const PlayState& state = part<PlayState>();
  if (!state.isTimeAttack()) {
    return;
  }
  if (!state.isPause() && !state.isLoading()) {
    msv_TimeAttackTime.add(-Time::deltaTime());
    if (msv_TimeAttackTime.get() <= 0.0f) {
      msv_TimeAttackTime.set(0.0f);
      timeAttackFailure();
    }
  }
  redraw();
}

void PlayTimeAttack::redraw() const {
  if (mp_TimeAttackGuage != nullptr) {
    // A full bar stands for the base time plus the upgrade's value, not for this challenge's own
    // time. If that sum were 30 s, a challenge with 15 s left would show a bar at scale 0.5.
    const float full = msv_TimeAttackTimeMax.get() + PlayServices::upgradeValue(UPGRADE::TIMEATTACK);
    mp_TimeAttackGuage->setLocalScale({msv_TimeAttackTime.get() / full, 1.0f, 1.0f});
  }
  setLabelText(mp_TimeAttackSecLabel, KesFormat::format("{0:F1} SEC", msv_TimeAttackTime.get()));
  setLabelText(mp_TimeAttackGoldLabel, AmountText::amount(part<PlayGold>().timeAttackPool()));
}

// SceneGame::objectComplete calls this with the state already at TIMEATTACK_RESULT, which keeps
// timeAttackUpdate from running while the result shows.
void PlayTimeAttack::timeAttackSuccess() {
  setMusicVolume(kBannerMusicVolume);
  PlayServices::playEffect("TIMEATTACK_SUCCESS");
  part<PlayState>().pause(PauseReason::TimeAttack);
  SceneObject* shown = banner(mprefab_TimeAttackClear, STOVANEL_METHOD_REF(PlayTimeAttack, timeAttackReleaseSuccess), kResultBannerSeconds);

  // The payment is worked out while the pool still holds this challenge's gold; the pool is
  // started over further down.
  PlayGold& gold = part<PlayGold>();
  const TimeAttackRules::Payment payment =
      TimeAttackRules::winPayment(gold.timeAttackPool(), PlayServices::upgradeValue(UPGRADE::TIMEATTACKREWARD));
  GameData* data = GameData::getInstance();
  data->addGold(payment.paid());
  data->addGoldTotal(payment.paid());
  gold.refreshGold();
  PlayServices::playEffect("GOLD_0");

  if (shown != nullptr) {
    setLabelText(shown->find("Label/lblGold"), AmountText::amount(payment.pool));
    if (SceneObject* bonus = shown->find("Label/lblBonusGold")) {
      setLabelText(bonus, AmountText::amount(payment.bonus));
      // Without a reward bonus its line on the banner is hidden, so that it does not show a zero.
      bonus->setActive(payment.bonus > 0);
    }
  }
  gold.startTimeAttackPool(msv_TimeAttackMultiply.get());
  // Shows the pool just won, not the restarted one. It stays up because redraw is not called again
  // until the next challenge is made ready.
  setLabelText(mp_TimeAttackGoldLabel, AmountText::amount(payment.pool));
  // Paid gold counts towards a later offer as well. Wins paying 100 and 200 followed by a lost
  // pool of 50 make a total of 350.
  msv_TimeAttackGoldTotal.add(payment.paid());
  ++mn_Won;
  mn_GoldPaid += payment.paid();
}

// Makes the same choice as SceneGame::objectComplete does outside time attack: an object with an
// index goes to the new-object show, one without goes straight back to READY. The time-attack flag
// is left set for the next object.
void PlayTimeAttack::timeAttackReleaseSuccess() {
  PlayState& state = part<PlayState>();
  state.resume(PauseReason::TimeAttack);
  if (part<PlayShell>().workObjectIndex() >= 0) {
    state.setGameState(GAMESTATE::NEWOBJECT);
    part<PlayCompletion>().newObjectGet();
  } else {
    state.setGameState(GAMESTATE::READY);
  }
}

// The game state is not changed, so the current object stays in play and is completed as an
// ordinary one. The series total is kept for timeAttackFailureComplete; startSeries clears it.
void PlayTimeAttack::timeAttackFailure() {
  setMusicVolume(kBannerMusicVolume);
  PlayServices::playEffect("TIMEATTACK_FAIL");
  PlayGold& gold = part<PlayGold>();
  // The lost pool is not paid, but it counts towards the offer.
  msv_TimeAttackGoldTotal.add(gold.timeAttackPool());
  part<PlayState>().setTimeAttack(false);
  if (mp_TimeAttack != nullptr) {
    mp_TimeAttack->setActive(false);
  }
  msv_TimeAttackMultiply.set(0);
  gold.startTimeAttackPool(0);
  ++mn_Lost;
  // Comes after the total and flag are settled, because without a banner timeAttackFailureComplete
  // runs inside this call and reads the total.
  banner(mprefab_TimeAttackFailure, STOVANEL_METHOD_REF(PlayTimeAttack, timeAttackFailureComplete), kResultBannerSeconds);
  invoke(STOVANEL_METHOD_NAME(PlayTimeAttack, timeAttackFinTutorial), kTutorialDelaySeconds);
}

// The offer needs both a total above zero and a GoldBonus component. The release at the end
// happens either way, so a missing offer cannot keep the music low.
void PlayTimeAttack::timeAttackFailureComplete() {
  GoldBonus* offer = mp_GoldBonus != nullptr ? mp_GoldBonus->getComponent<GoldBonus>() : nullptr;
  if (msv_TimeAttackGoldTotal.get() > 0 && offer != nullptr) {
    const int tenths = Random::range(TimeAttackRules::kOfferTenthsMin, TimeAttackRules::kOfferTenthsEnd);
    offer->setOffer(TimeAttackRules::bonusOffer(msv_TimeAttackGoldTotal.get(), tenths), kOfferSeconds);
    offer->slideIn();
  }
  timeAttackRelease();
}

void PlayTimeAttack::timeAttackStartTutorial() { showTutorial(TUTORIAL::TIMEATTACK_START); }

void PlayTimeAttack::timeAttackFinTutorial() { showTutorial(TUTORIAL::TIMEATTACK_FIN); }
