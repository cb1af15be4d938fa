#pragma once
#include <array>
#include <string>
#include <utility>

#include "platform/Scene.h"

// Scene files write the widgets' and tweens' choices (pivot, fill, ease...) as words:
// reads and writes such a field through its table of names. An unknown word keeps the
// value as it was.
template <typename E, size_t N>
void namedField(FieldVisitor& v, const char* name, E& value, const std::array<std::pair<E, const char*>, N>& names) {
  std::string text;
  for (const auto& [e, n] : names) {
    if (e == value) {
      text = n;
    }
  }
  v.field(name, text);
  for (const auto& [e, n] : names) {
    if (text == n) {
      value = e;
    }
  }
}
