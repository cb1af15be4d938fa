#include "play/Block.h"

#include <glm/common.hpp>

#include "core/GameData.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "play/PlayServices.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"

STOVANEL_REGISTER_BEHAVIOUR(Block)

glm::vec4 Block::mc_DamageColor{1.0f, 1.0f, 1.0f, 1.0f};

void Block::fields(FieldVisitor& v) {
  v.field("mn_HP", mn_HP);
  v.field("mf_EffectTimeMax", mf_EffectTimeMax);
  v.field("mn_Gold", mn_Gold);
}

void Block::start() {
  SceneObject* look = gameObject()->childCount() > 0 ? gameObject()->child(0) : nullptr;
  MeshRenderer* renderer = look != nullptr ? look->getComponent<MeshRenderer>() : nullptr;
  if (renderer != nullptr) {
    mp_Material = &renderer->material();
    mc_DefaultColor = mp_Material->getColor("_EmissionColor");
  }
}

void Block::update() {
  // Between flashes a block has nothing to do each frame: the frame passes it by.
  if (mf_AttackedEffectTime <= 0.0f) {
    setUpdating(false);
    return;
  }
  mf_AttackedEffectTime -= Time::deltaTime();
  if (mf_AttackedEffectTime < 0.0f) {
    mf_AttackedEffectTime = 0.0f;
    if (mp_Material != nullptr) {
      mp_Material->setColor("_EmissionColor", mc_DefaultColor);
    }
    setUpdating(false);
    return;
  }
  if (mp_Material != nullptr) {
    // White at the hit, back to the block's own glow as the flash runs out.
    const float t = mf_EffectTimeMax > 0.0f ? mf_AttackedEffectTime / mf_EffectTimeMax : 0.0f;
    mp_Material->setColor("_EmissionColor", glm::mix(mc_DefaultColor, mc_DamageColor, t));
  }
}

void Block::onTriggerEnter(SceneObject* other) {
  Weapon* weapon = other->getComponent<Weapon>();
  SceneGame* game = SceneGame::getInstance();
  if (weapon == nullptr || game == nullptr || game->isPause()) {
    return;
  }
  Scene::destroy(other);
  mn_HP -= weapon->mn_Attack;

  if (game->mprefab_Effect_Attack != nullptr) {
    glm::vec3 at = other->position();
    if (const auto* collider = other->getComponent<Collider>(); collider != nullptr && game->mp_MainCamera != nullptr) {
      at = collider->bounds().closestPoint(game->mp_MainCamera->position());
    }
    SceneObject* effect = Scene::instantiate(game->mprefab_Effect_Attack, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    effect->setLocalScale(glm::vec3(0.8f));
  }

  const glm::vec3 position = gameObject()->position();
  if (mn_HP <= 0) {
    const std::int64_t g = mn_Gold;
    const auto bonus = static_cast<std::int64_t>(
        static_cast<double>(static_cast<float>(g) * PlayServices::upgradeValue(UPGRADE::GOLDUP)) * 0.01);
    game->cmd_AddGold(game->calcGoldBuff(g + bonus), position);
    game->cmd_BlockDestroy();
    cmd_Destroy();
    GameData::getInstance()->addBlockBreak();
  } else {
    PlayServices::playNumbered("BLOCK_IMPACT_", 8);
    mf_AttackedEffectTime = mf_EffectTimeMax;
    setUpdating(true);
  }
  game->cmd_AddAttacked(weapon->mn_Attack, position, weapon->mbln_Critical);
}

void Block::cmd_Effect() {
  SceneGame* game = SceneGame::getInstance();
  if (!GameData::getInstance()->mbln_HighQuality || game == nullptr || game->mprefab_Effect_Break == nullptr) {
    return;
  }
  SceneObject* effect =
      Scene::instantiate(game->mprefab_Effect_Break, gameObject()->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  effect->setLocalScale(glm::vec3(0.14f));
}

void Block::cmd_Destroy() {
  PlayServices::playNumbered("BOMB_", 5);
  cmd_Effect();
  Scene::destroy(gameObject());
}
