/*
 * Registers the WorldInfo marker with the platform as a behaviour.
 */
#include "catalog/WorldInfo.h"

STOVANEL_REGISTER_BEHAVIOUR(WorldInfo)
