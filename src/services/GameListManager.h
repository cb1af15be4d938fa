#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AppLifecycle.h"
#include "platform/Singleton.h"
#include "services/GameListItem.h"

// Where the recommended-games list stands. TOCITEM_REWARED is never reached.
enum class GAMELIST_STATE { NONE = 0, WAIT = 1, TOCLIST_REQ = 2, TOCLIST_CHK = 3, TOCITEM_INSTALL = 4, TOCITEM_REWARED = 5 };

// The maker's other games promoted in this one: the list from the cross-promotion
// service, which of them are installed on the device, the install-and-reward flow of one
// game, and how many installs have been rewarded (the price of the worlds opened by
// installs). The count lives for the run and is rebuilt from the service's list.
class GameListManager : public SingletonBehaviour<GameListManager> {
 public:
  static constexpr const char* kTypeName = "GameListManager";

  std::vector<std::shared_ptr<GameListItem>> mlst_TocList;
  std::vector<std::string> mlst_InstalledGames;
  std::shared_ptr<GameListItem> mp_WorkItem;
  GAMELIST_STATE m_State = GAMELIST_STATE::NONE;
  ObjectHandle mp_Receiver;
  std::string mstr_Complete;
  std::string mstr_Fail;

  GAMELIST_STATE getState() const { return m_State; }
  int countTocList() const { return static_cast<int>(mlst_TocList.size()); }
  // The game at `nIndex`; none outside the list.
  GameListItem* getTocList(int nIndex) const;
  void clearTocList() { mlst_TocList.clear(); }
  void addTocList(std::shared_ptr<GameListItem> item);
  bool isComplete(const std::string& packagename) const;
  void addComplete(const std::string& packagename);
  int countComplete() const { return static_cast<int>(mlst_InstalledGames.size()); }

  void tocListRequest(SceneObject* receiver, const std::string& complete, const std::string& fail);
  // Asks for the list once a run, quietly: nothing waits for it, and without an answer
  // there is simply no game to recommend.
  void tocListLoad();
  // Checks which of a quietly loaded list's games are installed and counts the rewarded.
  void checkInstalls();
  void doInstall(int nIndex, SceneObject* receiver, const std::string& Complete, const std::string& Fail);
  // Back from the store page of a game being installed: checks it at once, without
  // waiting for the player's OK, and rewards it as the OK would.
  void doInstallCheck_resume();

  void awake() override;
  void registerMethods() override;

 private:
  void tocListRequestComplete();
  void tocListRequstFail();
  void toclistInstallCheckNext();
  void doInstallCheck_Installed();
  void doInstallCheck_Installed_Complete();
  void doInstallCheck_RewardComplete();
  void doInstallCheck_RewardFail();
  // Checks the game at `nIndex` as part of the list's checks.
  void checkListItem(int nIndex);
  void countRewarded();
  void storeCallback(SceneObject* receiver, const std::string& complete, const std::string& fail);
  void answer(const std::string& method);

  // Not carried into a copy of the manager: each listens for itself once awake.
  struct ForegroundWatch {
    AppLifecycle::Subscription listening;
    ForegroundWatch() = default;
    ForegroundWatch(const ForegroundWatch&) {}
    ForegroundWatch& operator=(const ForegroundWatch&) { return *this; }
  };
  ForegroundWatch m_Lifecycle;
};
