/*
 * Runs the pause menu's commands, which buttons, popups and server answers reach by method name.
 * The three plain switches share flip, while push has its own path because turning it on may have
 * to wait for the server. Backup sends the current save encoded as Base64. Restore works in
 * stages: the fetched text is checked, held in mstr_RestoreDocument while the player is asked, and
 * loaded only after a yes, with the lobby scene following the last popup. Sound, popup, panel,
 * social and network managers may be absent, but GameData is used without a check.
 */
#include "play/PlayPause.h"

#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesJson.h"
#include "core/KesLocal.h"
#include "core/KesText.h"
#include "core/SavedGame.h"
#include "play/PlayCompletion.h"
#include "play/PlayState.h"
#include "play/UI_Pause.h"
#include "services/NetworkManager.h"
#include "services/SignInGate.h"
#include "services/SocialManager.h"
#include "services/UI_Ranking.h"
#include "ui/PopupManager.h"
#include "ui/SavedGameFigures.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayPause)

namespace {
constexpr const char* kPanel = "UI_Pause";

void playButton() {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayButton();
  }
}

// Both texts are looked up through KesLocal, so the Korean strings at the call sites are lookup
// keys as well as wording. Pass a receiver and a method name when OK has to continue something, as
// the finished restore does.
void popupOK(const char* header, const char* content, SceneObject* receiver = nullptr, const char* yes = "") {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, KesLocal::get(header), KesLocal::get(content), receiver, yes, "");
  }
}

std::string userId() {
  SocialManager* social = SocialManager::getInstance();
  return social != nullptr ? social->getUserID() : "";
}

void applySound() {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->ApplySoundState();
  }
}

// The backed-up save as a game document, or none when what came back is not one.
std::optional<std::string> restoredDocument(const std::string& data) {
  const auto text = KesText::Base64Decode(data);
  if (!text) {
    return std::nullopt;
  }
  const auto document = KesJson::parse(*text);
  // Hands back the decoded text itself, not a rewritten form of the parsed value. Valid JSON is
  // not enough: a list such as [1,2] parses but is refused because it is no object.
  return document && document->is_object() ? text : std::nullopt;
}
}  // namespace

// Callers of these handlers hold only a name, so a handler given to the network or a popup through
// STOVANEL_METHOD_NAME is listed here beside the button commands. Keep the list in step when one
// is added or renamed.
void PlayPause::registerMethods() {
  STOVANEL_METHOD(PlayPause, cmd_Pause_Show);
  STOVANEL_METHOD(PlayPause, cmd_Pause_Hide);
  STOVANEL_METHOD(PlayPause, cmd_Pause_Music);
  STOVANEL_METHOD(PlayPause, cmd_Pause_Effect);
  STOVANEL_METHOD(PlayPause, cmd_Pause_Quality);
  STOVANEL_METHOD(PlayPause, cmd_Pause_UserSave);
  STOVANEL_METHOD(PlayPause, pauseUserSaveSuccess);
  STOVANEL_METHOD(PlayPause, pauseUserSaveFail);
  STOVANEL_METHOD(PlayPause, cmd_Pause_UserRestore);
  STOVANEL_METHOD(PlayPause, pauseUserRestoreSuccess);
  STOVANEL_METHOD(PlayPause, pauseUserRestoreFail);
  STOVANEL_METHOD(PlayPause, pauseUserRestoreYes);
  STOVANEL_METHOD(PlayPause, pauseUserRestoreNo);
  STOVANEL_METHOD(PlayPause, pauseUserRestoreComplete);
  STOVANEL_METHOD(PlayPause, cmd_Pause_Ranking);
  STOVANEL_METHOD(PlayPause, cmd_PushService);
  STOVANEL_METHOD(PlayPause, pushServiceComplete);
}

// Quietly does nothing when the UI manager, the panel or its UI_Pause component is absent, so a
// setting can change without the menu being there to show it.
void PlayPause::pauseRefresh() {
  UIManager* ui = UIManager::getInstance();
  SceneObject* panel = ui != nullptr ? ui->getUI(kPanel) : nullptr;
  if (UI_Pause* pause = panel != nullptr ? panel->getComponent<UI_Pause>() : nullptr) {
    pause->refresh();
  }
}

