#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The "|"-joined list texts that hold each catalogue's progress in the save document.
// Readers answer none when the position is past the end or the piece is not a number,
// so a damaged text can never be read beyond what it holds.
class KesSave {
 public:
  std::vector<std::string> mlst_Values;
  std::size_t mn_Position = 0;

  static KesSave makeInstance() { return KesSave{}; }
  // A text that begins with the version it is written under.
  static KesSave makeVersioned(int version);
  // The text after its version number, or none when it is empty or written under
  // another version.
  static std::optional<KesSave> openVersioned(const std::string& value, int version);

  void add(int value);
  void add(std::int64_t value);
  void add(std::uint64_t value);
  void add(const std::string& value);

  std::string getData() const;
  void setData(const std::string& value);

  std::optional<int> getInt();
  std::optional<std::int64_t> getLong();
  std::optional<std::uint64_t> getULong();
  std::optional<std::string> getString();
  // A count, then that many whole numbers, as far as they are numbers.
  std::vector<int> getIntList();
  // Values not read yet.
  std::size_t remaining() const;

 private:
  template <typename T>
  std::optional<T> getNumber();
};
