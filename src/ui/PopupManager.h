#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/Scene.h"
#include "ui/BringToFront.h"

enum class POPUPTYPE : std::int32_t { OK = 0, YESNO = 1, ARTEFACT_OK = 2 };

// The scene's modal message: OK or YES/NO buttons that call back, by method name, into
// the receiver the caller named. Play pauses while one is shown.
class PopupManager : public BehaviourOf<PopupManager> {
 public:
  static constexpr const char* kTypeName = "PopupManager";

  POPUPTYPE m_PopupType = POPUPTYPE::OK;
  SceneObject* mp_PopupOK = nullptr;
  SceneObject* mp_PopupYESNO = nullptr;
  SceneObject* mp_PopupArtefactOK = nullptr;
  SceneObject* mp_Receiver = nullptr;
  std::string mstr_MessageYES;
  std::string mstr_MessageNO;
  bool mbln_Show = false;
  static thread_local PopupManager* pInstance;

  static PopupManager* getInstance() { return pInstance; }

  // A popup that is not `closable` has no close mark: an OK popup's back key presses OK.
  void show(POPUPTYPE type, const std::string& header, const std::string& content, SceneObject* receiver,
            const std::string& cmdYes, const std::string& cmdNo, bool closable = true);
  void cmd_OK();
  void cmd_YES();
  void cmd_NO();
  void cmd_Close();
  bool isShow() const { return mbln_Show; }
  // Told whenever the shown flag changes (the play scene pauses on it); none to stop.
  void setShownListener(std::function<void(bool shown)> listener) { mp_ShownListener = std::move(listener); }

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void awake() override;
  void onDestroy() override;

 private:
  // Who a popup answers, kept per popup: one shown over another leaves the lower one's
  // answer as it was.
  struct Answer {
    SceneObject* receiver = nullptr;
    // Guards the receiver: it may be gone by the time the player answers.
    ObjectHandle alive;
    std::string yes;
    std::string no;
  };
  // The answer of the first of `panels` that is shown (and forgets it), else the latest.
  Answer takeAnswer(std::initializer_list<SceneObject*> panels);
  // Calls `method` (a copy: the callback may show the next popup) on the receiver if it
  // is still there.
  static void answer(const Answer& to, std::string method);
  // Play stays paused while any popup is still shown.
  void closed();
  // Hides a popup and puts it back where it stood before it was brought over another.
  void hide(SceneObject* panel);
  void setClosable(SceneObject* panel, bool closable);
  void releaseBackKeyOK();
  void setShown(bool shown);
  Answer m_Latest;
  std::map<SceneObject*, Answer> mlst_Answers;
  // The OK button standing in for the close mark of a popup without one.
  SceneObject* mp_BackKeyOK = nullptr;
  std::function<void(bool)> mp_ShownListener;
  std::map<SceneObject*, FrontShift> mlst_Shifts;
};
