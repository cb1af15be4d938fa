// Taps, throws and their damage, damage numbers, and the weapon on display.
#include <string>

#include "catalog/WeaponItem.h"
#include "catalog/WeaponManager.h"
#include "core/GameData.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/PlayServices.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"

namespace {
// glm takes the w part first, so this is the identity rotation.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void SceneGame::update_Touch() {
  // The editor has a mouse instead of touches. Elsewhere only touches in their first phase count,
  // so a held finger attacks once, while several fingers landing in one frame attack once each.
  if (Device::platform() == RuntimePlatform::OSXEditor) {
    if (Input::getMouseButtonDown(0)) {
      const glm::vec2 mouse = Input::mousePosition();
      cmd_Touch_Game({mouse.x, mouse.y, 0.0f}, false);
    }
    return;
  }
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::getTouch(i);
    if (touch.phase == TouchPhase::Began) {
      cmd_Touch_Game({touch.position.x, touch.position.y, 0.0f}, false);
    }
  }
}

void SceneGame::cmd_Touch_Game(const glm::vec3& touchpos, bool blnAutoAttack) {
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  if (ui != nullptr) {
    // Only the interface's own layers: the play field lies within reach of this ray.
    const std::uint32_t mask = ui->cullingMask.empty() ? Physics::kAllLayers : Physics::layerMask(ui->cullingMask);
    // A hit means the tap belongs to the interface, so nothing is thrown. This comes before
    // blnAutoAttack is looked at, so an automatic attack aimed at a covered point is dropped as
    // well. Without a UI camera the test is skipped.
    if (Physics::raycast(ui->screenPointToRay(touchpos), 20.0f, mask)) {
      return;
    }
  }
  cmd_Attack_Do();
  // Automatic attacks throw and feed fever like taps, but they make no flash and are not counted
  // as touches.
  if (!blnAutoAttack) {
    if (ui != nullptr && mp_TouchFX != nullptr) {
      if (auto* fx = mp_TouchFX->getComponent<ScreenFlashEmitter>()) {
        const glm::vec3 at = ui->screenToWorldPoint(touchpos);
        fx->play(1, {at.x, at.y});
      }
    }
    GameData::getInstance()->addTouchCount();
  }
  // The higher the fever, the less each attack adds, from 35 down to 20. Outside fever nothing is
  // added here, because cmd_Attack fills the gauge instead.
  switch (mn_FeverMode) {
    case FEVERMODE::FEVER_0:
      addFeverUpgrade(35.0f);
      break;
    case FEVERMODE::FEVER_1:
      addFeverUpgrade(30.0f);
      break;
    case FEVERMODE::FEVER_2:
      addFeverUpgrade(25.0f);
      break;
    case FEVERMODE::FEVER_3:
      addFeverUpgrade(20.0f);
      break;
    case FEVERMODE::NORMAL:
      break;
  }
}

void SceneGame::cmd_Attack_Do() {
  if (isPause()) {
    return;
  }
  if (mp_WeaponPosition != nullptr) {
    Tweens::restartById(mp_WeaponPosition, "WEAPONPUNCH");
  }
  const int r = Random::range(0, 10000);
  // The draw is turned into a percentage with two decimals. With an upgrade value of 5, a draw of
  // 500 gives 5.00 and doubles, while 501 gives 5.01 and does not.
  const bool isDouble = static_cast<float>(r) / 100.0f <= PlayServices::upgradeValue(UPGRADE::DOUBLE);
  if (isDouble && mp_DoubleMessage != nullptr) {
    SceneObject* message =
        Scene::instantiate(mp_DoubleMessage, mp_DoubleMessage->position(), kNoRotation, mp_DoubleMessage->parent());
    // The message in the scene serves as the pattern and may itself be inactive, so the copy is
    // switched on explicitly.
    message->setActive(true);
  }
  cmd_Attack();
  if (isDouble) {
    // A double is two full throws, each with its own critical roll, force and damage.
    cmd_Attack();
  }
}

