// Labels marked as localized in the scene files show their text in the player's
// language.
#include "core/KesLocal.h"
#include "platform/Widgets.h"

namespace {
[[maybe_unused]] const bool kInstalled = [] {
  Label::setTranslator(&KesLocal::get);
  return true;
}();
}  // namespace
