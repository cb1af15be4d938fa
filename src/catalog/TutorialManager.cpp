/*
 * Keeps the tutorial hints in table order and carries their seen flags to and from the save.
 * Freshly loaded rows start unseen, and setSaveString lays the saved flags over them by position.
 * The table therefore has to be loaded first, and loading it again forgets the flags until they
 * are applied once more.
 */
#include "catalog/TutorialManager.h"

#include "core/DataLoader.h"
#include "core/ProgressText.h"
#include "core/SaveSections.h"

STOVANEL_REGISTER_BEHAVIOUR(TutorialManager)

namespace {
// Nothing reads this constant; it is there so that its initialiser makes the call during static
// initialisation.
[[maybe_unused]] const bool savedInDocument = SaveSections::addCatalogue<TutorialManager>("TUTORIAL");
}

void TutorialManager::awake() {
  if (!claimSingleton()) {
    return;
  }
  LoadData();
}

void TutorialManager::LoadData() {
  mlst_Tutorials.clear();
  DataLoader::readTable("Datas/block_tutorial", [this](DataLoader& loader) { readTutorials(loader, mlst_Tutorials); });
}

void TutorialManager::readTutorials(DataLoader& loader, std::vector<TutorialItem>& tutorials) {
  const int count = loader.getInt();
  for (int i = 0; i < count && loader.isGood(); ++i) {
    TutorialItem item;
    item.mn_Index = loader.getInt();
    item.mstr_Title = loader.getString();
    item.mstr_Contents = loader.getString();
    if (!loader.isGood()) {
      return;
    }
    tutorials.push_back(std::move(item));
  }
}

int TutorialManager::getCount() const { return static_cast<int>(mlst_Tutorials.size()); }

bool TutorialManager::isComplete(TUTORIAL type) const {
  const int index = static_cast<int>(type);
  // A kind the table does not reach counts as not complete.
  return index >= 0 && index < getCount() && mlst_Tutorials[static_cast<std::size_t>(index)].mbln_Complete;
}

bool TutorialManager::show(TUTORIAL type, SceneObject* receiver, const std::string& method) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= getCount()) {
    return false;
  }
  return mlst_Tutorials[static_cast<std::size_t>(index)].show(receiver, method);
}

std::string TutorialManager::makeSaveString() const {
  std::vector<bool> seen;
  for (const TutorialItem& item : mlst_Tutorials) {
    seen.push_back(item.mbln_Complete);
  }
  return ProgressText::writeTutorials(seen);
}

void TutorialManager::setSaveString(const std::string& value) {
  const std::vector<bool> seen = ProgressText::readTutorials(value);
  // The shorter list sets the end: saved flags past the table are dropped, and hints past the
  // saved flags keep the state they had.
  for (std::size_t i = 0; i < seen.size() && i < mlst_Tutorials.size(); ++i) {
    mlst_Tutorials[i].mbln_Complete = seen[i];
  }
}
