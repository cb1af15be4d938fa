/*
 * Shows a message in one of three scene panels and calls the chosen button's method on the
 * receiver. show() files the receiver and method names under the panel, brings it to the front
 * and, when it has no close mark, registers its OK button as the back key. A button command takes
 * that answer out, hides the panel, updates the shown flag and calls back last. This order
 * matters: the answer is found by which panel is active, and the callback may open another popup.
 */
#include "ui/PopupManager.h"

#include <algorithm>

#include "core/KesLocal.h"
#include "platform/Widgets.h"
#include "ui/ButtonSound.h"
#include "ui/BringToFront.h"
#include "ui/UIManager.h"

thread_local PopupManager* PopupManager::pInstance = nullptr;

STOVANEL_REGISTER_BEHAVIOUR(PopupManager)

namespace {
void setLabel(SceneObject* panel, const char* child, const std::string& text) {
  SceneObject* holder = panel->find(child);
  if (Label* label = holder != nullptr ? holder->getComponent<Label>() : nullptr) {
    // The text is translated here through KesLocal, so the label's own translation is switched off
    // and does not run on the result.
    label->localized = false;
    label->setText(KesLocal::get(text));
  }
}
}  // namespace

void PopupManager::fields(FieldVisitor& v) {
  v.ref("mp_PopupOK", mp_PopupOK);
  v.ref("mp_PopupYESNO", mp_PopupYESNO);
  v.ref("mp_PopupArtefactOK", mp_PopupArtefactOK);
}

void PopupManager::registerMethods() {
  STOVANEL_METHOD(PopupManager, cmd_OK);
  STOVANEL_METHOD(PopupManager, cmd_YES);
  STOVANEL_METHOD(PopupManager, cmd_NO);
  STOVANEL_METHOD(PopupManager, cmd_Close);
}

void PopupManager::awake() { pInstance = this; }

void PopupManager::onDestroy() {
  // Another manager may have taken the pointer in its awake() before this one goes; its claim must
  // then stay.
  if (pInstance == this) {
    pInstance = nullptr;
  }
}

void PopupManager::show(POPUPTYPE type, const std::string& header, const std::string& content,
                        SceneObject* receiver, const std::string& cmdYes, const std::string& cmdNo,
                        bool closable) {
  m_PopupType = type;
  mp_Receiver = receiver;
  mstr_MessageYES = cmdYes;
  mstr_MessageNO = cmdNo;
  m_Latest = {receiver, receiver != nullptr ? receiver->handle() : ObjectHandle(), cmdYes, cmdNo};
  setShown(true);

  SceneObject* panel = nullptr;
  switch (type) {
    case POPUPTYPE::OK: panel = mp_PopupOK; break;
    case POPUPTYPE::YESNO: panel = mp_PopupYESNO; break;
    case POPUPTYPE::ARTEFACT_OK: panel = mp_PopupArtefactOK; break;
  }
  if (panel == nullptr) {
    return;
  }
  setLabel(panel, "lblTitle", header);
  setLabel(panel, "lblContent", content);
  mlst_Answers[panel] = m_Latest;
  // Read before activation: a panel shown again while up keeps its first shift, since a new entry
  // would overwrite the amount hide() has to undo.
  const bool wasShown = panel->activeSelf();
  panel->setActive(true);
  if (!wasShown) {
    mlst_Shifts[panel] = bringToFront(panel);
  }
  setClosable(panel, closable);
}

void PopupManager::setClosable(SceneObject* panel, bool closable) {
  // Only one OK button is held as a back key, so the previous one is dropped before another is
  // added.
  releaseBackKeyOK();
  if (SceneObject* close = panel->find("btnClose")) {
    close->setActive(closable);
  }
  SceneObject* ok = panel->find("btnOK");
  UIManager* ui = UIManager::getInstance();
  if (!closable && ok != nullptr && ui != nullptr) {
    mp_BackKeyOK = ok;
    ui->addBackKey(ok);
  }
}

PopupManager::Answer PopupManager::takeAnswer(std::initializer_list<SceneObject*> panels) {
  for (SceneObject* panel : panels) {
    if (const auto it = mlst_Answers.find(panel); panel != nullptr && panel->activeSelf() && it != mlst_Answers.end()) {
      Answer taken = it->second;
      mlst_Answers.erase(it);
      return taken;
    }
  }
  return m_Latest;
}

void PopupManager::answer(const Answer& to, std::string method) {
  if (to.receiver != nullptr && to.alive && !method.empty()) {
    invokeMethod(to.receiver, method);
  }
}

void PopupManager::closed() {
  // Looks at the active panels on record, so callers hide their own panel first.
  const bool stillShown = std::any_of(mlst_Answers.begin(), mlst_Answers.end(),
                                      [](const auto& shown) { return shown.first->activeSelf(); });
  setShown(stillShown);
}

void PopupManager::hide(SceneObject* panel) {
  if (panel == nullptr || !panel->activeSelf()) {
    return;
  }
  panel->setActive(false);
  // A panel raised by 12 depths goes back down by 12; erasing the entry lets the next show measure
  // afresh against what is then on screen.
  if (const auto it = mlst_Shifts.find(panel); it != mlst_Shifts.end()) {
    putBack(panel, it->second);
    mlst_Shifts.erase(it);
  }
}

void PopupManager::releaseBackKeyOK() {
  if (mp_BackKeyOK == nullptr) {
    return;
  }
  if (UIManager* ui = UIManager::getInstance()) {
    ui->removeBackKey(mp_BackKeyOK);
  }
  mp_BackKeyOK = nullptr;
}

void PopupManager::setShown(bool shown) {
  mbln_Show = shown;
  if (mp_ShownListener) {
    mp_ShownListener(shown);
  }
}

void PopupManager::cmd_OK() {
  playButtonSound();
  const Answer to = takeAnswer({mp_PopupOK, mp_PopupArtefactOK});
  hide(mp_PopupOK);
  hide(mp_PopupArtefactOK);
  // Before the answer, which may show the next popup without a close mark, and is then
  // the popup on screen.
  releaseBackKeyOK();
  closed();
  answer(to, to.yes);
}

void PopupManager::cmd_YES() {
  playButtonSound();
  const Answer to = takeAnswer({mp_PopupYESNO});
  hide(mp_PopupYESNO);
  // With no other popup up, the listener hears false here, then true if the answer opens another
  // one.
  closed();
  answer(to, to.yes);
}

void PopupManager::cmd_NO() {
  playButtonSound();
  const Answer to = takeAnswer({mp_PopupYESNO});
  hide(mp_PopupYESNO);
  closed();
  answer(to, to.no);
}

void PopupManager::cmd_Close() {
  playButtonSound();
  releaseBackKeyOK();
  hide(mp_PopupOK);
  hide(mp_PopupArtefactOK);
  hide(mp_PopupYESNO);
  // Closing drops the stored answers uncalled: neither the yes nor the no method runs.
  mlst_Answers.clear();
  closed();
}
