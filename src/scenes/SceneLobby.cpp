/*
 * Runs the title scene. awake chooses the title art and hides the developer buttons; start
 * arranges the picture, loads the saved game and then starts the sound, the sign-in and the game
 * list. update passes each frame on to GameData. The remaining entry points are reached by the
 * names given in registerMethods: leaving for the map, the reset question and its answer, the quit
 * popup, the title sounds, and the push registration, which begins in cmd_PushServiceRegist and
 * ends in one of two answer methods.
 */
#include "scenes/SceneLobby.h"

#include <chrono>
#include <string>


#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "core/KesText.h"
#include "core/SavedGame.h"
#include "platform/Device.h"
#include "platform/Random.h"
#include "platform/Widgets.h"
#include "scenes/TitleRules.h"
#include "services/GameListManager.h"
#include "services/NetworkManager.h"
#include "services/SocialManager.h"
#include "ui/PopupManager.h"
#include "ui/SavedGameFigures.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopupQuit.h"
#include "ui/InterfaceWrites.h"

STOVANEL_REGISTER_BEHAVIOUR(SceneLobby)

namespace {
// Scene paths of the buttons awake hides, unless the game runs in the editor or has its debug flag
// set.
const char* const kDeveloperButtons[] = {"UI Root/btnReset", "UI Root/btnReset (1)", "UI Root/btnReset (2)",
                                         "UI Root/btnReset (3)"};



// A steady clock's milliseconds cut to 32 bits, so the value wraps after about 49.7 days. It
// serves as a random seed, not as a time of day.
std::uint32_t millisecondTicks() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
}  // namespace

void SceneLobby::fields(FieldVisitor& v) {
  v.ref("mlbl_Version", mlbl_Version);
  v.ref("mUI_TitleKnife", mUI_TitleKnife);
  v.ref("mp_Title_Kor", mp_Title_Kor);
  v.ref("mp_Title_Eng", mp_Title_Eng);
}

// A handler called by name has to be listed here, or the call cannot find it.
void SceneLobby::registerMethods() {
  STOVANEL_METHOD(SceneLobby, cmd_Ready);
  STOVANEL_METHOD(SceneLobby, cmd_Reset);
  STOVANEL_METHOD(SceneLobby, resetYes);
  STOVANEL_METHOD(SceneLobby, cmd_StageAllClear);
  STOVANEL_METHOD(SceneLobby, cmd_BackKey);
  STOVANEL_METHOD(SceneLobby, cmd_PushServiceRegist);
  STOVANEL_METHOD(SceneLobby, pushServiceRegistSuccess);
  STOVANEL_METHOD(SceneLobby, pushServiceRegistFail);
  STOVANEL_METHOD(SceneLobby, cmd_TitleSound_0);
  STOVANEL_METHOD(SceneLobby, cmd_TitleSound_1);
  STOVANEL_METHOD(SceneLobby, cmd_TitleSound_2);
  STOVANEL_METHOD(SceneLobby, cmd_TitleSound_3);
  STOVANEL_METHOD(SceneLobby, cmd_TitleSound_4);
}

void SceneLobby::awake() {
  if (!Device::isEditor() && !GameData::getInstance()->flags().isDebug()) {
    for (const char* path : kDeveloperButtons) {
      showObject(Scene::find(path), false);
    }
  }
  const bool korean = KesLocal::getLanguage() == "Korean";
  // Only the matching art is switched on and the other is not switched off, so the scene has to
  // start with both hidden.
  showObject(korean ? mp_Title_Kor : mp_Title_Eng, true);
}

void SceneLobby::start() {
  knifeAnimation();
  update_Version();
  // Has to come before showBackgroundWorld, whose random pick would otherwise not depend on this
  // seed.
  Random::seed(millisecondTicks());
  showBackgroundWorld();
  Device::setKeepScreenAwake(true);
  WorldManager* worlds = WorldManager::getInstance();
  if (Device::isEditor() && worlds != nullptr) {
    worlds->checkWorldMap();
  }
  // Has to come before noticeTranslation, which reads a saved flag and may save: run first, it
  // would save a game that was not loaded yet. The sign-in below also depends on loaded history.
  loadGame();
  noticeTranslation();
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->ApplySoundState();
    sound->PlayBGM("BGM", false);
  }
  SocialManager* social = SocialManager::getInstance();
  if (social != nullptr && GameData::getInstance()->history().isSocialLogin()) {
    // With no receiver, nothing in this scene waits for the outcome of the sign-in.
    social->login(nullptr, {}, {});
  }
  // Ready before the quit popup or the map's recommended games are opened.
  if (GameListManager* games = GameListManager::getInstance()) {
    games->tocListLoad();
  }
}

