/*
 * Offers the hints by TUTORIAL kind, whose number is a position in the list and not an mn_Index; a
 * kind past the end reads as not complete and shows nothing.
 */
#pragma once
#include <string>
#include <vector>

#include "catalog/Tutorial.h"
#include "catalog/TutorialItem.h"
#include "platform/Singleton.h"

class DataLoader;

// The one-time hints and which of them the player has seen.
class TutorialManager : public SingletonBehaviour<TutorialManager> {
 public:
  static constexpr const char* kTypeName = "TutorialManager";

  std::vector<TutorialItem> mlst_Tutorials;

  void awake() override;

  void LoadData();
  static void readTutorials(DataLoader& loader, std::vector<TutorialItem>& tutorials);
  int getCount() const;
  bool isComplete(TUTORIAL type) const;
  bool show(TUTORIAL type, SceneObject* receiver = nullptr, const std::string& method = {});

  std::string makeSaveString() const;
  // Call it after LoadData: a flag with no row to land in is lost.
  void setSaveString(const std::string& value);
};
