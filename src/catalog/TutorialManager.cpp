#include "catalog/TutorialManager.h"

#include "core/DataLoader.h"
#include "core/KesSave.h"
#include "core/SaveSections.h"

STOVANEL_REGISTER_BEHAVIOUR(TutorialManager)

namespace {
[[maybe_unused]] const bool savedInDocument = SaveSections::addCatalogue<TutorialManager>("TUTORIAL");
constexpr int kSaveVersion = 1;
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
  KesSave save = KesSave::makeVersioned(kSaveVersion);
  save.add(getCount());
  for (const TutorialItem& item : mlst_Tutorials) {
    save.add(std::string(item.mbln_Complete ? "1" : "0"));
  }
  return save.getData();
}

void TutorialManager::setSaveString(const std::string& value) {
  auto save = KesSave::openVersioned(value, kSaveVersion);
  if (!save) {
    return;
  }
  const std::vector<int> done = save->getIntList();
  for (std::size_t i = 0; i < done.size() && i < mlst_Tutorials.size(); ++i) {
    mlst_Tutorials[i].mbln_Complete = done[i] == 1;
  }
}
