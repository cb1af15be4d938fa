/*
 * Keeps a list of values as texts joined by "|" and reads them back in the order they were added.
 * Writers call add and then getData; readers call setData and then take values one by one through
 * a shared position. Texts made by makeVersioned start with a version, which openVersioned checks
 * and consumes.
 */
#include "core/KesSave.h"
#include "core/NumberText.h"

KesSave KesSave::makeVersioned(int version) {
  KesSave save = makeInstance();
  save.add(version);
  return save;
}

std::optional<KesSave> KesSave::openVersioned(const std::string& value, int version) {
  if (value.empty()) {
    return std::nullopt;
  }
  KesSave save = makeInstance();
  save.setData(value);
  // A first piece that is not a number gives none, which also differs from the version. On a match
  // the position already stands on the first real value.
  if (save.getInt() != version) {
    return std::nullopt;
  }
  return save;
}

void KesSave::add(int value) { mlst_Values.push_back(std::to_string(value)); }
void KesSave::add(std::int64_t value) { mlst_Values.push_back(std::to_string(value)); }
void KesSave::add(std::uint64_t value) { mlst_Values.push_back(std::to_string(value)); }
// The text is not escaped: a "|" inside it would be read back as two values.
void KesSave::add(const std::string& value) { mlst_Values.push_back(value); }

std::string KesSave::getData() const {
  std::string joined;
  for (std::size_t i = 0; i < mlst_Values.size(); ++i) {
    if (i > 0) {
      joined += '|';
    }
    joined += mlst_Values[i];
  }
  return joined;
}

void KesSave::setData(const std::string& value) {
  mlst_Values.clear();
  mn_Position = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = value.find('|', start);
    if (bar == std::string::npos) {
      // Empty pieces are kept: "1||2" gives three values, and an empty text gives one empty value.
      mlst_Values.push_back(value.substr(start));
      return;
    }
    mlst_Values.push_back(value.substr(start, bar - start));
    start = bar + 1;
  }
}

template <typename T>
std::optional<T> KesSave::getNumber() {
  if (mn_Position >= mlst_Values.size()) {
    return std::nullopt;
  }
  const std::optional<T> value = parseNumber<T>(mlst_Values[mn_Position]);
  if (value) {
    // Moves on only after success, so a piece that failed as a number can still be read with
    // getString.
    ++mn_Position;
  }
  return value;
}

std::optional<int> KesSave::getInt() { return getNumber<int>(); }
std::optional<std::int64_t> KesSave::getLong() { return getNumber<std::int64_t>(); }
std::optional<std::uint64_t> KesSave::getULong() { return getNumber<std::uint64_t>(); }

std::optional<std::string> KesSave::getString() {
  if (mn_Position >= mlst_Values.size()) {
    return std::nullopt;
  }
  return mlst_Values[mn_Position++];
}

std::size_t KesSave::remaining() const {
  return mn_Position < mlst_Values.size() ? mlst_Values.size() - mn_Position : 0;
}

std::vector<int> KesSave::getIntList() {
  std::vector<int> list;
  const auto count = getInt();
  for (int i = 0; count && i < *count; ++i) {
    const auto value = getInt();
    if (!value) {
      break;
    }
    list.push_back(*value);
  }
  return list;
}
