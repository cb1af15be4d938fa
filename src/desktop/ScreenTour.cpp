/*
 * Holds the tour as a list of stops and brings the running engine to any one of them. A stop names
 * its scene and world, says whether the game is far along, and carries two hooks: prepare adjusts
 * the game data before the scene settles, and open brings the screen up and reports whether it
 * came. visit() loads the scene, restores a common starting game, applies those changes and steps
 * the engine between them. The hooks reach the managers through their singletons, so they can run
 * only once the scene has started. The panel lists at the end read the registries of whichever
 * scene is loaded.
 */
#include "desktop/ScreenTour.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesText.h"
#include "desktop/HouseAdvertPlayer.h"
#include "desktop/StartUp.h"
#include "engine/Engine.h"
#include "platform/Scene.h"
#include "play/GoldBonus.h"
#include "play/PlayCompletion.h"
#include "play/PlayFever.h"
#include "play/PlayGoldUp.h"
#include "play/PlayLevelUp.h"
#include "play/PlayPause.h"
#include "play/PlayState.h"
#include "play/PlayTimeAttack.h"
#include "play/PlayUpgrades.h"
#include "play/SceneGame.h"
#include "scenes/SceneStage.h"
#include "scenes/SceneWorld.h"
#include "services/GameListManager.h"
#include "ui/PopupManager.h"
#include "ui/UI_PopupQuit.h"
#include "ui/UIManager.h"

