/*
 * Hands BuffDisplay the success-up buff's title, percent and remaining time, read afresh from
 * GameData on each call, and refreshes the level-up and upgrade displays when the buff ends.
 */
#include "play/UpgradeBuff.h"

#include "core/GameData.h"
#include "core/KesLocal.h"
#include "play/PlayLevelUp.h"
#include "play/PlayUpgrades.h"
#include "play/SceneGame.h"

STOVANEL_REGISTER_BEHAVIOUR(UpgradeBuff)

std::string UpgradeBuff::title() { return KesLocal::get("강화 성공 +{0}%"); }
float UpgradeBuff::percent() { return GameData::getInstance()->buffs().getSuccessUpPercent(); }
float UpgradeBuff::remain() { return GameData::getInstance()->buffs().getSuccessUpRemainTime(); }

void UpgradeBuff::ended() {
  if (SceneGame* game = SceneGame::getInstance()) {
    game->get<PlayLevelUp>().levelUpRefresh();
    game->get<PlayUpgrades>().upgradeUIRefresh();
  }
}
