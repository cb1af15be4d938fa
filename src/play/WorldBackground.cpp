/*
 * At start, swaps the Sprite's picture for the one named after the world being played: the image
 * name "Desert" gives "UI/Background_Desert.png". An empty name changes nothing.
 */
#include "play/WorldBackground.h"

#include "catalog/WorldItem.h"
#include "core/GameData.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(WorldBackground)

void WorldBackground::start() {
  const WorldItem* world = GameData::getInstance()->worldMap().getWorkWorldItem();
  Sprite* sprite = gameObject()->getComponent<Sprite>();
  // Without a world the scene file's picture stays.
  if (world != nullptr && sprite != nullptr && !world->mstr_WorldImage.empty()) {
    sprite->picture = "UI/Background_" + world->mstr_WorldImage + ".png";
  }
}
