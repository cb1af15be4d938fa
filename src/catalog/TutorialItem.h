#pragma once
#include <functional>
#include <string>

class SceneObject;

// One one-time hint.
class TutorialItem {
 public:
  int mn_Index = 0;
  std::string mstr_Title;
  std::string mstr_Contents;
  bool mbln_Complete = false;

  // Shows the hint's OK popup (header, content); its OK button calls `method` on
  // `receiver`. False when there is nothing to show it in. The scene's popup presenter
  // unless replaced.
  using Presenter = std::function<bool(const std::string& header, const std::string& content,
                                       SceneObject* receiver, const std::string& method)>;
  static Presenter mp_Presenter;
  // The scene's OK popup; a scene without one cannot show a hint.
  static bool presentInPopup(const std::string& header, const std::string& content, SceneObject* receiver,
                             const std::string& method);

  // True when the hint was shown now; a done hint, or the tutorial switched off, shows
  // nothing.
  bool show(SceneObject* receiver, const std::string& method);
};