namespace {
using Stop = ScreenTour::Stop;

// Long enough for a scene's opening moves (the play object's drop-in) to settle.
constexpr int kSettleFrames = 150;
// Two thirds of a second at the tour's step, given to a screen after it opens.
constexpr int kShowFrames = 40;
// 9,999 hours and 59 minutes: more than any player's, and the widest time the figures show.
constexpr float kLongestPlaySeconds = (9999.0f * 60.0f + 59.0f) * 60.0f + 30.0f;

// Steps a fixed sixtieth of a second, so the tour's timing does not depend on the machine's speed:
// 150 frames are 2.5 seconds of game time.
void frames(Engine& engine, int count) {
  for (int i = 0; i < count; ++i) {
    engine.step(1.0f / 60.0f);
  }
}

// Steps until `done` holds, for at most `most` frames; whether it came to hold.
bool until(Engine& engine, int most, const std::function<bool()>& done) {
  // The condition is tested before each step, so one that already holds costs no frames, and once
  // more after the loop, so one met by the last step still counts.
  for (int i = 0; i < most && !done(); ++i) {
    engine.step(1.0f / 60.0f);
  }
  return done();
}

// Callers use the result unchecked, so only stops in SceneGame may call this.
SceneGame* game() { return SceneGame::getInstance(); }

// Neither lookup is checked: this is for stops in SceneStage alone.
SceneStage* stage() { return Scene::find("StageController")->getComponent<SceneStage>(); }

bool showPanel(const char* name) {
  UIManager* ui = UIManager::getInstance();
  // A panel the scene has not registered makes the stop fail here instead of being asked for.
  if (ui == nullptr || ui->getUI(name) == nullptr) {
    return false;
  }
  ui->showUI(name);
  return true;
}

// Makes the same check as showPanel() but goes through activeUI(); the loading and sign-in stops
// use it.
bool switchOn(const char* name) {
  UIManager* ui = UIManager::getInstance();
  if (ui == nullptr || ui->getUI(name) == nullptr) {
    return false;
  }
  ui->activeUI(name);
  return true;
}

// The quit question, with one of the invitations it can carry.
bool quit(QUITMODE mode) {
  if (!showPanel("UI_PopupQUIT")) {
    return false;
  }
  UI_PopupQuit* question = UIManager::getInstance()->getUI("UI_PopupQUIT")->getComponent<UI_PopupQuit>();
  if (question != nullptr) {
    // The mode is set after the panel is shown, on the component the shown panel carries.
    question->set(mode);
  }
  return question != nullptr;
}

// Takes away the notice a scene opened with (the translation's, on the English title).
void closeNotice() {
  PopupManager* popups = PopupManager::getInstance();
  if (popups != nullptr && popups->isShow()) {
    popups->cmd_Close();
  }
}

// The game's longest message of each popup kind (the presenter translates them), in
// place of any notice the scene opened with.
bool popup(POPUPTYPE type) {
  PopupManager* popups = PopupManager::getInstance();
  if (popups == nullptr) {
    return false;
  }
  // Any earlier notice goes first, so that the new message does not compete with it.
  closeNotice();
  switch (type) {
    case POPUPTYPE::OK:
      popups->show(type, "완료",
                   "현재 월드의 모든 아이템을 획득 했습니다.\n\n게임을 종료하고 다른 월드를 선택해서 플레이 해 "
                                 "주세요.\n\n(월드를 다시 선택하면 골드를 지속적으로 획득 할 수 있습니다.)",
                   nullptr, "", "");
      break;
    case POPUPTYPE::YESNO:
      popups->show(type, "월드 오픈",
                   "게임 내에서 골드 증가를 더 사용해 보세요.\n\n횟수가 채워지면 오픈 할 수 있습니다.",
                   nullptr, "", "");
      break;
    case POPUPTYPE::ARTEFACT_OK:
      popups->show(type, "월드 오픈", "추천 게임을 설치해 주세요.\n\n횟수가 채워지면 오픈 할 수 있습니다.",
                   nullptr, "", "");
      break;
  }
  // Says that the message was asked for; it does not check that the popup is up.
  return true;
}

// A game near the top: gold near its limit, the weapon and every upgrade a level below
// their last (the dearest prices on their buttons), every world open and complete.
void farAlong() {
  GameData* data = GameData::getInstance();
  // One below the largest 64-bit value, so a single further gold still fits without overflow.
  data->setGold(std::numeric_limits<std::int64_t>::max() - 1);
  if (WeaponManager* weapons = WeaponManager::getInstance()) {
    // Levels count from zero, so size - 2 is the last but one: ten weapons give level 8 of 0 to 9.
    // The max keeps a table of one or none at level 0.
    weapons->msv_WeaponLevel.set(std::max(0, static_cast<int>(weapons->mlst_Weapons.size()) - 2));
  }
  if (UpgradeManager* upgrades = UpgradeManager::getInstance()) {
    for (UpgradeGroup& group : upgrades->mlst_Upgrades) {
      group.setLevel(std::max(0, static_cast<int>(group.mlst_Items.size()) - 2));
    }
  }
  if (WorldManager* worlds = WorldManager::getInstance()) {
    int collected = 0;
    for (int i = 0; i < worlds->getCount(); ++i) {
      WorldItem* world = worlds->getItem(i);
      world->mbln_Open = true;
      // The list is rebuilt from empty as 0 to mn_GoodsMax - 1, so no object appears twice
      // whatever the game held before.
      world->mlst_Completes.clear();
      for (int object = 0; object < world->mn_GoodsMax; ++object) {
        world->mlst_Completes.push_back(object);
      }
      collected += world->mn_GoodsMax;
    }
    // The total is kept equal to the sum of the lists filled above, so the count and the worlds
    // agree.
    data->setObjectCount(collected);
  }
}

// Every object of the world collected but the last `left`.
void collectAllBut(int world, int left) {
  WorldItem* item = WorldManager::getInstance()->getItem(world);
  item->mlst_Completes.clear();
  // With 20 objects and one left over, 0 to 18 are collected and 19 remains. When left reaches the
  // world's total, the list stays empty.
  for (int object = 0; object < item->mn_GoodsMax - left; ++object) {
    item->mlst_Completes.push_back(object);
  }
}

// The open hook of stops where the scene itself is the picture; it has nothing to bring up and so
// cannot fail.
bool nothing(Engine&) { return true; }

// A game of the maker's not yet installed, for the quit popup to recommend.
void listAGame() {
  GameListManager* games = GameListManager::getInstance();
  // A list that already has an entry is left alone, so repeated stops do not add the game again.
  if (games == nullptr || games->countTocList() > 0) {
    return;
  }
  auto game = std::make_shared<GameListItem>();
  game->mstr_Name = "Fernwick Knife Legends";
  game->mstr_PackageName = "m.fernwick.knifelegends";
  games->addTocList(game);
}

// The world map's second view, with every card at a smaller scale.
void zoomOut() { GameData::getInstance()->worldMap().setZoom(true); }

// The panels of the scene's registry and its popup presenter's popups.
std::vector<const SceneObject*> registered() {
  // Registry panels come first, then the three popups, which the presenter holds outside the
  // registry; a popup the scene lacks is left out.
  std::vector<const SceneObject*> panels;
  if (const UIManager* ui = UIManager::getInstance()) {
    panels.insert(panels.end(), ui->mPrefab_UIs.begin(), ui->mPrefab_UIs.end());
  }
  if (const PopupManager* popups = PopupManager::getInstance()) {
    for (const SceneObject* popup : {popups->mp_PopupOK, popups->mp_PopupYESNO, popups->mp_PopupArtefactOK}) {
      if (popup != nullptr) {
        panels.push_back(popup);
      }
    }
  }
  return panels;
}

// The stops every scene has: its registered popups and the panels they all share.
void sharedStops(std::vector<Stop>& tour, const std::string& prefix, const std::string& scene, int world) {
  // The prefix keeps the names apart from scene to scene: "title-message", "map-message".
  tour.push_back({prefix + "-message", scene, world, false, nullptr, [](Engine&) { return popup(POPUPTYPE::OK); }});
  tour.push_back({prefix + "-question", scene, world, false, nullptr, [](Engine&) { return popup(POPUPTYPE::YESNO); }});
  tour.push_back({prefix + "-reward", scene, world, false, nullptr, [](Engine&) { return popup(POPUPTYPE::ARTEFACT_OK); }});
  tour.push_back({prefix + "-loading", scene, world, false, nullptr, [](Engine&) {
                    // A notice still open would share the picture with the loading panel.
                    closeNotice();
                    return switchOn("UI_Loading");
                  }});
}
}  // namespace

