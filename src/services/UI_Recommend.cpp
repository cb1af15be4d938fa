/*
 * Shows the promotion list as rows made from a prefab and starts an installation from a row's
 * button. start uses a list already loaded or requests one, whose answer comes back by named call;
 * in both cases refresh makes the rows and refreshData then fills them. Row i stands for list
 * entry i throughout, in the click handlers, the texts and the icons, so the two orders must
 * agree. Icons not yet at hand are fetched, and update puts them in as they arrive.
 */
#include "services/UI_Recommend.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/KesLocal.h"
#include "platform/Widgets.h"
#include "services/GameListManager.h"
#include "ui/ButtonSound.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_Recommend)

namespace {
// A rewarded game reads "installed", one installed but not yet rewarded reads "check", and the
// rest read "install". The Korean texts are looked up through KesLocal::get by the caller.
const char* buttonText(GAMELISTITEM_STATE state) {
  switch (state) {
    case GAMELISTITEM_STATE::REWARDED:
      return "설치됨";
    case GAMELISTITEM_STATE::INSTALLED:
      return "확인하기";
    case GAMELISTITEM_STATE::NONE:
      break;
  }
  return "설치하기";
}

// A row without this child or without a Label on it is passed over, so a prefab may leave parts
// out.
void setText(SceneObject* row, const char* path, const std::string& text) {
  SceneObject* object = row->find(path);
  if (Label* label = object != nullptr ? object->getComponent<Label>() : nullptr) {
    label->setText(text);
  }
}
}  // namespace

void UI_Recommend::fields(FieldVisitor& v) {
  v.ref("mPrefab_Item", mPrefab_Item);
  v.ref("mUI_Grid", mUI_Grid);
  v.ref("mp_WorldMap", mp_WorldMap);
}

void UI_Recommend::registerMethods() {
  STOVANEL_METHOD(UI_Recommend, gameListReceiveSuccess);
  STOVANEL_METHOD(UI_Recommend, gameListReceiveFail);
  STOVANEL_METHOD(UI_Recommend, installSuccess);
  STOVANEL_METHOD(UI_Recommend, installFail);
  STOVANEL_METHOD(UI_Recommend, cmd_Close);
}

void UI_Recommend::start() {
  const GameListManager* games = GameListManager::getInstance();
  // An empty list is treated like one not loaded yet and requested.
  if (games == nullptr || games->countTocList() == 0) {
    request();
    return;
  }
  // The rows must exist first, since refreshData fills only those it finds in the grid.
  refresh();
  refreshData();
}

void UI_Recommend::clearGrid() {
  if (mUI_Grid == nullptr) {
    return;
  }
  // Taking child 0 out moves the others down and lowers the count, which is what ends the loop.
  while (mUI_Grid->childCount() > 0) {
    // Out of the grid at once: rows made this frame take their places by index.
    SceneObject* row = mUI_Grid->child(0);
    row->setParent(nullptr, false);
    Scene::destroy(row);
  }
}

void UI_Recommend::request() {
  if (GameListManager* games = GameListManager::getInstance()) {
    games->tocListRequest(gameObject(), STOVANEL_METHOD_NAME(UI_Recommend, gameListReceiveSuccess), STOVANEL_METHOD_NAME(UI_Recommend, gameListReceiveFail));
  }
}

void UI_Recommend::gameListReceiveSuccess() {
  refresh();
  refreshData();
}

void UI_Recommend::gameListReceiveFail() {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, KesLocal::get("추천게임"), KesLocal::get("리스트를 불러오지 못했습니다."), nullptr, {},
                 {});
  }
}

