/*
 * Destroys whichever object a stay callback reports, whatever its kind.
 */
#include "play/Ground.h"

STOVANEL_REGISTER_BEHAVIOUR(Ground)

void Ground::onTriggerStay(SceneObject* other) { Scene::destroy(other); }
