/*
 * Holds five independent in-memory switches; each setter changes only its own flag, so turning
 * battery saving on leaves picture quality as it was, and nothing here saves or applies a change.
 */
#pragma once

// The player's settings, saved with the game: sound, picture quality, battery saving and
// notifications.
class GameSettings {
 public:
  bool isBGM() const { return mbln_BGM; }
  void setBGM(bool on) { mbln_BGM = on; }
  bool isEffect() const { return mbln_Effect; }
  void setEffect(bool on) { mbln_Effect = on; }
  bool isHighQuality() const { return mbln_HighQuality; }
  void setHighQuality(bool on) { mbln_HighQuality = on; }
  bool isBatterySaveMode() const { return mbln_BatterySaveMode; }
  void setBatterySaveMode(bool on) { mbln_BatterySaveMode = on; }
  bool isPushService() const { return mbln_PushService; }
  void setPushService(bool on) { mbln_PushService = on; }

 private:
  bool mbln_BGM = true;
  bool mbln_Effect = true;
  bool mbln_HighQuality = true;
  // The only switch that starts off.
  bool mbln_BatterySaveMode = false;
  bool mbln_PushService = true;
};
