/*
 * Submits the player's statistics to the platform leaderboards and lists them in a panel. openFrom
 * goes through the sign-in gate, and openPanel runs either at once or later as the gate's
 * continuation. Leaderboards::kBoards sets the order for everything: its index selects the value,
 * the row's place in the grid and the number in the row's name, so table and rows must change
 * together.
 */
#include "services/UI_Ranking.h"

#include <string>

#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Widgets.h"
#include "services/Leaderboards.h"
#include "services/SignInGate.h"
#include "services/SocialManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_Ranking)

namespace {
constexpr const char* kGrid = "Scroll View/Grid";
constexpr const char* kRowPrefix = "Rank_Item_";

void playButton() {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayButton();
  }
}
}  // namespace

void UI_Ranking::registerMethods() {
  STOVANEL_METHOD(UI_Ranking, cmd_Close);
  // Each row's button names the row itself.
  if (SceneObject* grid = gameObject()->find(kGrid)) {
    // Only the rows in the grid at this moment are wired; one added later would not react to a
    // tap.
    for (int i = 0; i < grid->childCount(); ++i) {
      SceneObject* row = grid->child(i);
      if (auto* button = row->getComponent<Button>()) {
        button->addOnClick([this, handle = ObjectHandle(row)] { rankOpen(handle.get()); });
      }
    }
  }
}

void UI_Ranking::openFrom(SceneObject* scene) {
  UIManager* ui = UIManager::getInstance();
  SceneObject* panel = ui != nullptr ? ui->getUI("UI_Ranking") : nullptr;
  // This may run long after the request, once a sign-in has succeeded, so it holds a handle and
  // does nothing if the panel is gone by then.
  const auto open = [handle = ObjectHandle(panel)] {
    SceneObject* shown = handle.get();
    if (UI_Ranking* ranking = shown != nullptr ? shown->getComponent<UI_Ranking>() : nullptr) {
      ranking->openPanel();
    }
  };
  // True means that the gate did not take over the opening, so it is done here; on false it must
  // not be.
  if (SignInGate::pass(SignInFeature::Ranking, scene, open)) {
    open();
  }
}

void UI_Ranking::openPanel() {
  GameData* data = GameData::getInstance();
  if (SocialManager* social = SocialManager::getInstance()) {
    for (std::size_t i = 0; i < Leaderboards::kBoards.size(); ++i) {
      const auto& board = Leaderboards::kBoards[i];
      const std::int64_t value = Leaderboards::valueOf(i, *data);
      // A narrow board's value must fit in 32 bits: 3,000,000,000 would become -1,294,967,296 in
      // this cast.
      if (board.narrow) {
        social->rankingData(board.id, static_cast<std::int32_t>(value));
      } else {
        social->rankingData(board.id, value);
      }
    }
  }
  data->save();
  // Redrawn before it is shown, so the panel does not appear with old figures.
  rankRefresh();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->showUI("UI_Ranking");
  }
}

void UI_Ranking::rankRefresh() {
  SceneObject* grid = gameObject()->find(kGrid);
  if (grid == nullptr) {
    return;
  }
  const GameData* data = GameData::getInstance();
  // Stops at the shorter of table and grid, so a missing row is no error.
  for (int i = 0; i < static_cast<int>(Leaderboards::kBoards.size()) && i < grid->childCount(); ++i) {
    SceneObject* labelObject = grid->child(i)->find("lblDatas");
    Label* label = labelObject != nullptr ? labelObject->getComponent<Label>() : nullptr;
    if (label != nullptr) {
      label->setText(KesFormat::format(KesLocal::get(Leaderboards::kBoards[i].format),
                                       AmountText::amount(Leaderboards::valueOf(static_cast<std::size_t>(i), *data))));
    }
  }
}

void UI_Ranking::rankOpen(SceneObject* obj) {
  playButton();
  SocialManager* social = SocialManager::getInstance();
  if (obj == nullptr || social == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < Leaderboards::kBoards.size(); ++i) {
    // Matched by name, not by place: Rank_Item_2 opens kBoards[2], and a name without a match
    // opens nothing.
    if (obj->name() == kRowPrefix + std::to_string(i)) {
      social->rankingShow(Leaderboards::kBoards[i].id);
      return;
    }
  }
}

void UI_Ranking::cmd_Close() {
  playButton();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI("UI_Ranking");
  }
}
