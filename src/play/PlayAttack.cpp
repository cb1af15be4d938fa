/*
 * Turns taps into throws and shows their results. A tap goes from update_Touch to touchGame, which
 * drops it if the interface is hit, then to attackDo, which checks for a pause and rolls for a
 * double, and to attack, which launches a pooled object with its damage already written into its
 * Weapon. endThrow gives that object back to the pool, so attack must set again everything the
 * last flight changed. refreshWeapon supplies the prefab that attack throws; until it has found
 * one, attacks only fill the fever gauge.
 */
#include "play/PlayAttack.h"

#include <string>

#include "catalog/WeaponItem.h"
#include "catalog/WeaponManager.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/PlayFever.h"
#include "play/PlayServices.h"
#include "play/PlayState.h"
#include "play/Weapon.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayAttack)

namespace {
// glm takes w first here, so this is the identity rotation.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
// A tap that the interface's ray meets within this distance is the interface's.
constexpr float kInterfaceReach = 20.0f;
constexpr int kTouchFlash = 1;
// The weapon sits this far along the play camera's ray through its marker, its effect
// further back.
constexpr float kWeaponDistance = 10.0f;
constexpr float kWeaponEffectDistance = 20.0f;
// A throw: a push towards the object with a little scatter, and a spin.
constexpr int kThrowScatter = 50;
constexpr float kThrowLift = 300.0f;
constexpr float kThrowPush = 1200.0f;
constexpr int kThrowPushScatter = 100;
constexpr float kThrowSpin = 300.0f;
// Critical throws: 10 % plus a tenth of the upgrade, twice the size, 1.5 to 2.5 times the
// damage instead of 0.7 to 1.3.
constexpr float kCriticalBaseChance = 10.0f;
constexpr float kCriticalScale = 2.0f;
constexpr float kHitEffectScale = 0.8f;
constexpr float kBreakEffectScale = 0.14f;
constexpr int kAttackSounds = 8;

int weaponLayer() {
  // Looked up once, on the first call, and kept for later throws.
  static const int layer = Layers::nameToLayer("WEAPON");
  return layer;
}
}  // namespace

void PlayAttack::fields(FieldVisitor& v) {
  v.ref("mp_WeaponPosition", mp_WeaponPosition);
  v.ref("mp_WeaponEffectPosition", mp_WeaponEffectPosition);
  v.ref("mp_WeaponGauge", mp_WeaponGauge);
  v.ref("mp_DoubleMessage", mp_DoubleMessage);
  v.ref("mprefab_Effect_Attack", mprefab_Effect_Attack);
  v.ref("mprefab_Effect_Break", mprefab_Effect_Break);
  v.ref("mprefab_AttackedGauge", mprefab_AttackedGauge);
  v.ref("mprefab_CriticalAttackedGauge", mprefab_CriticalAttackedGauge);
}

void PlayAttack::update_Touch() {
  if (Device::platform() == RuntimePlatform::OSXEditor) {
    if (Input::getMouseButtonDown(0)) {
      const glm::vec2 mouse = Input::mousePosition();
      touchGame({mouse.x, mouse.y, 0.0f}, false);
    }
    return;
  }
  // Each finger that lands in this frame is a tap of its own, so two fingers landing together make
  // two attacks; held or moving fingers add none.
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::getTouch(i);
    if (touch.phase == TouchPhase::Began) {
      touchGame({touch.position.x, touch.position.y, 0.0f}, false);
    }
  }
}

void PlayAttack::touchGame(const glm::vec3& touchpos, bool blnAutoAttack) {
  const SceneObject* uiCamera = part<PlayState>().uiCamera();
  // Without an interface camera nothing can block the tap, and it goes on to the attack.
  if (const Camera* ui = uiCamera != nullptr ? uiCamera->getComponent<Camera>() : nullptr) {
    // Only the interface's own layers: the play field lies within reach of this ray.
    const std::uint32_t mask = ui->cullingMask.empty() ? Physics::kAllLayers : Physics::layerMask(ui->cullingMask);
    if (Physics::raycast(ui->screenPointToRay(touchpos), kInterfaceReach, mask)) {
      return;
    }
  }
  attackDo();
  // Automatic taps neither flash nor raise the player's touch count, but they still count as fever
  // taps below.
  if (!blnAutoAttack) {
    flashTouch(touchpos);
    GameData::getInstance()->addTouchCount();
  }
  part<PlayFever>().tap();
}

void PlayAttack::flashTouch(const glm::vec3& touchpos) {
  const PlayState& state = part<PlayState>();
  const SceneObject* uiCamera = state.uiCamera();
  if (const Camera* ui = uiCamera != nullptr ? uiCamera->getComponent<Camera>() : nullptr) {
    state.flash(kTouchFlash, ui->screenToWorldPoint(touchpos));
  }
}