void SceneLobby::update() { GameData::getInstance()->update(); }

void SceneLobby::showBackgroundWorld() {
  WorldManager* worlds = WorldManager::getInstance();
  if (worlds == nullptr || worlds->getCount() <= 0) {
    return;
  }
  const WorldItem* world = worlds->getItem(Random::range(0, worlds->getCount()));
  mp_BackObj = world != nullptr ? world->getGameObject() : nullptr;
  if (mp_BackObj == nullptr) {
    return;
  }
  mp_BackObj->setPosition(glm::vec3(0.0f));
  mp_BackObj->setLocalScale(glm::vec3(1.0f));
  SceneObject* titleCamera = mp_BackObj->find("TitleCamera");
  showObject(titleCamera, true);
  showObject(mp_BackObj->find("Light"), true);
  // The world's own title camera shows the title; the scene's camera only stands in
  // for a world without one.
  if (titleCamera != nullptr) {
    showObject(Scene::find("Main Camera"), false);
  }
}

void SceneLobby::loadGame() {
  GameData* data = GameData::getInstance();
  // The order matters: defaults go first so they cannot overwrite what load brings in, and quality
  // goes last so it follows the loaded settings.
  data->make_Default();
  data->load();
  data->applyQuality();
}

void SceneLobby::noticeTranslation() {
  GameData* data = GameData::getInstance();
  // The notice is for languages other than Korean, and only until the flag below has been saved.
  if (KesLocal::getLanguage() == "Korean" || data->history().isLanguageSorry()) {
    return;
  }
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, "", KesLocal::get("번역기 사용"), nullptr, {}, {});
  }
  // Set whether or not there was a popup manager to show the notice, so later starts return early
  // above.
  data->history().setLanguageSorry(true);
  data->save();
}

void SceneLobby::cmd_Ready() {
  playButtonSound();
  Scene::loadScene("SceneWorld");
}

// Encodes the default game like a save and reads it back to get the figures for the question.
// Nothing is reset here; that waits for the popup to call resetYes.
void SceneLobby::cmd_Reset() {
  playButtonSound();
  // The same question as before a restore: what the game becomes, and yes first.
  const SavedGameReading fresh =
      SavedGameReading::read(KesText::Base64Encode(GameData::getInstance()->getDefaultString()));
  // If the default game cannot be read back, the question is still asked, with the figures of an
  // empty SavedGameFigures.
  const SavedGameFigures figures = fresh.game ? SavedGameFigures::of(*fresh.game) : SavedGameFigures{};
  const std::string question = KesFormat::format(
      KesLocal::get("게임을 처음 상태로 되돌리시겠습니까?\n\n골드 {0} · 무기 LV.{1}\n오픈 월드 {2} · 완성 월드 "
                    "{3}\n\n지금의 진행은 사라집니다."),
      AmountText::amount(figures.gold), AmountText::amount(figures.weaponLevel),
      AmountText::amount(figures.worldsOpened), AmountText::amount(figures.worldsCompleted));
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::YESNO, KesLocal::get("리셋"), question, gameObject(), STOVANEL_METHOD_NAME(SceneLobby, resetYes), "");
  }
}

void SceneLobby::resetYes() {
  GameData* data = GameData::getInstance();
  data->restore_Default();
  // Saved straight away, so the next start loads the fresh game and not the old progress.
  data->save();
}

