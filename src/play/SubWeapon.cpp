/*
 * Charges a gauge over time and, each time it fills, spins and shakes a hanging model and throws a
 * physical copy of it. refreshWeapon builds the model from the holder's name and level, and start
 * calls it first; update then does the timing and calls DoAttack. The model is a separate scene
 * object, so enabling and disabling the holder is passed on to it. Code checks model(), which
 * reads the handle, before it uses the raw mp_AttackObject pointer.
 */
#include "play/SubWeapon.h"

#include <charconv>

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/PlayServices.h"
#include "play/PlaySubWeapons.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"

STOVANEL_REGISTER_BEHAVIOUR(SubWeapon)

namespace {
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// The number after the first "_" of the holder's name; -1 without one.
int indexFromName(const std::string& name) {
  const auto underscore = name.find('_');
  if (underscore == std::string::npos) {
    return -1;
  }
  const std::string rest = name.substr(underscore + 1);
  int value = -1;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // A name ending in "_1" gives 1. Text that is no number or does not fit an int gives -1, and
  // digits followed by other text still count.
  return error == std::errc() ? value : -1;
}
}  // namespace

void SubWeapon::fields(FieldVisitor& v) {
  v.ref("mp_Gauge", mp_Gauge);
  v.field("mf_TimeMax", mf_TimeMax);
  v.field("mn_AttackPower", mn_AttackPower);
  v.field("mn_Level", mn_Level);
}

void SubWeapon::start() { refreshWeapon(); }

void SubWeapon::onEnable() {
  if (SceneObject* m = model()) {
    m->setActive(true);
  }
}

void SubWeapon::onDisable() {
  if (SceneObject* m = model(); m != nullptr && !m->isDestroyed()) {
    m->setActive(false);
  }
}

void SubWeapon::onDestroy() { mp_AttackObject = nullptr; }

void SubWeapon::refreshWeapon() {
  if (SceneObject* m = model()) {
    Scene::destroy(m);
  }
  // Pointer and handle are cleared together, so the early returns below leave no model and update
  // then only charges the gauge.
  mp_AttackObject = nullptr;
  mp_AttackHandle = ObjectHandle();
  mn_Index = indexFromName(gameObject()->name());
  mf_TimeCurrent = 0.0f;
  std::string name;
  if (mn_Index == 0) {
    // Level 1 loads "SUBWeapon_0": the resource names count from 0, the levels from 1.
    name = "SUBWeapon_" + std::to_string(mn_Level - 1);
  } else if (mn_Index == 1) {
    name = "SUBWeapon2_" + std::to_string(mn_Level - 1);
  } else {
    return;
  }
  const SceneObject* prefab = Resources::load("Weapons/" + name);
  const SceneGame* game = SceneGame::getInstance();
  if (prefab == nullptr || game == nullptr) {
    return;
  }
  mp_AttackObject = Scene::instantiate(prefab, glm::vec3(0.0f), kNoRotation);
  mp_AttackHandle = mp_AttackObject->handle();
  mp_AttackObject->setLayer(Layers::nameToLayer("WEAPON"));
  if (auto* body = mp_AttackObject->getComponent<Rigidbody>()) {
    // Kinematic, so that physics does not move the model while it hangs.
    body->isKinematic = true;
  }
  mvec_Position = game->get<PlaySubWeapons>().placeFor(gameObject());
  mp_AttackObject->setPosition(mvec_Position);
  mp_AttackObject->setLocalScale(glm::vec3(0.6f));
  mq_RestRotation = mp_AttackObject->localRotation();
  // The holder may be off when this runs, and onEnable shows the model later.
  mp_AttackObject->setActive(gameObject()->activeInHierarchy());
}

void SubWeapon::update() {
  const SceneGame* game = SceneGame::getInstance();
  if (game == nullptr || game->get<PlaySubWeapons>().holds()) {
    return;
  }
  const auto& play = game->get<PlaySubWeapons>();
  mf_TimeCurrent += Time::deltaTime() * play.chargeRate();
  // The overshoot is dropped, so one frame throws at most once however long it lasted.
  if (mf_TimeCurrent > mf_TimeMax) {
    mf_TimeCurrent = 0.0f;
    if (model() != nullptr) {
      // Old tweens end and the resting pose returns before new ones start; otherwise a shake cut
      // short would leave the model displaced.
      Tweens::kill(mp_AttackObject);
      mp_AttackObject->setPosition(mvec_Position);
      mp_AttackObject->setLocalRotation(mq_RestRotation);
      Tweens::shakePosition(mp_AttackObject, 0.3f, 0.02f, 5, 90.0f, false, true);
      Tweens::localRotateBy(mp_AttackObject, {0.0f, 360.0f, 0.0f}, play.spinSeconds())
          .setEase(Ease::OutQuad);
      DoAttack();
    }
  }
  if (mp_Gauge != nullptr) {
    if (auto* gauge = mp_Gauge->getComponent<Sprite>()) {
      // A maximum of 0 draws an empty gauge instead of dividing by zero.
      gauge->setFillAmount(mf_TimeMax > 0.0f ? mf_TimeCurrent / mf_TimeMax : 0.0f);
    }
  }
}

void SubWeapon::DoAttack() {
  if (model() == nullptr) {
    return;
  }
  SceneObject* copy = Scene::instantiate(mp_AttackObject, glm::vec3(0.0f), kNoRotation);
  copy->setPosition(mp_AttackObject->position());
  copy->setRotation(mp_AttackObject->rotation());
  // About one throw in ten is double size.
  copy->setLocalScale(Random::range(0, 100) < 10 ? glm::vec3(2.0f) : glm::vec3(1.0f));
  if (auto* body = copy->getComponent<Rigidbody>()) {
    // The copy comes from the kinematic model, so it must be released before the forces can move
    // it.
    body->isKinematic = false;
    const int fx = Random::range(-50, 50);
    const int fy = Random::range(-50, 50);
    // The y force lies around 400, give or take 50, and z is fixed at 900.
    body->addForce({static_cast<float>(fx), static_cast<float>(fy + 400), 900.0f});
    body->addTorque({0.0f, 0.0f, 300.0f});
  }
  if (auto* weapon = copy->getComponent<Weapon>()) {
    weapon->mn_Attack = mn_AttackPower;
  }
  PlayServices::playNumbered("ATTACK_", 8);
}