void SceneGame::cmd_Attack() {
  // Done before the weapon checks, so the gauge fills even when there is no model to throw.
  if (mn_FeverMode == FEVERMODE::NORMAL) {
    addFeverGauge();
  }
  if (mp_WeaponPrefab == nullptr || mp_WeaponPosition == nullptr) {
    return;
  }
  SceneObject* thrown = Scene::instantiate(mp_WeaponPrefab, glm::vec3(0.0f), kNoRotation);
  thrown->setPosition(mp_WeaponPosition->position());
  thrown->setRotation(mp_WeaponPosition->rotation());

  // The upgrade raises the base chance of 10 by a percentage of itself: a value of 50 gives 10 +
  // 50 * 10 / 100 = 15, and draws below 15 are critical.
  const float chance = 10.0f + PlayServices::upgradeValue(UPGRADE::CRITICALPERCENT) * 10.0f / 100.0f;
  const bool critical = static_cast<float>(Random::range(0, 100)) < chance;
  thrown->setLocalScale(critical ? glm::vec3(2.0f) : glm::vec3(1.0f));

  const int fx = Random::range(-50, 50);
  const int fy = Random::range(-50, 50);
  const int fz = Random::range(0, 100);
  if (auto* body = thrown->getComponent<Rigidbody>()) {
    // Must be off before the forces are added, as a kinematic body does not respond to them. The
    // random parts spread the throw: about 250 to 350 upwards and 1200 to 1300 forwards.
    body->isKinematic = false;
    body->addForce({static_cast<float>(fx), static_cast<float>(fy + 300), static_cast<float>(fz + 1200)});
    body->addTorque({0.0f, 0.0f, 300.0f});
  }

  const float m = critical ? Random::range(1.5f, 2.5f) : Random::range(0.7f, 1.3f);
  const int attack = mp_CurrentWeapon != nullptr ? mp_CurrentWeapon->msv_Attack.get() : 1;
  // Both steps cut off the fraction. An attack of 10 with m = 2.0 gives a base of 20, and a
  // CRITICALPOWER value of 50 adds 10, making 30. An attack of 1 with m = 0.9 gives 0. The bonus
  // goes to normal and critical throws alike.
  const int base = static_cast<int>(m * static_cast<float>(attack));
  const int bonus =
      static_cast<int>(static_cast<float>(base) * PlayServices::upgradeValue(UPGRADE::CRITICALPOWER) / 100.0f);
  if (auto* weapon = thrown->getComponent<Weapon>()) {
    // The damage is settled at the throw and travels with the weapon, so upgrades bought while it
    // flies do not change it.
    weapon->mn_Attack = base + bonus;
    weapon->mbln_Critical = critical;
  }
  PlayServices::playNumbered("ATTACK_", 8);
}

void SceneGame::cmd_AddAttacked(std::int64_t nAttack, const glm::vec3& position, bool blnCritical) {
  SceneObject* original = blnCritical ? mprefab_CriticalAttackedGauge : mprefab_AttackedGauge;
  if (original == nullptr) {
    return;
  }
  SceneObject* gauge = Scene::instantiate(original, glm::vec3(0.0f), kNoRotation, mUI_Effect);
  // The copy is made at the origin and moved here, since placing it also resets its depth and
  // scale under the new parent.
  placeOnUI(gauge, worldToUIPoint(position));
  if (SceneObject* text = gauge->find("text")) {
    if (auto* label = text->getComponent<Label>()) {
      label->setText(std::to_string(nAttack));
    }
  }
}

void SceneGame::placeOnUI(SceneObject* object, const glm::vec3& point) const {
  object->setPosition(point);
  // The UI camera's plane is not the UI's: keep the widget on its parent's plane.
  glm::vec3 local = object->localPosition();
  // The local position can only be flattened after the world position has been set, because that
  // call fills in z again.
  local.z = 0.0f;
  object->setLocalPosition(local);
  object->setLocalScale(glm::vec3(1.0f));
}

void SceneGame::cmd_Refresh_Weapon() {
  WeaponManager* weapons = WeaponManager::getInstance();
  if (weapons == nullptr) {
    return;
  }
  mp_CurrentWeapon = weapons->getCurrentWeapon();
  // Without a current weapon the earlier prefab and display stay as they are, and cmd_Attack
  // reckons with an attack of 1.
  if (mp_CurrentWeapon == nullptr) {
    return;
  }
  mp_WeaponPrefab = const_cast<SceneObject*>(mp_CurrentWeapon->getPrefab());
  if (mp_WeaponButton != nullptr) {
    // The old display goes before the prefab is checked, so a weapon without a model leaves the
    // place empty instead of showing the previous one.
    Scene::destroy(mp_WeaponButton);
    mp_WeaponButton = nullptr;
  }
  if (mp_WeaponPrefab == nullptr) {
    return;
  }
  mp_WeaponButton = Scene::instantiate(mp_WeaponPrefab, glm::vec3(0.0f), kNoRotation);
  // This changes the prefab itself, which is why the const had to be cast away: every copy thrown
  // from now on carries the WEAPON layer. The display copy above was made before this call.
  mp_WeaponPrefab->setLayer(Layers::nameToLayer("WEAPON"));
  if (mp_WeaponPosition != nullptr) {
    mp_WeaponPosition->setPosition(alongRayThroughUI(mp_WeaponGauge, 10.0f));
    if (mp_WeaponEffectPosition != nullptr) {
      // On the same ray as the weapon but at distance 20 instead of 10, so the effect lies behind
      // it as seen from the camera.
      mp_WeaponEffectPosition->setPosition(alongRayThroughUI(mp_WeaponGauge, 20.0f));
    }
    mp_WeaponButton->setParent(mp_WeaponPosition, false);
    mp_WeaponButton->setLocalPosition(glm::vec3(0.0f));
    mp_WeaponButton->setLocalScale(glm::vec3(1.0f));
  }
  if (auto* body = mp_WeaponButton->getComponent<Rigidbody>()) {
    // Keeps the display copy hanging in place instead of falling; cmd_Attack turns this off for
    // each thrown copy.
    body->isKinematic = true;
  }
}
