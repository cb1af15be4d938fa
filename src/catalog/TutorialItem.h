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

  // Shows the hint (header, content); closing it calls `method` on `receiver`. False
  // when there is nothing to show it in. The game's screens install theirs (an OK popup);
  // without one no hint can show.
  using Presenter = std::function<bool(const std::string& header, const std::string& content,
                                       SceneObject* receiver, const std::string& method)>;
  // Made on first use, so a presenter installed from a static initialiser stays.
  static Presenter& presenter();

  // True when the hint was shown now; a done hint, or the tutorial switched off, shows
  // nothing.
  bool show(SceneObject* receiver, const std::string& method);
};
