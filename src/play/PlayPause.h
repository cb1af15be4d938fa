#pragma once
#include <optional>
#include <string>

#include "play/PlayPart.h"

class GameSettings;

// The pause menu: it holds play and offers the player's settings (music, effects,
// quality, push), the backup of the save to the game server and its restore, the
// leaderboards, and the way back to the stage. Backup, restore and leaderboards pass the
// sign-in gate first.
class PlayPause : public PlayPart<PlayPause> {
 public:
  static constexpr const char* kTypeName = "PlayPause";

  void registerMethods() override;

  void pauseRefresh();
  // Nothing while a new object's show is about to open or outside normal play.
  void cmd_Pause_Show();
  void cmd_Pause_Hide();

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void cmd_Pause_Effect();
  void cmd_Pause_Music();
  void cmd_Pause_Quality();
  void cmd_Pause_Ranking();
  void cmd_Pause_UserRestore();
  void pauseUserRestoreComplete();
  void pauseUserRestoreNo();
  // The backed-up save, in its Base64 form: the player is asked, with what it holds,
  // before it replaces the game in play.
  void pauseUserRestoreSuccess(const std::string& data);
  void pauseUserRestoreYes();
  void pauseUserRestoreFail();
  void cmd_Pause_UserSave();
  void pauseUserSaveFail();
  void pauseUserSaveSuccess();
  // Push on or off: off tells the server at once; on registers a usable push id, or
  // switches on here alone when the device has none.
  void cmd_PushService();
  void pushServiceComplete();
  // The fetched backup while the player is asked whether to restore it.
  std::optional<std::string> mstr_RestoreDocument;
  // A switch of the menu: flips the setting, applies it, redraws and saves.
  void flip(bool (GameSettings::*isOn)() const, void (GameSettings::*setOn)(bool), void (*apply)());
  void setPush(bool on);
};
