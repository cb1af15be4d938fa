/*
 * Picks the badge picture once, at start, from the store that currentStorePage reports, and
 * switches the whole object off when there is no Sprite to draw on or no store to name.
 */
#include "ui/StoreBadge.h"

#include "platform/Widgets.h"
#include "ui/StorePage.h"

STOVANEL_REGISTER_BEHAVIOUR(StoreBadge)

void StoreBadge::fields(FieldVisitor& v) {
  v.field("googlePlayPicture", googlePlayPicture);
  v.field("appStorePicture", appStorePicture);
  v.field("oneStorePicture", oneStorePicture);
}

void StoreBadge::start() {
  Sprite* sprite = gameObject()->getComponent<Sprite>();
  const StorePage store = currentStorePage();
  if (sprite == nullptr || store == StorePage::None) {
    gameObject()->setActive(false);
    return;
  }
  switch (store) {
    case StorePage::OneStore: sprite->picture = oneStorePicture; break;
    case StorePage::AppStore: sprite->picture = appStorePicture; break;
    // Only GooglePlay gets here, since None has already returned above.
    default: sprite->picture = googlePlayPicture; break;
  }
}
