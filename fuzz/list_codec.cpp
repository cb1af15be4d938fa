// Any text as a catalogue's "|"-joined progress list: every reader must stop at its end,
// and what the list holds must be written back the same.
#include <cstdint>
#include <string>

#include "core/KesSave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  KesSave list;
  list.setData(text);
  const std::string written = list.getData();
  KesSave again;
  again.setData(written);
  if (again.mlst_Values != list.mlst_Values) __builtin_trap();
  KesSave::openVersioned(text, data[0]);
  // Each reader in turn, driven by the text's own bytes, until all is read.
  std::size_t turn = 0;
  while (list.remaining() > 0 && turn < size + 1) {
    switch (static_cast<unsigned char>(text[turn % size]) % 5) {
      case 0: list.getInt(); break;
      case 1: list.getLong(); break;
      case 2: list.getULong(); break;
      case 3: list.getString(); break;
      default: list.getIntList(); break;
    }
    ++turn;
  }
  return 0;
}
