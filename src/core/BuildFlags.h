/*
 * Holds a run-time copy of the build's developer and store switches. The fields start from
 * BuildSettings, and the setters change just this object, so a newly made BuildFlags is back at
 * the built values. GameData owns one, and the save document leaves it out, so a changed flag
 * lasts until GameData::resetForNewGame() or the end of the run.
 */
#pragma once
#include <stovanel/BuildSettings.h>

// The developer and store flags a build is made with (settings/build.json). The game
// never changes them; the tools and tests that need another build's behaviour set them.
class BuildFlags {
 public:
  bool isDebug() const { return mbln_Debug; }
  void setDebug(bool on) { mbln_Debug = on; }
  bool isBlockHPOne() const { return mbln_BlockHPOne; }
  void setBlockHPOne(bool on) { mbln_BlockHPOne = on; }
  bool isWorldTest() const { return mbln_WorldTest; }
  void setWorldTest(bool on) { mbln_WorldTest = on; }
  bool isTutorialEnable() const { return mbln_TutorialEnable; }
  void setTutorialEnable(bool on) { mbln_TutorialEnable = on; }
  bool isAutoAttackForce() const { return mbln_AutoAttackForce; }
  void setAutoAttackForce(bool on) { mbln_AutoAttackForce = on; }
  bool isUpgradeDebug() const { return mbln_UpgradeDebug; }
  void setUpgradeDebug(bool on) { mbln_UpgradeDebug = on; }
  // The two store flags are independent: setting one does not clear the other, so code that
  // switches stores has to set both.
  bool isAmazonBuild() const { return mbln_isAmazonBuild; }
  void setAmazonBuild(bool on) { mbln_isAmazonBuild = on; }
  bool isOnestoreBuild() const { return mbln_isOnestoreBuild; }
  void setOnestoreBuild(bool on) { mbln_isOnestoreBuild = on; }

 private:
  bool mbln_Debug = BuildSettings::mbln_Debug;
  bool mbln_BlockHPOne = BuildSettings::mbln_BlockHPOne;
  bool mbln_WorldTest = BuildSettings::mbln_WorldTest;
  bool mbln_TutorialEnable = BuildSettings::mbln_TutorialEnable;
  bool mbln_AutoAttackForce = BuildSettings::mbln_AutoAttackForce;
  bool mbln_UpgradeDebug = BuildSettings::mbln_UpgradeDebug;
  bool mbln_isAmazonBuild = BuildSettings::mbln_isAmazonBuild;
  bool mbln_isOnestoreBuild = BuildSettings::mbln_isOnestoreBuild;
};