// Each entry reads name, scene, world, far along, prepare, open. The order of the stops carries no
// game state, since visit() restores the same starting game before each one; a new stop must
// therefore set up all it needs in its own hooks.
std::vector<Stop> ScreenTour::stops() {
  std::vector<Stop> tour;
  tour.push_back({"title", "SceneLobby", 0, false, nullptr, nothing});
  tour.push_back({"title-quit", "SceneLobby", 0, false, nullptr, [](Engine&) { return quit(QUITMODE::NOTHING); }});
  tour.push_back({"title-quit-rating", "SceneLobby", 0, true, nullptr, [](Engine&) { return quit(QUITMODE::EVALUATION); }});
  sharedStops(tour, "title", "SceneLobby", 0);

  tour.push_back({"map-empty", "SceneWorld", 0, false, nullptr, nothing});
  tour.push_back({"map-full", "SceneWorld", 0, true, nullptr, nothing});
  // Zooming is a prepare hook, so the data is changed before the settling frames and the map has
  // those to take it up.
  tour.push_back({"map-zoomed-out", "SceneWorld", 0, false, zoomOut, nothing});
  tour.push_back({"map-full-zoomed-out", "SceneWorld", 0, true, zoomOut, nothing});
  tour.push_back({"map-world-open", "SceneWorld", 0, false, nullptr, [](Engine&) {
                    SceneWorld* map = SceneWorld::getInstance();
                    WorldManager* worlds = WorldManager::getInstance();
                    // Selects the first world still closed. With no map, or no closed world,
                    // nothing is selected, and the check after the loop decides the stop.
                    for (int i = 0; map != nullptr && i < worlds->getCount(); ++i) {
                      if (!worlds->getItem(i)->mbln_Open) {
                        map->selectWorld(i);
                        break;
                      }
                    }
                    return UIManager::getInstance()->isShow("UI_WorldOpen");
                  }});
  tour.push_back({"map-coupon", "SceneWorld", 0, false, nullptr, [](Engine&) { return showPanel("UI_Coupon"); }});
  tour.push_back({"map-ranking", "SceneWorld", 0, true, nullptr, [](Engine&) { return showPanel("UI_Ranking"); }});
  // The game is listed in prepare so that the panel has something to recommend when it is shown.
  tour.push_back({"map-recommend", "SceneWorld", 0, false, listAGame, [](Engine&) { return showPanel("UI_Recommend"); }});
  tour.push_back({"map-sign-in", "SceneWorld", 0, false, nullptr, [](Engine&) { return switchOn("UI_Loading_GoogleLogin"); }});
  tour.push_back({"map-quit", "SceneWorld", 0, false, listAGame, [](Engine&) { return quit(QUITMODE::RECOMMENDGAME); }});
  sharedStops(tour, "map", "SceneWorld", 0);

  tour.push_back({"stage-first", "SceneStage", 0, false, nullptr, nothing});
  tour.push_back({"stage-first-object", "SceneStage", 0, false,
                  [] { WorldManager::getInstance()->getItem(0)->mlst_Completes = {0}; }, nothing});
  tour.push_back({"stage-complete", "SceneStage", 0, true, nullptr, nothing});
  tour.push_back({"stage-complete-start", "SceneStage", 0, true, nullptr, [](Engine&) {
                    invokeMethod(stage()->gameObject(), "cmd_Start");  // as its button does
                    // Starting a completed world is expected to answer with a popup; without one
                    // the stop fails.
                    return PopupManager::getInstance()->isShow();
                  }});
  tour.push_back({"stage-complete-invitation", "SceneStage", 0, true, nullptr, [](Engine&) {
                    stage()->setComplete();
                    return PopupManager::getInstance()->isShow();
                  }});
  tour.push_back({"stage-quit", "SceneStage", 0, false, nullptr, [](Engine&) { return quit(QUITMODE::EVALUATION); }});
  sharedStops(tour, "stage", "SceneStage", 0);

  tour.push_back({"play", "SceneGame", 0, false, nullptr, nothing});
  tour.push_back({"play-far-along", "SceneGame", 3, true, nullptr, nothing});
  tour.push_back({"play-fever", "SceneGame", 0, false, nullptr, [](Engine&) {
                    game()->get<PlayFever>().feverMode(FEVERMODE::FEVER_0);
                    return true;
                  }});
  tour.push_back({"play-gold-up", "SceneGame", 0, false, nullptr, [](Engine&) {
                    GameData* data = GameData::getInstance();
                    data->buffs().setGoldUp(300.0f, 3599.0f);
                    data->buffs().setSuccessUp(100.0f, 3599.0f);
                    // Called after both buffs are set, so that it finds their values in place.
                    game()->get<PlayGoldUp>().goldUpModeSet();
                    return true;
                  }});
  tour.push_back({"play-gold-up-offer", "SceneGame", 0, false, nullptr, [](Engine&) {
                    game()->get<PlayGoldUp>().cmd_PowerUp_Show();
                    return PopupManager::getInstance()->isShow();
                  }});
  tour.push_back({"play-time-attack", "SceneGame", 1, false, nullptr, [](Engine& engine) {
                    game()->get<PlayTimeAttack>().startSeries();
                    // The series gets 2.5 seconds to get going before the state is checked, and
                    // visit() adds its own frames after that.
                    frames(engine, kSettleFrames);
                    return game()->get<PlayState>().isTimeAttack();
                  }});
  tour.push_back({"play-bonus-gold", "SceneGame", 0, true, nullptr, [](Engine&) {
                    SceneObject* offer = Scene::find("UI Root/UI_GoldBonus");
                    GoldBonus* bonus = offer != nullptr ? offer->getComponent<GoldBonus>() : nullptr;
                    if (bonus == nullptr) {
                      return false;
                    }
                    // The offer is set before the panel slides in, so the figures are there from
                    // its first frame. The amount is the 64-bit limit divided by 1000,
                    // 9,223,372,036,854,775, to try the label with a very long number.
                    bonus->setOffer(std::numeric_limits<std::int64_t>::max() / 1000, 10);
                    bonus->slideIn();
                    return true;
                  }});
  tour.push_back({"play-new-object", "SceneGame", 0, false, nullptr, [](Engine& engine) {
                    game()->get<PlayCompletion>().cmd_Clear();
                    // The panel comes up some time after the clear, so this waits for it, giving
                    // up after 600 frames, ten seconds of game time.
                    return until(engine, 600, [] { return UIManager::getInstance()->isShow("UI_NewGoods"); });
                  }});
  // The world given to collectAllBut() must match the stop's own, here 1. With one object left,
  // the clear finishes the world, and the popup has up to 900 frames, fifteen seconds, to appear.
  tour.push_back({"play-world-complete", "SceneGame", 1, false, [] { collectAllBut(1, 1); }, [](Engine& engine) {
                    game()->get<PlayCompletion>().cmd_Clear();
                    return until(engine, 900, [] { return PopupManager::getInstance()->isShow(); });
                  }});
  tour.push_back({"play-level-up", "SceneGame", 0, true, nullptr, [](Engine&) {
                    // The far-along game leaves the weapon one level short of its last, so there
                    // is still a level to go up to.
                    game()->get<PlayLevelUp>().cmd_LevelUp();
                    return UIManager::getInstance()->isShow("UI_LevelUp");
                  }});
  tour.push_back({"play-upgrades", "SceneGame", 0, true, nullptr, [](Engine&) {
                    game()->get<PlayUpgrades>().cmd_Upgrade_Show();
                    return UIManager::getInstance()->isShow("UI_Upgrade");
                  }});
  tour.push_back({"play-upgrade-result", "SceneGame", 0, true, nullptr, [](Engine& engine) {
                    game()->get<PlayUpgrades>().cmd_Upgrade_Show();
                    // Gives the upgrade panel two frames to come up before its first button is
                    // pressed.
                    frames(engine, 2);
                    game()->get<PlayUpgrades>().upgradeButton(0);
                    // Past the moment of suspense, to the result with its close button.
                    return until(engine, 600, [] {
                      const SceneObject* close = Scene::find("UI Root/UI_LevelUpUpgrade/btnClose");
                      return close != nullptr && close->activeInHierarchy();
                    });
                  }});
  tour.push_back({"play-pause", "SceneGame", 0, false, nullptr, [](Engine&) {
                    game()->get<PlayPause>().cmd_Pause_Show();
                    return UIManager::getInstance()->isShow("UI_Pause");
                  }});
  // What a backup of a game near the top holds, asked before it replaces the game in play.
  tour.push_back({"play-restore-question", "SceneGame", 0, true, [] { GameData::getInstance()->setPlayTime(kLongestPlaySeconds); },
                  [](Engine& engine) {
                    // The backup offered is the present game itself, with the play time that
                    // prepare gave it. That time is about 35,999,970 seconds, where neighbouring
                    // floats lie 4 apart; its 30 odd seconds keep the rounded value inside minute
                    // 59.
                    PlayPause& pause = game()->get<PlayPause>();
                    pause.cmd_Pause_Show();
                    frames(engine, 2);
                    // As the backup's answer arrives from the server.
                    invokeMethod(pause.gameObject(), "pauseUserRestoreSuccess",
                                 KesText::Base64Encode(GameData::getInstance()->save_string()));
                    return PopupManager::getInstance()->isShow();
                  }});
  tour.push_back({"play-ranking", "SceneGame", 0, true, nullptr, [](Engine&) { return showPanel("UI_Ranking"); }});
  tour.push_back({"play-house-advert", "SceneGame", 0, false, nullptr, [](Engine& engine) {
                    // Makes a player directly, without HouseAdvertService and without marking the
                    // object to outlive the scene.
                    SceneObject* adverts = Scene::create("House Adverts");
                    HouseAdvertPlayer* player = adverts->addComponent<HouseAdvertPlayer>();
                    player->loadInterstitial();
                    // Comes to 1.5 * 60 + 10 = 100 frames, ten beyond the load delay. Shown any
                    // sooner, the advert would not be ready and showInterstitial() would do
                    // nothing.
                    frames(engine, static_cast<int>(HouseAdvertPlayer::kLoadSeconds * 60.0f) + 10);
                    player->showInterstitial();
                    // The panel is built as a child of this object, so a child means the advert is
                    // up. The 40 frames that follow are less than one tick, so the countdown still
                    // reads 5.
                    return adverts->childCount() > 0;
                  }});
  tour.push_back({"play-sign-in", "SceneGame", 0, false, nullptr, [](Engine&) { return switchOn("UI_Loading_GoogleLogin"); }});
  sharedStops(tour, "play", "SceneGame", 0);
  return tour;
}