void PlayAttack::attackDo() {
  // Callers need no pause check of their own for the throw: machine taps and the upgrade's timer
  // rely on this one.
  if (part<PlayState>().isPause()) {
    return;
  }
  if (mp_WeaponPosition != nullptr) {
    Tweens::restartById(mp_WeaponPosition, "WEAPONPUNCH");
  }
  // The double chance is the upgrade's percent, to a hundredth.
  const int r = Random::range(0, 10000);
  // The roll is divided down to a percentage: with an upgrade value of 5, a roll of 500 gives 5.00
  // and doubles, while 501 gives 5.01 and does not.
  const bool isDouble = static_cast<float>(r) / 100.0f <= PlayServices::upgradeValue(UPGRADE::DOUBLE);
  if (isDouble) {
    showDouble();
  }
  // Each half of a double makes its own critical roll, scatter and damage, and fills the fever
  // gauge separately.
  attack();
  if (isDouble) {
    attack();
  }
}

void PlayAttack::showDouble() {
  if (mp_DoubleMessage != nullptr) {
    // The message is a copy placed beside its original under the same parent. It is switched on
    // explicitly, so the original can stay hidden in the scene.
    SceneObject* message =
        Scene::instantiate(mp_DoubleMessage, mp_DoubleMessage->position(), kNoRotation, mp_DoubleMessage->parent());
    message->setActive(true);
  }
}

void PlayAttack::attack() {
  // The gauge fills before the weapon check, so an attack counts towards fever even with nothing
  // to throw.
  part<PlayFever>().addFeverGauge();
  if (mp_WeaponPrefab == nullptr || mp_WeaponPosition == nullptr) {
    return;
  }
  SceneObject* thrown = m_Throws.take(mp_WeaponPrefab);
  thrown->setLayer(weaponLayer());
  thrown->setPosition(mp_WeaponPosition->position());
  thrown->setRotation(mp_WeaponPosition->rotation());

  // An upgrade value of 50 adds 5 to the base 10, a 15 % chance.
  const float chance = kCriticalBaseChance + PlayServices::upgradeValue(UPGRADE::CRITICALPERCENT) * 10.0f / 100.0f;
  const bool critical = static_cast<float>(Random::range(0, 100)) < chance;
  // The size is written for ordinary throws too; otherwise a reused object could keep the double
  // size of an earlier critical.
  thrown->setLocalScale(glm::vec3(critical ? kCriticalScale : 1.0f));
  thrown->setActive(true);

  const int fx = Random::range(-kThrowScatter, kThrowScatter);
  const int fy = Random::range(-kThrowScatter, kThrowScatter);
  const int fz = Random::range(0, kThrowPushScatter);
  if (auto* body = thrown->getComponent<Rigidbody>()) {
    // A knife thrown before starts still, as a new one does.
    body->pending() = {};
    body->setSimulatedVelocity(glm::vec3(0.0f), glm::vec3(0.0f));
    // Forces do not move a kinematic body, so this comes before the push and the spin.
    body->isKinematic = false;
    body->addForce({static_cast<float>(fx), static_cast<float>(fy) + kThrowLift, static_cast<float>(fz) + kThrowPush});
    body->addTorque({0.0f, 0.0f, kThrowSpin});
  }

  const float m = critical ? Random::range(1.5f, 2.5f) : Random::range(0.7f, 1.3f);
  const int attack = mp_CurrentWeapon != nullptr ? mp_CurrentWeapon->msv_Attack.get() : 1;
  // Both steps drop fractions. With m at 1.25 and an attack of 7, 8.75 becomes 8; a CRITICALPOWER
  // of 50 then adds 4, for 12 in all. The bonus applies to ordinary throws as well as critical
  // ones.
  const int base = static_cast<int>(m * static_cast<float>(attack));
  const int bonus =
      static_cast<int>(static_cast<float>(base) * PlayServices::upgradeValue(UPGRADE::CRITICALPOWER) / 100.0f);
  if (auto* weapon = thrown->getComponent<Weapon>()) {
    // The damage is fixed at launch, so changing weapon during the flight does not alter it.
    weapon->mn_Attack = base + bonus;
    weapon->mbln_Critical = critical;
  }
  PlayServices::playNumbered("ATTACK_", kAttackSounds);
}

