/*
 * Runs the quit popup: set() picks one of three messages and sizes the window to it, and the
 * buttons close the popup, quit the app or open the store page. A rating invitation can fall back
 * to a recommendation, and that to the plain question, so exactly one message is shown for each
 * known mode. Pressing the rating button saves a mark that keeps later calls from inviting again.
 */
#include "ui/UI_PopupQuit.h"

#include <stovanel/BuildSettings.h>

#include "core/GameData.h"
#include "platform/AppLifecycle.h"
#include "platform/Device.h"
#include "platform/Url.h"
#include "platform/Widgets.h"
#include "ui/ButtonSound.h"
#include "ui/StorePage.h"
#include "ui/UIManager.h"

const std::string UI_PopupQuit::mstr_EvalAddressAOS = BuildSettings::EvalAddressAOS;
const std::string UI_PopupQuit::mstr_EvalAddressIOS =
    std::string("itms-apps://") + BuildSettings::EvalAddressIOSHost + BuildSettings::EvalAddressIOSPath;
const std::string UI_PopupQuit::mstr_EvalAddressONE = BuildSettings::EvalAddressONE;
// While no owner has set this, it counts as having no game to recommend.
std::function<bool()> UI_PopupQuit::mp_HasRecommendedGame;

STOVANEL_REGISTER_BEHAVIOUR(UI_PopupQuit)

namespace {
// The rating invitation waits for a player who has not rated and is well into the game.
constexpr int kObjectsBeforeRating = 50;

// What the window gives up around the plain question.
constexpr float kInvitationHeight = 200.0f;

void show(SceneObject* panel, const char* child, bool visible) {
  if (SceneObject* o = panel->find(child)) {
    o->setActive(visible);
  }
}

void moveUp(SceneObject* panel, const char* child, float by) {
  if (SceneObject* o = panel->find(child)) {
    o->setLocalPosition(o->localPosition() + glm::vec3(0.0f, by, 0.0f));
  }
}
}  // namespace

void UI_PopupQuit::registerMethods() {
  STOVANEL_METHOD(UI_PopupQuit, cmd_Close);
  STOVANEL_METHOD(UI_PopupQuit, cmd_Exit);
  STOVANEL_METHOD(UI_PopupQuit, cmd_Eval);
}

void UI_PopupQuit::start() { GameData::getInstance()->save(); }

void UI_PopupQuit::set(QUITMODE mode) {
  bool eval = false;
  bool recommend = false;
  bool nothing = false;
  switch (mode) {
    case QUITMODE::RECOMMENDGAME:
      recommend = true;
      break;
    case QUITMODE::EVALUATION: {
      const GameData* data = GameData::getInstance();
      // With 49 objects the recommendation is tried instead; with 50 an unrated player gets the
      // invitation.
      eval = !data->history().isEvaluation() && data->getObjectCount() >= kObjectsBeforeRating;
      recommend = !eval;
      break;
    }
    case QUITMODE::NOTHING:
      nothing = true;
      break;
    default:
      // An unknown mode leaves the messages and the window as they were.
      return;
  }
  // The function is tested before it is called, because calling an empty std::function throws.
  // This runs after the switch so that it also covers an invitation that was turned down.
  if (recommend && !(mp_HasRecommendedGame && mp_HasRecommendedGame())) {
    recommend = false;
    nothing = true;
  }
  SceneObject* panel = gameObject();
  show(panel, "lblContent_Eval", eval);
  show(panel, "lblContent_Recomm", recommend);
  show(panel, "lblContent_Nothing", nothing);
  fitWindow(nothing);
}

void UI_PopupQuit::fitWindow(bool compact) {
  // The moves below are relative, so repeating one for the same state would shrink or stretch the
  // window further each time.
  if (compact == mbln_Compact) {
    return;
  }
  mbln_Compact = compact;
  SceneObject* panel = gameObject();
  // Compact gives 100: the window loses 200 in height, the header and title come down 100 and the
  // buttons rise 100. Going back gives -100 and reverses every step by the same amount.
  const float inwards = (compact ? 0.5f : -0.5f) * kInvitationHeight;
  if (Widget* window = Widget::of(panel->find("Window"))) {
    window->size.y -= 2.0f * inwards;
  }
  moveUp(panel, "Window/Header", -inwards);
  moveUp(panel, "lblTitle", -inwards);
  moveUp(panel, "btnExit", inwards);
  moveUp(panel, "btnCancel", inwards);
}

void UI_PopupQuit::cmd_Close() {
  playButtonSound();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI("UI_PopupQUIT");
  }
}

void UI_PopupQuit::cmd_Exit() {
  playButtonSound();
  // A phone may end the app at once, before any frame after this one.
  AppLifecycle::notify(AppLifecycle::Event::WillQuit);
  Device::quit();
}

void UI_PopupQuit::cmd_Eval() {
  playButtonSound();
  evalMove();
}

void UI_PopupQuit::evalMove() {
  GameData* data = GameData::getInstance();
  switch (currentStorePage()) {
    case StorePage::OneStore: Url::open(mstr_EvalAddressONE); break;
    case StorePage::AppStore: Url::open(mstr_EvalAddressIOS); break;
    case StorePage::GooglePlay: Url::open(mstr_EvalAddressAOS); break;
    // With no store nothing opens, yet the game is still marked as rated and saved below.
    case StorePage::None: break;
  }
  data->history().setEvaluation(true);
  data->save();
}
