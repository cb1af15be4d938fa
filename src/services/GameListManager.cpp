/*
 * Runs the list request and the install-and-reward flow as chains of callbacks called by name:
 * each step gives the next one's name to the network, an install check or a popup, and the last
 * step answers the caller. Both chains share one stored receiver, one pair of method names and one
 * work item, so starting either replaces what an earlier one was waiting for. Package names of
 * rewarded games are kept apart from the list, without duplicates, and their number is the install
 * count that world prices use.
 */
#include "services/GameListManager.h"

#include <algorithm>

#include "catalog/WorldItem.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "services/NetworkManager.h"
#include "services/UI_FernwickGame.h"
#include "ui/PopupManager.h"
#include "ui/UI_PopupQuit.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(GameListManager)

namespace {
constexpr const char* kHeader = "추천 게임";

void loading(bool on) {
  if (UIManager* ui = UIManager::getInstance()) {
    on ? ui->activeUI("UI_Loading") : ui->DeactiveUI("UI_Loading");
  }
}

// Without a receiver the popup is a plain notice whose OK calls nothing; `content` is looked up as
// a translation key.
void popupOK(const char* content, SceneObject* receiver = nullptr, const std::string& yes = {}) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, KesLocal::get(kHeader), KesLocal::get(content), receiver, yes, {});
  }
}
}  // namespace

void GameListManager::awake() {
  // A manager that fails the claim neither listens for the return to the foreground nor wires the
  // hooks.
  if (claimSingleton()) {
    m_Lifecycle.listening = AppLifecycle::Subscription([this](AppLifecycle::Event event) {
      if (event == AppLifecycle::Event::DidComeToForeground) {
        doInstallCheck_resume();
      }
    });
    // Once for the process: each thread's count is its own manager's (none: 0), and the
    // simulator's threads may be reading it.
    [[maybe_unused]] static const bool wired = [] {
      WorldItem::mp_InstalledGameCount = [] {
        const GameListManager* games = GameListManager::getInstance();
        return games != nullptr ? games->countComplete() : 0;
      };
      UI_PopupQuit::mp_HasRecommendedGame = [] { return UI_FernwickGame::recommended() >= 0; };
      return true;
    }();
  }
}

void GameListManager::registerMethods() {
  STOVANEL_METHOD(GameListManager, tocListRequestComplete);
  STOVANEL_METHOD(GameListManager, tocListRequstFail);
  STOVANEL_METHOD(GameListManager, toclistInstallCheckNext);
  STOVANEL_METHOD(GameListManager, doInstallCheck_Installed);
  STOVANEL_METHOD(GameListManager, doInstallCheck_Installed_Complete);
  STOVANEL_METHOD(GameListManager, doInstallCheck_RewardComplete);
  STOVANEL_METHOD(GameListManager, doInstallCheck_RewardFail);
}

GameListItem* GameListManager::getTocList(int nIndex) const {
  return nIndex >= 0 && nIndex < countTocList() ? mlst_TocList[nIndex].get() : nullptr;
}

// Brings the item and the record of rewarded games into line both ways: a recorded package marks
// the item rewarded, and an item that arrives rewarded is recorded. The record outlives
// clearTocList, so a reloaded list keeps its rewards. The item must not be null.
void GameListManager::addTocList(std::shared_ptr<GameListItem> item) {
  if (isComplete(item->mstr_PackageName)) {
    item->m_State = GAMELISTITEM_STATE::REWARDED;
  } else if (item->m_State == GAMELISTITEM_STATE::REWARDED) {
    addComplete(item->mstr_PackageName);
  }
  mlst_TocList.push_back(std::move(item));
}

bool GameListManager::isComplete(const std::string& packagename) const {
  return std::find(mlst_InstalledGames.begin(), mlst_InstalledGames.end(), packagename) != mlst_InstalledGames.end();
}

void GameListManager::addComplete(const std::string& packagename) {
  // Keeps the count right when the same package is reported twice, as by addTocList and then
  // countRewarded.
  if (!isComplete(packagename)) {
    mlst_InstalledGames.push_back(packagename);
  }
}

void GameListManager::storeCallback(SceneObject* receiver, const std::string& complete, const std::string& fail) {
  mp_Receiver = ObjectHandle(receiver);
  mstr_Complete = complete;
  mstr_Fail = fail;
}

// With no receiver or an empty method name nothing is called, so callers may leave either out.
void GameListManager::answer(const std::string& method) {
  if (SceneObject* receiver = mp_Receiver.get(); receiver != nullptr && !method.empty()) {
    invokeMethod(receiver, method);
  }
}

void GameListManager::tocListRequest(SceneObject* receiver, const std::string& complete,
                                          const std::string& fail) {
  // Stored before the request goes out, so even an immediate answer finds its receiver.
  storeCallback(receiver, complete, fail);
  m_State = GAMELIST_STATE::TOCLIST_REQ;
  if (NetworkManager* network = NetworkManager::getInstance()) {
    network->send_GetTocList(gameObject(), STOVANEL_METHOD_NAME(GameListManager, tocListRequestComplete), STOVANEL_METHOD_NAME(GameListManager, tocListRequstFail));
  }
}

void GameListManager::tocListLoad() {
  NetworkManager* network = NetworkManager::getInstance();
  if (m_State != GAMELIST_STATE::NONE || !mlst_TocList.empty() || network == nullptr) {
    return;
  }
  // Without callbacks the state stays NONE and a stored receiver is left alone; the install checks
  // are then up to checkInstalls.
  network->send_GetTocList(nullptr, {}, {});
}