void PlayPause::cmd_Pause_Show() {
  if (part<PlayCompletion>().isNewObjectPending() || part<PlayState>().gameState() != GAMESTATE::NORMAL) {
    return;
  }
  // The hold is taken under the PauseMenu reason, and cmd_Pause_Hide must lift that same one. The
  // panel is refreshed before it is shown, so it opens with the current settings.
  part<PlayState>().pause(PauseReason::PauseMenu);
  pauseRefresh();
  playButton();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->showUI(kPanel);
  }
  GameData::getInstance()->save();
}

void PlayPause::cmd_Pause_Hide() {
  playButton();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI(kPanel);
  }
  // Lifts the menu's own reason only; PlayState tracks popups, panels and adverts under separate
  // reasons.
  part<PlayState>().resume(PauseReason::PauseMenu);
}

void PlayPause::cmd_Pause_Music() { flip(&GameSettings::isBGM, &GameSettings::setBGM, applySound); }

void PlayPause::cmd_Pause_Effect() { flip(&GameSettings::isEffect, &GameSettings::setEffect, applySound); }

void PlayPause::cmd_Pause_Quality() {
  // The lambda must capture nothing, since flip takes a plain function pointer.
  flip(&GameSettings::isHighQuality, &GameSettings::setHighQuality, [] { GameData::getInstance()->applyQuality(); });
}

// Reads the switch through one member pointer and writes its opposite through the other: with
// music on, isBGM gives true and setBGM receives false.
void PlayPause::flip(bool (GameSettings::*isOn)() const, void (GameSettings::*setOn)(bool), void (*apply)()) {
  playButton();
  GameData* data = GameData::getInstance();
  GameSettings& settings = data->settings();
  (settings.*setOn)(!(settings.*isOn)());
  // apply receives no argument and has to work from the stored setting, so it must come after the
  // setter.
  apply();
  pauseRefresh();
  data->save();
}

void PlayPause::cmd_Pause_UserSave() {
  NetworkManager* network = NetworkManager::getInstance();
  // The gate is tried first, so it runs even when there is no network manager; a refusal by either
  // ends the command before anything is encoded or sent.
  if (!SignInGate::pass(SignInFeature::DataBackup, gameObject()) || network == nullptr) {
    return;
  }
  // Taken from the game in memory, not from an earlier save. restoredDocument undoes the same
  // Base64 step on the way back.
  const std::string data = KesText::Base64Encode(GameData::getInstance()->save_string());
  network->send_UserSave(userId(), data, gameObject(), STOVANEL_METHOD_NAME(PlayPause, pauseUserSaveSuccess), STOVANEL_METHOD_NAME(PlayPause, pauseUserSaveFail));
}

void PlayPause::pauseUserSaveSuccess() { popupOK("데이터백업", "백업이 완료 되었습니다."); }

void PlayPause::pauseUserSaveFail() { popupOK("데이터백업", "백업을 실패 했습니다."); }

void PlayPause::cmd_Pause_UserRestore() {
  NetworkManager* network = NetworkManager::getInstance();
  if (!SignInGate::pass(SignInFeature::DataRestore, gameObject()) || network == nullptr) {
    return;
  }
  network->send_UserLoad(userId(), gameObject(), STOVANEL_METHOD_NAME(PlayPause, pauseUserRestoreSuccess), STOVANEL_METHOD_NAME(PlayPause, pauseUserRestoreFail));
}