// Fills every world's completion list with all its object numbers: an mn_GoodsMax of 3 gives 0, 1,
// 2. Clearing the list first keeps numbers from appearing twice. The change is not saved here.
void SceneLobby::cmd_StageAllClear() {
  WorldManager* worlds = WorldManager::getInstance();
  if (worlds == nullptr) {
    return;
  }
  for (int i = 0; i < worlds->getCount(); ++i) {
    WorldItem* world = worlds->getItem(i);
    world->mlst_Completes.clear();
    for (int object = 0; object < world->mn_GoodsMax; ++object) {
      world->mlst_Completes.push_back(object);
    }
  }
}

void SceneLobby::cmd_BackKey() {
  UIManager* ui = UIManager::getInstance();
  if (ui == nullptr) {
    return;
  }
  SceneObject* panel = ui->getUI("UI_PopupQUIT");
  if (UI_PopupQuit* quit = panel != nullptr ? panel->getComponent<UI_PopupQuit>() : nullptr) {
    // Set before showUI, so the panel already has its mode when it appears. A panel without this
    // component is still shown, with no mode set.
    quit->set(QUITMODE::EVALUATION);
  }
  ui->showUI("UI_PopupQUIT");
}

// The index becomes part of the effect's name: 3 plays "BLOCK_IMPACT_3".
void SceneLobby::playTitleSound(int index) {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect("BLOCK_IMPACT_" + std::to_string(index), 0.0f);
  }
}

// A call by name brings no index along, so each landing has a method of its own that fixes one.
void SceneLobby::cmd_TitleSound_0() { playTitleSound(0); }

void SceneLobby::cmd_TitleSound_1() { playTitleSound(1); }

void SceneLobby::cmd_TitleSound_2() { playTitleSound(2); }

void SceneLobby::cmd_TitleSound_3() { playTitleSound(3); }

void SceneLobby::cmd_TitleSound_4() { playTitleSound(4); }

void SceneLobby::knifeAnimation() {
  if (mUI_TitleKnife == nullptr || mUI_TitleKnife->childCount() == 0) {
    return;
  }
  const int count = mUI_TitleKnife->childCount();
  for (int i = 0; i < count; ++i) {
    // The place depends on both the child's position in the list and the number of children, so
    // adding or removing a knife in the scene can move the others too.
    const TitleRules::KnifePlace place = TitleRules::knifePlace(i, count);
    SceneObject* knife = mUI_TitleKnife->child(i);
    knife->setLocalPosition(place.position);
    knife->setLocalRotation(place.rotation);
  }
}

void SceneLobby::update_Version() {
  if (Label* label = mlbl_Version != nullptr ? mlbl_Version->getComponent<Label>() : nullptr) {
    label->setText("v" + Device::applicationVersion());
  }
}

// Asks for the push id; the answer arrives later, by name, in one of the two methods below. Where
// push is unavailable the setting is turned off instead and nothing is asked for.
void SceneLobby::cmd_PushServiceRegist() {
  GameData* data = GameData::getInstance();
  if (SocialManager::pushUnavailable()) {
    data->settings().setPushService(false);
    return;
  }
  // The id is asked for with push on or off: every start tells the server the switch as
  // it stands, so a registration or removal that failed before is sent again.
  if (SocialManager* social = SocialManager::getInstance()) {
    social->ready_PushNotification(gameObject(), STOVANEL_METHOD_NAME(SceneLobby, pushServiceRegistSuccess), STOVANEL_METHOD_NAME(SceneLobby, pushServiceRegistFail));
  }
}

void SceneLobby::pushServiceRegistSuccess() {
  const SocialManager* social = SocialManager::getInstance();
  NetworkManager* network = NetworkManager::getInstance();
  // A platform that answers without an id (a desktop) has nothing to register. With no
  // receiver nothing waits: a phone without network still leaves the title.
  if (social == nullptr || network == nullptr || !social->hasPushID()) {
    return;
  }
  // The switch is read when the answer arrives, not when the id was asked for, so a change made in
  // between decides what is sent.
  if (GameData::getInstance()->settings().isPushService()) {
    network->send_PushRegist(social->getPushID(), KesLocal::getLanguage(), nullptr, {}, {});
  } else {
    network->send_PushUnRegist(social->getPushID(), nullptr, {}, {});
  }
}

// Nothing to tell: the player can switch push on from the pause menu later.
void SceneLobby::pushServiceRegistFail() {}