void PlayAttack::addAttacked(std::int64_t nAttack, const glm::vec3& position, bool blnCritical) {
  const SceneObject* original = blnCritical ? mprefab_CriticalAttackedGauge : mprefab_AttackedGauge;
  if (original == nullptr) {
    return;
  }
  // Counted before the choice between joining and a new number, so both count as one hit; hits
  // without a template are not counted.
  ++mn_HitsShown;
  const PlayState& state = part<PlayState>();
  const glm::vec3 at = state.worldToUIPoint(position);
  const auto show = [](SceneObject* gauge, std::int64_t amount) {
    if (SceneObject* text = gauge->find("text")) {
      if (auto* label = text->getComponent<Label>()) {
        label->setText(AmountText::amount(amount));
      }
    }
  };
  // A hit close to a standing number raises it: 12 landing on a shown 30 makes it read 42 and
  // replays its pop. The number keeps the look it was created with, even if the added hit is
  // critical.
  if (DamageNumbers::Shown* shown = m_DamageNumbers.joining(at)) {
    shown->total += nAttack;
    SceneObject* gauge = shown->number.get();
    show(gauge, shown->total);
    if (auto* pop = gauge->getComponent<TweenScale>()) {
      pop->restart();
    }
    return;
  }
  SceneObject* gauge = Scene::instantiate(original, glm::vec3(0.0f), kNoRotation, state.effectLayer());
  PlayState::placeOnUI(gauge, at);
  show(gauge, nAttack);
  // A handle is stored rather than the pointer, as the number's object can go away on its own.
  m_DamageNumbers.add(gauge->handle(), at, nAttack);
}

void PlayAttack::playHitEffect(const SceneObject* thrown) {
  if (mprefab_Effect_Attack == nullptr) {
    return;
  }
  glm::vec3 at = thrown->position();
  const SceneObject* camera = part<PlayState>().mainCamera();
  // The nearest point of the collider's bounds to the camera puts the effect on the visible side;
  // without a collider or camera it plays at the object's own position.
  if (const auto* collider = thrown->getComponent<Collider>(); collider != nullptr && camera != nullptr) {
    at = collider->bounds().closestPoint(camera->position());
  }
  SceneObject* effect = Scene::instantiate(mprefab_Effect_Attack, at, kNoRotation);
  effect->setLocalScale(glm::vec3(kHitEffectScale));
}

void PlayAttack::playBreakEffect(const glm::vec3& at) {
  if (!GameData::getInstance()->settings().isHighQuality() || mprefab_Effect_Break == nullptr) {
    return;
  }
  SceneObject* effect = Scene::instantiate(mprefab_Effect_Break, at, kNoRotation);
  effect->setLocalScale(glm::vec3(kBreakEffectScale));
}

void PlayAttack::refreshWeapon() {
  WeaponManager* weapons = WeaponManager::getInstance();
  mp_CurrentWeapon = weapons != nullptr ? weapons->getCurrentWeapon() : nullptr;
  // With no current weapon the previous prefab and displayed model stay, and attack then counts
  // the weapon's attack as 1.
  if (mp_CurrentWeapon == nullptr) {
    return;
  }
  mp_WeaponPrefab = mp_CurrentWeapon->getPrefab();
  // The old model goes before the prefab check, so a weapon without a prefab leaves the display
  // empty instead of showing the previous one.
  if (mp_WeaponButton != nullptr) {
    Scene::destroy(mp_WeaponButton);
    mp_WeaponButton = nullptr;
  }
  if (mp_WeaponPrefab == nullptr) {
    return;
  }
  mp_WeaponButton = Scene::instantiate(mp_WeaponPrefab, glm::vec3(0.0f), kNoRotation);
  mp_WeaponButton->setLayer(weaponLayer());
  const PlayState& state = part<PlayState>();
  if (mp_WeaponPosition != nullptr) {
    // The marker is moved first because it is also where throws start, not just the parent of the
    // displayed model.
    mp_WeaponPosition->setPosition(state.alongRayThroughUI(mp_WeaponGauge, kWeaponDistance));
    if (mp_WeaponEffectPosition != nullptr) {
      mp_WeaponEffectPosition->setPosition(state.alongRayThroughUI(mp_WeaponGauge, kWeaponEffectDistance));
    }
    mp_WeaponButton->setParent(mp_WeaponPosition, false);
    // The local position and scale are reset after parenting, so the model sits exactly on the
    // marker whatever the prefab carried.
    mp_WeaponButton->setLocalPosition(glm::vec3(0.0f));
    mp_WeaponButton->setLocalScale(glm::vec3(1.0f));
  }
  if (auto* body = mp_WeaponButton->getComponent<Rigidbody>()) {
    // Keeps physics from pulling the displayed model off its marker; attack clears the same flag
    // on thrown copies.
    body->isKinematic = true;
  }
}
