#pragma once
#include <cmath>
#include <string>

#include "core/KesFormat.h"
#include "core/SecureValue.h"
#include "platform/Scene.h"
#include "ui/InterfaceWrites.h"

// The small display of a stored timed buff: its percent as a title and the seconds left,
// up to the next whole second. It hides itself when the buff runs out (the game's data
// counts the buff down in every scene). `Buff` names the title and the buff's fields.
template <typename Buff>
class BuffDisplay : public BehaviourOf<Buff> {
 public:
  void awake() override {
    mlbl_Title = this->gameObject()->find("lblTitle");
    mlbl_Second = this->gameObject()->find("lblSecond");
  }
  void onEnable() override { refresh(); }
  void update() override {
    const float left = self().remain();
    setLabelText(mlbl_Second, KesFormat::format("{0}s", static_cast<int>(std::ceil(left))));
    if (!(left > 0.0f)) {
      this->gameObject()->setActive(false);
      self().ended();
    }
  }

  void refresh() { setLabelText(mlbl_Title, KesFormat::format(self().title(), self().percent())); }

 private:
  Buff& self() { return static_cast<Buff&>(*this); }

  SceneObject* mlbl_Title = nullptr;
  SceneObject* mlbl_Second = nullptr;
};
