/*
 * Takes a shell block from its first hit to its break. A Weapon's trigger costs the block life. A
 * survivor starts a flash, which update() fades from mc_DamageColor back to the glow start() read
 * from the material. A block with no life left pays its gold, reports to the shell and destroys
 * its object. After a flash the block stops updating until the next hit it survives.
 */
#include "play/Block.h"

#include <glm/common.hpp>

#include "core/GameData.h"
#include "platform/Mesh.h"
#include "platform/Time.h"
#include "play/PlayServices.h"
#include "play/PlayAttack.h"
#include "play/PlayGold.h"
#include "play/PlayShell.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"
#include "play/Weapon.h"

STOVANEL_REGISTER_BEHAVIOUR(Block)

glm::vec4 Block::mc_DamageColor{1.0f, 1.0f, 1.0f, 1.0f};

namespace {
constexpr int kImpactSounds = 8;
constexpr int kBombSounds = 5;
}  // namespace

void Block::fields(FieldVisitor& v) {
  v.field("mn_HP", mn_HP);
  v.field("mf_EffectTimeMax", mf_EffectTimeMax);
  v.field("mn_Gold", mn_Gold);
}

void Block::start() {
  // Only the first child is searched for a renderer. Without one mp_Material stays null, and the
  // block still takes damage and breaks, just with no flash.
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
  // An overshoot ends here, before the mix below could get a negative t and run past the default
  // colour.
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
    // With mf_EffectTimeMax at 0.8 and 0.2 seconds left, t is 0.25: a quarter damage colour, three
    // quarters the block's own.
    mp_Material->setColor("_EmissionColor", glm::mix(mc_DefaultColor, mc_DamageColor, t));
  }
}

void Block::onTriggerEnter(SceneObject* other) {
  Weapon* weapon = other->getComponent<Weapon>();
  SceneGame* game = SceneGame::getInstance();
  if (weapon == nullptr || game == nullptr || game->get<PlayState>().isPause()) {
    return;
  }
  PlayAttack& attack = game->get<PlayAttack>();
  // The effect is placed on the throw before it ends.
  attack.playHitEffect(other);
  attack.endThrow(other);
  mn_HP -= weapon->mn_Attack;

  // Read before destroy(), because the damage number at the end needs the position after a break
  // too.
  const glm::vec3 position = gameObject()->position();
  if (mn_HP <= 0) {
    game->get<PlayGold>().payBlock(mn_Gold, position);
    game->get<PlayShell>().blockDestroy();
    destroy();
    GameData::getInstance()->addBlockBreak();
  } else {
    PlayServices::playNumbered("BLOCK_IMPACT_", kImpactSounds);
    mf_AttackedEffectTime = mf_EffectTimeMax;
    // update() switched itself off after the last flash, so without this call the time set above
    // would not count down.
    setUpdating(true);
  }
  attack.addAttacked(weapon->mn_Attack, position, weapon->mbln_Critical);
}

void Block::effect() {
  if (SceneGame* game = SceneGame::getInstance()) {
    game->get<PlayAttack>().playBreakEffect(gameObject()->position());
  }
}

void Block::destroy() {
  PlayServices::playNumbered("BOMB_", kBombSounds);
  effect();
  Scene::destroy(gameObject());
}
