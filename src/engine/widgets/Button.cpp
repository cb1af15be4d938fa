/*
 * Keeps a button's click bindings in two forms, methods named on target objects and plain
 * handlers. A click runs the named methods first, then the handlers in the order they were added.
 */
#include <algorithm>

#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Button)

void Button::fields(FieldVisitor& v) {
  v.refs("clickTargets", clickTargets);
  v.field("clickMethods", clickMethods);
  v.field("isEnabled", isEnabled);
  v.field("pressedPicture", pressedPicture);
  v.field("disabledPicture", disabledPicture);
}

void Button::addOnClick(std::function<void()> handler) { mlst_Handlers.push_back(std::move(handler)); }

void Button::setOnClick(std::function<void()> handler) {
  clearOnClick();
  addOnClick(std::move(handler));
}

void Button::clearOnClick() {
  clickTargets.clear();
  clickMethods.clear();
  mlst_Handlers.clear();
}

void Button::click() {
  // Copies: a handler may rebind the button or destroy its object.
  const auto targets = clickTargets;
  const auto methods = clickMethods;
  const auto handlers = mlst_Handlers;
  // Targets and methods pair up by index, and an entry without a partner is skipped: 3 targets and
  // 2 methods make 2 calls.
  const size_t named = std::min(targets.size(), methods.size());
  for (size_t i = 0; i < named; ++i) {
    invokeMethod(targets[i], methods[i]);
  }
  for (const auto& handler : handlers) {
    handler();
  }
}
