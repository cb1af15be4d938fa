#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Label)

namespace {
std::function<std::string(const std::string&)>& translator() {
  static std::function<std::string(const std::string&)> translate;
  return translate;
}

const char* alignmentName(TextAlignment a) {
  switch (a) {
    case TextAlignment::Left: return "Left";
    case TextAlignment::Right: return "Right";
    case TextAlignment::Center: break;
  }
  return "Center";
}
}  // namespace

void Label::fields(FieldVisitor& v) {
  Widget::fields(v);
  v.field("text", text);
  v.field("localized", localized);
  v.field("fontSize", fontSize);
  std::string align = alignmentName(alignment);
  v.field("alignment", align);
  alignment = align == "Left" ? TextAlignment::Left
              : align == "Right" ? TextAlignment::Right
                                 : TextAlignment::Center;
}

std::string Label::displayText() const {
  if (localized && translator()) {
    return translator()(text);
  }
  return text;
}

void Label::setTranslator(std::function<std::string(const std::string&)> translate) {
  translator() = std::move(translate);
}