// The order matters: load the scene, restore the starting game, apply the stop's changes, save,
// settle, open. False means that the scene did not start or that the stop's screen did not come
// up.
bool ScreenTour::visit(Engine& engine, const Stop& stop) {
  if (!StartUp::begin(engine, stop.scene, stop.world)) {
    return false;
  }
  GameData* data = GameData::getInstance();
  // The first visit records the game before anything has changed it; every visit, that one
  // included, then loads this copy, so one stop's gold or open worlds do not reach the next.
  if (mstr_FreshGame.empty()) {
    mstr_FreshGame = data->save_string();
  }
  // Taken before load_string(), which may replace the world StartUp::begin() chose, and put back
  // after the hooks. This relies on the world items staying in place while the game is loaded.
  WorldItem* work = data->worldMap().getWorkWorldItem();
  data->load_string(mstr_FreshGame);
  // Comes before prepare, so that a stop can adjust the far-along game, as the restore question
  // does with its play time.
  if (stop.farAlong) {
    farAlong();
  }
  if (stop.prepare) {
    stop.prepare();
  }
  data->worldMap().setWorkWorldItem(work);
  // The title reads the saved game as it starts.
  data->save();
  // The hints each have their own stop: the screens behind them stay clear.
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    for (TutorialItem& item : tutorials->mlst_Tutorials) {
      item.mbln_Complete = true;
    }
  }
  // The open hook acts on a scene whose opening moves are over.
  frames(engine, kSettleFrames);
  if (!stop.open(engine)) {
    return false;
  }
  frames(engine, kShowFrames);
  return true;
}

// Names in registry order, whether or not the panels are showing. Overlays built in code, such as
// the house advert, are not registered and do not appear.
std::vector<std::string> ScreenTour::registeredPanels() {
  std::vector<std::string> names;
  for (const SceneObject* panel : registered()) {
    names.push_back(panel->name());
  }
  return names;
}

std::vector<std::string> ScreenTour::shownPanels() {
  std::vector<std::string> names;
  for (const SceneObject* panel : registered()) {
    // A panel switched on beneath a parent that is off does not count as shown.
    if (panel->activeInHierarchy()) {
      names.push_back(panel->name());
    }
  }
  return names;
}
