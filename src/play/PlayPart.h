#pragma once
#include "platform/Scene.h"

// A part of the play controller. The parts live together on the controller's object (the
// loop makes sure every one is there); a part reaches another only through its public
// methods.
template <typename T>
class PlayPart : public BehaviourOf<T> {
 protected:
  template <typename Part>
  Part& part() const {
    return *this->gameObject()->template getComponent<Part>();
  }
};