void GameListManager::checkInstalls() {
  for (const auto& item : mlst_TocList) {
    // These checks are not chained; the count that follows takes the states as they stand at that
    // moment.
    item->InstallCheck(nullptr, {});
  }
  countRewarded();
}

void GameListManager::countRewarded() {
  for (const auto& item : mlst_TocList) {
    if (item->m_State == GAMELISTITEM_STATE::REWARDED) {
      addComplete(item->mstr_PackageName);
    }
  }
}

void GameListManager::tocListRequestComplete() {
  m_State = GAMELIST_STATE::TOCLIST_CHK;
  loading(true);
  checkListItem(0);
}

// Checks one game at a time, each result calling for the next; an index past the end closes the
// chain, so an empty list is answered at once.
void GameListManager::checkListItem(int nIndex) {
  if (nIndex >= countTocList()) {
    // The state is WAIT and the rewards are counted before the caller hears, so its callback sees
    // the finished list.
    m_State = GAMELIST_STATE::WAIT;
    countRewarded();
    answer(mstr_Complete);
    loading(false);
    return;
  }
  mp_WorkItem = mlst_TocList[nIndex];
  mp_WorkItem->InstallCheck(gameObject(), STOVANEL_METHOD_NAME(GameListManager, toclistInstallCheckNext));
}

// Moves on by the item's own mn_Index, which must therefore equal its position in the list;
// otherwise games would be skipped or checked again.
void GameListManager::toclistInstallCheckNext() { checkListItem(mp_WorkItem->mn_Index + 1); }

void GameListManager::tocListRequstFail() {
  m_State = GAMELIST_STATE::NONE;
  answer(mstr_Fail);
}

void GameListManager::doInstall(int nIndex, SceneObject* receiver, const std::string& Complete,
                                const std::string& Fail) {
  // Comes before the range check, so a bad index is still answered through `Fail`.
  storeCallback(receiver, Complete, Fail);
  if (nIndex < 0 || nIndex >= countTocList()) {
    answer(mstr_Fail);
    return;
  }
  mp_WorkItem = mlst_TocList[nIndex];
  switch (mp_WorkItem->m_State) {
    // Refused, so that one game is not rewarded twice.
    case GAMELISTITEM_STATE::REWARDED:
      answer(mstr_Fail);
      break;
    case GAMELISTITEM_STATE::INSTALLED:
      // An earlier check may be out of date, so this path checks again before asking for the
      // reward.
      doInstallCheck_Installed();
      break;
    case GAMELISTITEM_STATE::NONE:
      // The player goes to the store and comes back to press OK once the game is in.
      m_State = GAMELIST_STATE::TOCITEM_INSTALL;
      // The state is already set when the store opens, because the return to the foreground acts
      // only on TOCITEM_INSTALL.
      mp_WorkItem->OpenURL();
      popupOK("추천 게임을 설치하고 있습니다.\n설치가 끝나면 확인 버튼을 눌러 주세요.", gameObject(),
              STOVANEL_METHOD_NAME(GameListManager, doInstallCheck_Installed));
      break;
  }
}

// Coming back to the foreground for any other reason finds another state and does nothing.
void GameListManager::doInstallCheck_resume() {
  if (m_State != GAMELIST_STATE::TOCITEM_INSTALL || mp_WorkItem == nullptr) {
    return;
  }
  // The outcome's popup takes the place of the one asking for OK.
  mp_WorkItem->InstallCheck(gameObject(), STOVANEL_METHOD_NAME(GameListManager, doInstallCheck_Installed));
}

void GameListManager::doInstallCheck_Installed() {
  // The store visit is answered once, by OK or by the return: a later return checks nothing.
  if (m_State == GAMELIST_STATE::TOCITEM_INSTALL) {
    m_State = GAMELIST_STATE::WAIT;
  }
  loading(true);
  // The result is left in the work item's state, which the next step reads to choose between
  // reward and refusal.
  mp_WorkItem->InstallCheck(gameObject(), STOVANEL_METHOD_NAME(GameListManager, doInstallCheck_Installed_Complete));
}

void GameListManager::doInstallCheck_Installed_Complete() {
  switch (mp_WorkItem->m_State) {
    case GAMELISTITEM_STATE::INSTALLED:
      if (NetworkManager* network = NetworkManager::getInstance()) {
        // The loading screen stays up during this request; whichever of the two callbacks comes
        // takes it down.
        network->send_TocReceive(mp_WorkItem->mstr_PackageName, gameObject(), STOVANEL_METHOD_NAME(GameListManager, doInstallCheck_RewardComplete),
                                 STOVANEL_METHOD_NAME(GameListManager, doInstallCheck_RewardFail));
      }
      break;
    case GAMELISTITEM_STATE::NONE:
      popupOK("설치가 되지 않았습니다.");
      loading(false);
      answer(mstr_Fail);
      break;
    case GAMELISTITEM_STATE::REWARDED:
      popupOK("이미 설치한 게임입니다.");
      loading(false);
      answer(mstr_Fail);
      break;
  }
}

void GameListManager::doInstallCheck_RewardComplete() {
  loading(false);
  // Marked, recorded and saved before the caller is told, so its callback already reads the new
  // count.
  mp_WorkItem->m_State = GAMELISTITEM_STATE::REWARDED;
  addComplete(mp_WorkItem->mstr_PackageName);
  GameData::getInstance()->save();
  answer(mstr_Complete);
  popupOK("설치를 완료 했습니다.");
}

// The item stays INSTALLED and unrecorded, so a later doInstall goes straight to the check and can
// ask for the reward again.
void GameListManager::doInstallCheck_RewardFail() {
  loading(false);
  answer(mstr_Fail);
}