void PlayPause::pauseUserRestoreSuccess(const std::string& data) {
  // What is kept here stays unless a whole game document came back.
  const auto document = restoredDocument(data);
  // This reader gets the data still encoded, while restoredDocument has already decoded its own
  // copy. Both must succeed: one supplies the text to load, the other the figures to show.
  const SavedGameReading reading = SavedGameReading::read(data);
  if (!document || !reading.game) {
    pauseUserRestoreFail();
    return;
  }
  // A mistaken tap must not cost the game in play: the player sees what the backup
  // holds and says yes first.
  mstr_RestoreDocument = *document;
  const SavedGameFigures figures = SavedGameFigures::of(*reading.game);
  // The arguments fill {0} to {4} in order: play time, gold, weapon level, worlds opened, worlds
  // completed. Moving one means renumbering the text and its translations.
  const std::string question = KesFormat::format(
      KesLocal::get("백업된 게임으로 복구 하시겠습니까?\n\n플레이 {0}\n골드 {1}\n무기 LV.{2} · 오픈 월드 {3} · 완성 "
                    "월드 {4}\n\n지금의 진행은 사라집니다."),
      figures.playTimeText(), AmountText::amount(figures.gold), AmountText::amount(figures.weaponLevel),
      AmountText::amount(figures.worldsOpened), AmountText::amount(figures.worldsCompleted));
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::YESNO, KesLocal::get("데이터복구"), question, gameObject(), STOVANEL_METHOD_NAME(PlayPause, pauseUserRestoreYes),
                 STOVANEL_METHOD_NAME(PlayPause, pauseUserRestoreNo));
  }
}

void PlayPause::pauseUserRestoreYes() {
  // The held document is used once: a second yes, or a yes after a no, finds it empty and changes
  // nothing.
  if (!mstr_RestoreDocument) {
    return;
  }
  GameData* game = GameData::getInstance();
  game->load_string(*mstr_RestoreDocument);
  mstr_RestoreDocument.reset();
  // Saved before the closing popup appears, so the restored game does not depend on the player
  // pressing OK.
  game->save();
  popupOK("데이터복구", "복구가 완료 되었습니다.\n\n확인 버튼을 누르면 초기화면으로 이동합니다.", gameObject(),
          STOVANEL_METHOD_NAME(PlayPause, pauseUserRestoreComplete));
}

void PlayPause::pauseUserRestoreNo() { mstr_RestoreDocument.reset(); }

// Serves two cases: the server request failed, or an answer came that was not a usable game.
void PlayPause::pauseUserRestoreFail() { popupOK("데이터복구", "복구를 실패 하였습니다."); }

void PlayPause::pauseUserRestoreComplete() { Scene::loadScene("SceneLobby"); }

void PlayPause::cmd_Pause_Ranking() {
  playButton();
  UI_Ranking::openFrom(gameObject());
}

// Four cases, tried in order. On goes off at once; push unavailable only shows a message; a device
// with a push id registers and stays off until pushServiceComplete; one without an id is switched
// on locally.
void PlayPause::cmd_PushService() {
  playButton();
  GameData* data = GameData::getInstance();
  SocialManager* social = SocialManager::getInstance();
  NetworkManager* network = NetworkManager::getInstance();
  const std::string pushId = social != nullptr ? social->getPushID() : "";
  if (data->settings().isPushService()) {
    data->settings().setPushService(false);
    // The switch shows off at once, whatever the server says: nothing waits for the
    // unregistration, and one that fails is sent again at the next start.
    pauseRefresh();
    if (network != nullptr) {
      // No receiver and no method names are passed, so no answer comes back to this menu.
      network->send_PushUnRegist(pushId, nullptr, {}, {});
    }
  } else if (SocialManager::pushUnavailable()) {
    popupOK("알람", "죄송합니다.알람못켜요(오레오)");
  } else if (social != nullptr && social->hasPushID()) {
    if (network != nullptr) {
      // A failed registration changes nothing: on was never set.
      network->send_PushRegist(pushId, KesLocal::getLanguage(), gameObject(),
                               STOVANEL_METHOD_NAME(PlayPause, pushServiceComplete), {});
    }
  } else {
    setPush(true);
  }
  // This save is what keeps the switch to off; setPush does its own saving for the switch to on.
  data->save();
}

void PlayPause::pushServiceComplete() { setPush(true); }

void PlayPause::setPush(bool on) {
  GameData* data = GameData::getInstance();
  data->settings().setPushService(on);
  data->save();
  pauseRefresh();
}
