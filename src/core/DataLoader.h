#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/TableReader.h"

class SceneObject;

// Reads one data table of "Datas/": unscrambles a copy of it and hands out its fields
// in order. A table that ends early or holds a number text that is not a number is
// broken: the read logs an error, answers 0 or "", and isGood() turns false, so the
// catalogue keeps only the records completed before it.
class DataLoader {
 public:
  static thread_local DataLoader* pInstance;
  static DataLoader* getInstance();

  std::vector<std::uint8_t> m_streams;
  std::optional<TableReader> m_binaryreader;

  bool open(const std::string& filename);
  // Takes the stored (scrambled) bytes of a table.
  bool openBytes(std::vector<std::uint8_t> stored, const std::string& filename);
  void close();
  // Opens the table, hands it to `read` and closes it; false when it cannot be opened.
  static bool readTable(const std::string& filename, const std::function<void(DataLoader&)>& read);
  bool isGood() const { return m_binaryreader.has_value() && mbln_Good; }

  int getInt();
  std::string getString();
  std::int64_t getStringLong();
  float getStringFloat();
  std::uint64_t getStringULong();
  float getFloat();
  double getDouble();
  std::int64_t getLong();
  static const SceneObject* getPrefab(const std::string& path);

  static void descryption(std::uint8_t* buf, int nSize);
  static void encryption(std::uint8_t* buf, int nSize);
  static void swap(std::uint8_t& fst, std::uint8_t& sec);

 private:
  template <typename T>
  T fail(T value, const char* what);
  std::optional<std::string> nextText();

  std::string mstr_Name;
  bool mbln_Good = false;
};
