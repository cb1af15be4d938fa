/*
 * Reads and writes a text widget's fields and picks the text it shows, sent through one translator
 * shared by all labels when the label is localized.
 */
#include "engine/widgets/NamedField.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Label)

namespace {
// Built on first use, so static initialisation order cannot matter.
std::function<std::string(const std::string&)>& translator() {
  static std::function<std::string(const std::string&)> translate;
  return translate;
}

constexpr std::array<std::pair<TextAlignment, const char*>, 3> kAlignments{{
    {TextAlignment::Left, "Left"},
    {TextAlignment::Center, "Center"},
    {TextAlignment::Right, "Right"},
}};
}  // namespace

void Label::fields(FieldVisitor& v) {
  Widget::fields(v);
  v.field("text", text);
  v.field("localized", localized);
  v.field("fontSize", fontSize);
  v.field("shrinkToFit", shrinkToFit);
  namedField(v, "alignment", alignment, kAlignments);
}

std::string Label::displayText() const {
  // An empty std::function throws when called, so without a translator the raw text is shown.
  if (localized && translator()) {
    return translator()(text);
  }
  return text;
}

void Label::setTranslator(std::function<std::string(const std::string&)> translate) {
  translator() = std::move(translate);
}
