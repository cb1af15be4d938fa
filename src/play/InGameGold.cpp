/*
 * Tweens a coin to its target and, on arrival, adds its amount to both the gold and the gold total
 * before refreshing the display and destroying the coin. The amount is read only on arrival, so
 * setGold must run before then.
 */
#include "play/InGameGold.h"

#include "core/GameData.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "play/PlayServices.h"
#include "play/PlayGold.h"
#include "play/SceneGame.h"

STOVANEL_REGISTER_BEHAVIOUR(InGameGold)

void InGameGold::fields(FieldVisitor& v) { v.ref("mp_Target", mp_Target); }

void InGameGold::setGold(std::int64_t amount) { msv_Gold.set(amount); }

void InGameGold::move() {
  const float duration = Random::range(0.8f, 1.2f);
  // Without a target the coin tweens on the spot, so its gold is still credited after the same
  // delay.
  const glm::vec3 to = mp_Target != nullptr ? mp_Target->position() : gameObject()->position();
  // The tween dies with the coin, so a coin gone with its scene credits nothing.
  Tweens::move(gameObject(), to, duration).setEase(Ease::InBack).onComplete([this] { complete(); });
}

void InGameGold::complete() {
  GameData* data = GameData::getInstance();
  data->addGold(msv_Gold.get());
  data->addGoldTotal(msv_Gold.get());
  if (SceneGame* game = SceneGame::getInstance()) {
    game->get<PlayGold>().refreshGold();
  }
  Scene::destroy(gameObject());
  PlayServices::playEffect("GOLD_0");
}
