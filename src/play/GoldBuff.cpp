/*
 * Supplies BuffDisplay with the gold-up buff's title pattern, percent and remaining time, read
 * from GameData at each call.
 */
#include "play/GoldBuff.h"

#include "core/GameData.h"
#include "core/KesLocal.h"

STOVANEL_REGISTER_BEHAVIOUR(GoldBuff)

std::string GoldBuff::title() { return KesLocal::get("골드증가 +{0}%"); }
float GoldBuff::percent() { return GameData::getInstance()->buffs().getGoldUpPercent(); }
float GoldBuff::remain() { return GameData::getInstance()->buffs().getGoldUpRemainTime(); }
