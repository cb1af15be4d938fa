/*
 * Runs two independent countdowns each frame: one sends machine taps through PlayAttack::touchGame
 * while mbln_AutoAttack is set, the other calls attackDo at the upgrade's interval. The player's
 * switch is stored in GameData's buffs as a time, where above zero means on; autoAttackUpdate
 * copies it into mbln_AutoAttack. autoAttackInitial must run first to set the clocks.
 */
#include "play/PlayAutoAttack.h"

#include "core/GameData.h"
#include "core/KesLocal.h"
#include "platform/Time.h"
#include "ui/InterfaceWrites.h"
#include "play/PlayAttack.h"
#include "play/PlayServices.h"
#include "play/PlayState.h"
#include "ui/SoundManager.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayAutoAttack)

namespace {
constexpr float kTapSeconds = 0.15f;
constexpr float kDebugTapSeconds = 0.05f;
constexpr float kFirstTapSeconds = 0.05f;
}  // namespace

void PlayAutoAttack::fields(FieldVisitor& v) {
  v.ref("mp_lblAutoAttack", mp_lblAutoAttack);
  v.ref("mp_checkAutoAttack", mp_checkAutoAttack);
}

void PlayAutoAttack::registerMethods() {
  STOVANEL_METHOD(PlayAutoAttack, cmd_AutoAttack_Select);
  STOVANEL_METHOD(PlayAutoAttack, cmd_AutoAttack);
}

void PlayAutoAttack::autoAttackInitial() {
  const GameData* data = GameData::getInstance();
  mf_AutoAttackTimeMax = data->flags().isDebug() ? kDebugTapSeconds : kTapSeconds;
  mf_AutoAttackTime = kFirstTapSeconds;
  mf_UpgradeAttackTime = 0.0f;
  const float on = data->buffs().getAutoAttackTime();
  autoAttackSetLabel(on);
  mbln_AutoAttack = on > 0.0f || data->flags().isAutoAttackForce();
}

void PlayAutoAttack::cmd_AutoAttack_Select() {
  if (part<PlayState>().isPause()) {
    return;
  }
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayButton();
  }
  GameData* data = GameData::getInstance();
  // Only the stored switch and its check mark change here; the taps follow at the next
  // autoAttackUpdate.
  data->buffs().setAutoAttackTime(data->buffs().getAutoAttackTime() > 0.0f ? 0.0f : 1.0f);
  autoAttackSetLabel(data->buffs().getAutoAttackTime());
}

void PlayAutoAttack::autoAttackSetLabel(float fTime) {
  setLabelText(mp_lblAutoAttack, KesLocal::get("자동 공격"));
  if (mp_checkAutoAttack != nullptr) {
    mp_checkAutoAttack->setActive(fTime != 0.0f);
  }
}

void PlayAutoAttack::autoAttackUpdate() {
  const float on = GameData::getInstance()->buffs().getAutoAttackTime();
  // Switching on waits for the end of a pause, while switching off takes effect even during one.
  if (on > 0.0f && !part<PlayState>().isPause()) {
    mbln_AutoAttack = true;
    autoAttackSetLabel(on);
  } else if (on == 0.0f) {
    mbln_AutoAttack = false;
  }
}

void PlayAutoAttack::update_AutoAttack() {
  const PlayState& state = part<PlayState>();
  const float dt = Time::deltaTime();
  if (mbln_AutoAttack && !state.isPause() && !state.isLoading()) {
    mf_AutoAttackTime -= dt;
    if (mf_AutoAttackTime < 0.0f) {
      // The tap carries no real position: it goes to screen point zero and is still dropped if the
      // interface is hit there.
      part<PlayAttack>().touchGame(glm::vec3(0.0f), true);
      // The overshoot is dropped: a tap per interval at most, whatever the frame rate.
      mf_AutoAttackTime = mf_AutoAttackTimeMax;
    }
  }
  // The upgrade's clock runs through pauses too; its throw does nothing while paused.
  const float every = PlayServices::upgradeValue(UPGRADE::AUTOATTACK);
  // Zero means the upgrade gives no throws. The clock starts at zero, so with a value of 3 the
  // first throw comes on the first frame and the next about three seconds later.
  if (every > 0.0f) {
    mf_UpgradeAttackTime -= dt;
    if (mf_UpgradeAttackTime <= 0.0f) {
      // Calling attackDo directly skips the interface check and the fever tap that a machine tap
      // goes through.
      part<PlayAttack>().attackDo();
      mf_UpgradeAttackTime = every;
    }
  }
}

void PlayAutoAttack::cmd_AutoAttack() { mbln_AutoAttack = !mbln_AutoAttack; }
