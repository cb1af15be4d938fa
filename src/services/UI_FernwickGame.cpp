/*
 * Fills a single card with a game from the promotion list and starts its installation on a tap.
 * refresh picks the game, wires the buttons and writes the name; showIcon then uses a picture at
 * hand or fetches it, and update polls until it has come. Only the index is kept between calls, so
 * each step looks the entry up again and does nothing if it is missing. A successful installation
 * runs refresh again, which may choose another game.
 */
#include "services/UI_FernwickGame.h"

#include <algorithm>

#include "platform/Widgets.h"
#include "services/GameListManager.h"
#include "ui/ButtonSound.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_FernwickGame)

namespace {
const GameListItem* gameAt(int index) {
  const GameListManager* games = GameListManager::getInstance();
  return games != nullptr ? games->getTocList(index) : nullptr;
}
}  // namespace

// One pass: an unrewarded featured game wins at once, and first remembers the earliest other one.
// For rewarded, plain, plain, featured the result is 3; without the last entry it is 1.
int UI_FernwickGame::recommended() {
  const GameListManager* games = GameListManager::getInstance();
  int first = -1;
  for (int i = 0; games != nullptr && i < games->countTocList(); ++i) {
    const GameListItem* game = games->getTocList(i);
    if (game->m_State == GAMELISTITEM_STATE::REWARDED) {
      continue;
    }
    if (game->mbln_Featured) {
      return i;
    }
    first = first < 0 ? i : first;
  }
  return first;
}

void UI_FernwickGame::fields(FieldVisitor& v) {
  v.ref("mp_Card", mp_Card);
}

void UI_FernwickGame::registerMethods() {
  STOVANEL_METHOD(UI_FernwickGame, installSuccess);
  STOVANEL_METHOD(UI_FernwickGame, installFail);
}

void UI_FernwickGame::onEnable() { refresh(); }

void UI_FernwickGame::refresh() {
  if (mp_Card == nullptr) {
    return;
  }
  mn_Index = recommended();
  const GameListItem* game = gameAt(mn_Index);
  mp_Card->setActive(game != nullptr);
  if (game == nullptr) {
    return;
  }
  if (Button* button = mp_Card->getComponent<Button>()) {
    button->setOnClick([this] { select(); });
  }
  if (SceneObject* install = mp_Card->find("btnInstall")) {
    if (Button* button = install->getComponent<Button>()) {
      button->setOnClick([this] { select(); });
    }
  }
  if (SceneObject* name = mp_Card->find("lblName")) {
    if (Label* label = name->getComponent<Label>()) {
      label->setText(game->mstr_Name);
    }
  }
  showIcon();
}

void UI_FernwickGame::showIcon() {
  const GameListItem* game = gameAt(mn_Index);
  SceneObject* image = mp_Card != nullptr ? mp_Card->find("Image") : nullptr;
  Sprite* sprite = image != nullptr ? image->getComponent<Sprite>() : nullptr;
  if (game == nullptr || sprite == nullptr) {
    return;
  }
  const std::string picture = GameIcons::pictureOf(game->mstr_ThumbPath);
  if (picture.empty()) {
    m_Icons.fetch(game->mstr_ThumbPath);
  } else {
    sprite->picture = picture;
  }
  // Keeps update running only while a fetch is outstanding.
  setUpdating(m_Icons.busy());
}

void UI_FernwickGame::update() {
  const std::vector<std::string> arrived = m_Icons.poll();
  const GameListItem* game = gameAt(mn_Index);
  // An arrival may belong to a game the card showed earlier, so only the current address counts.
  if (game != nullptr && std::find(arrived.begin(), arrived.end(), game->mstr_ThumbPath) != arrived.end()) {
    showIcon();
  }
  setUpdating(m_Icons.busy());
}

void UI_FernwickGame::select() {
  playButtonSound();
  GameListManager* games = GameListManager::getInstance();
  if (games != nullptr && gameAt(mn_Index) != nullptr) {
    games->doInstall(mn_Index, gameObject(), STOVANEL_METHOD_NAME(UI_FernwickGame, installSuccess), STOVANEL_METHOD_NAME(UI_FernwickGame, installFail));
  }
}
