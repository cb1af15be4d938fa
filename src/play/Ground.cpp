/*
 * Passes whatever stays in the trigger to PlayAttack to end its throw, or destroys it when there
 * is no SceneGame.
 */
#include "play/Ground.h"

#include "play/PlayAttack.h"
#include "play/SceneGame.h"

STOVANEL_REGISTER_BEHAVIOUR(Ground)

void Ground::onTriggerStay(SceneObject* other) {
  if (SceneGame* game = SceneGame::getInstance()) {
    game->get<PlayAttack>().endThrow(other);
  } else {
    Scene::destroy(other);
  }
}
