/*
 * Collects typed text for the one selected field and shows it on a label. Selection is shared by
 * the fields of a thread, so selecting one deselects another, and update ignores input for a field
 * that is not selected. Text is handled as UTF-8, with limits and deletions counted in characters
 * and not in bytes.
 */
#include "platform/Input.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(InputField)

namespace {
// Per game thread, as everything a running game holds.
thread_local ObjectHandle g_SelectedObject;
thread_local InputField* g_Selected = nullptr;

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int characterCount(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) {
    count += isContinuation(c) ? 0 : 1;
  }
  return count;
}

void eraseLastCharacter(std::string& text) {
  // The trailing bytes go first, then the lead byte below: for the two bytes C3 A9, A9 goes here
  // and C3 after the loop.
  while (!text.empty() && isContinuation(static_cast<unsigned char>(text.back()))) {
    text.pop_back();
  }
  if (!text.empty()) {
    text.pop_back();
  }
}
}  // namespace

void InputField::fields(FieldVisitor& v) {
  v.field("value", value);
  v.field("defaultText", defaultText);
  v.field("characterLimit", characterLimit);
  v.ref("label", label);
}

void InputField::start() { refreshLabel(); }

// The handle is tested first, so the raw pointer is not given out once its object is gone.
InputField* InputField::selected() { return g_SelectedObject ? g_Selected : nullptr; }

bool InputField::isSelected() const { return selected() == this; }

void InputField::setSelected(bool selectedNow) {
  if (selectedNow) {
    g_Selected = this;
    g_SelectedObject = gameObject()->handle();
  } else if (isSelected()) {
    g_Selected = nullptr;
    g_SelectedObject = ObjectHandle();
  }
}

void InputField::onDisable() { setSelected(false); }

void InputField::setValue(const std::string& text) {
  value = text;
  refreshLabel();
}

void InputField::update() {
  if (!isSelected()) {
    return;
  }
  const std::string typed = Input::inputString();
  if (typed.empty()) {
    return;
  }
  // Whole characters: a typed UTF-8 sequence is kept or refused as one.
  for (size_t i = 0; i < typed.size();) {
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    size_t length = 1;
    while (i + length < typed.size() && isContinuation(static_cast<unsigned char>(typed[i + length]))) {
      ++length;
    }
    if (c == '\b') {
      eraseLastCharacter(value);
    } else if (c == '\n' || c == '\r') {
      // A line break ends the entry, and whatever was typed after it in the same frame is dropped.
      setSelected(false);
      break;
    } else if (c >= 0x20 && (characterLimit <= 0 || characterCount(value) < characterLimit)) {
      value.append(typed, i, length);
    }
    i += length;
  }
  refreshLabel();
}

void InputField::refreshLabel() {
  if (Label* shown = label != nullptr ? label->getComponent<Label>() : nullptr) {
    // The default text may go through the translator, but what the player typed is shown as it
    // stands.
    shown->localized = value.empty();
    shown->setText(value.empty() ? defaultText : value);
  }
}
