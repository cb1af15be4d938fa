/*
 * Chooses a Sprite's picture once, at start, by looking up the game's language in two parallel
 * lists.
 */
#include "ui/LocalizedPicture.h"

#include <algorithm>

#include "core/KesLocal.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(LocalizedPicture)

void LocalizedPicture::fields(FieldVisitor& v) {
  v.field("languages", languages);
  v.field("pictures", pictures);
}

void LocalizedPicture::start() {
  Sprite* sprite = gameObject()->getComponent<Sprite>();
  if (sprite == nullptr) {
    return;
  }
  const std::string language = KesLocal::getLanguage();
  // The shorter list sets the limit: with 3 languages and 2 pictures, the third language keeps the
  // scene's picture.
  const std::size_t count = std::min(languages.size(), pictures.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (languages[i] == language) {
      sprite->picture = pictures[i];
      return;
    }
  }
}
