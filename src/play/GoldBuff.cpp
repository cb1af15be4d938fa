/*
 * Supplies the shared buff display with the gold buff's title, and its percent and remaining time
 * from GameData.
 */
#include "play/GoldBuff.h"

#include "core/GameData.h"
#include "core/KesLocal.h"

STOVANEL_REGISTER_BEHAVIOUR(GoldBuff)

std::string GoldBuff::title() { return KesLocal::get("골드증가 +{0}%"); }
const SVFloat& GoldBuff::percent() { return GameData::getInstance()->msv_GoldUpPercent; }
const SVFloat& GoldBuff::remain() { return GameData::getInstance()->msv_GoldUpRemainTime; }