void UI_Recommend::refresh() {
  const GameListManager* games = GameListManager::getInstance();
  // Tested before the grid is cleared, so a missing piece leaves the present rows standing.
  if (games == nullptr || mPrefab_Item == nullptr || mUI_Grid == nullptr) {
    return;
  }
  // Rows are made afresh: none laid out with the scene, none of an earlier list.
  clearGrid();
  for (int i = 0; i < games->countTocList(); ++i) {
    SceneObject* row = Scene::instantiate(mPrefab_Item);
    row->setParent(mUI_Grid, false);
    row->setLocalScale(glm::vec3(1.0f));
    row->setActive(true);
    SceneObject* button = row->find("button");
    if (Button* click = button != nullptr ? button->getComponent<Button>() : nullptr) {
      // The index is captured by value, so each button keeps its own entry number.
      click->setOnClick([this, i] { select(i); });
    }
  }
  // Done once after the loop, when all the rows are in place.
  if (Grid* grid = mUI_Grid->getComponent<Grid>()) {
    grid->reposition();
  }
}

void UI_Recommend::refreshData() {
  const GameListManager* games = GameListManager::getInstance();
  if (games == nullptr || mUI_Grid == nullptr) {
    return;
  }
  spdlog::info("RECOMMEND COUNT {}", games->countTocList());
  // Both bounds matter: the list and the rows can differ in number if the list changed after the
  // rows were made.
  for (int i = 0; i < games->countTocList() && i < mUI_Grid->childCount(); ++i) {
    const GameListItem* game = games->getTocList(i);
    SceneObject* row = mUI_Grid->child(i);
    setText(row, "button/Label", KesLocal::get(buttonText(game->m_State)));
    if (SceneObject* featured = row->find("lblRecommend")) {
      // Set both ways, because the same rows are filled again after an installation.
      featured->setActive(game->mbln_Featured);
    }
    setText(row, "lblName", game->mstr_Name);
    showIcon(i, game->mstr_ThumbPath);
  }
  // With every picture at hand nothing is outstanding and update stays off.
  setUpdating(m_Icons.busy());
}

// The grid and the index are not tested here; both callers make sure that the grid exists and the
// row lies inside it.
void UI_Recommend::showIcon(int index, const std::string& address) {
  SceneObject* image = mUI_Grid->child(index)->find("Image");
  Sprite* sprite = image != nullptr ? image->getComponent<Sprite>() : nullptr;
  if (sprite == nullptr) {
    return;
  }
  const std::string picture = GameIcons::pictureOf(address);
  if (picture.empty()) {
    m_Icons.fetch(address);
  } else {
    sprite->picture = picture;
  }
}

void UI_Recommend::update() {
  const GameListManager* games = GameListManager::getInstance();
  const std::vector<std::string> arrived = m_Icons.poll();
  for (int i = 0; games != nullptr && mUI_Grid != nullptr && i < games->countTocList() && i < mUI_Grid->childCount();
       ++i) {
    // Every row is compared, so games sharing one address all get the picture from a single
    // arrival.
    const std::string& address = games->getTocList(i)->mstr_ThumbPath;
    if (std::find(arrived.begin(), arrived.end(), address) != arrived.end()) {
      showIcon(i, address);
    }
  }
  setUpdating(m_Icons.busy());
}

void UI_Recommend::select(int nIndex) {
  playButtonSound();
  GameListManager* games = GameListManager::getInstance();
  const GameListItem* game = games != nullptr ? games->getTocList(nIndex) : nullptr;
  // A rewarded game still gives the button sound but starts nothing.
  if (game != nullptr && game->m_State != GAMELISTITEM_STATE::REWARDED) {
    games->doInstall(nIndex, gameObject(), STOVANEL_METHOD_NAME(UI_Recommend, installSuccess), STOVANEL_METHOD_NAME(UI_Recommend, installFail));
  }
}

// The rows stay as they are; only their texts, marks and icons are written again from the list.
void UI_Recommend::installSuccess() { refreshData(); }

void UI_Recommend::cmd_Close() {
  playButtonSound();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI("UI_Recommend");
  }
  // The map is optional and told by method name, so this panel needs no knowledge of its type.
  if (mp_WorldMap != nullptr) {
    invokeMethod(mp_WorldMap, "refresh");
  }
}
