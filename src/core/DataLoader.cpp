/*
 * Reads a data table as a stream of fields: open loads the bytes, openBytes unscrambles them and
 * sets a TableReader on them, and the get methods take one field after another. Callers have to
 * ask for the types in the order the table holds them. The first failure goes through fail, which
 * turns mbln_Good off, and later field reads then answer a neutral value without touching the
 * reader. readTable does the whole round with a loader of its own, apart from the shared instance.
 */
#include "core/DataLoader.h"

#include <spdlog/spdlog.h>

#include "core/TableScramble.h"
#include "platform/Random.h"
#include "platform/Scene.h"

thread_local DataLoader* DataLoader::pInstance = nullptr;

DataLoader* DataLoader::getInstance() {
  if (pInstance == nullptr) {
    pInstance = new DataLoader();
  }
  return pInstance;
}

bool DataLoader::open(const std::string& filename) {
  // Closing first means a failed open leaves the loader empty rather than still on the previous
  // table.
  close();
  auto bytes = Resources::loadBytes(filename);
  if (!bytes) {
    spdlog::warn("Data table {} is missing", filename);
    return false;
  }
  return openBytes(std::move(*bytes), filename);
}

bool DataLoader::openBytes(std::vector<std::uint8_t> stored, const std::string& filename) {
  close();
  m_streams = std::move(stored);
  // Has to come before the reader is built, which expects plain bytes.
  TableScramble::descryption(m_streams.data(), m_streams.size());
  m_binaryreader.emplace(m_streams);
  mstr_Name = filename;
  mbln_Good = true;
  return true;
}

void DataLoader::close() {
  // The reader goes before the bytes it was built on.
  m_binaryreader.reset();
  m_streams.clear();
  mbln_Good = false;
}

bool DataLoader::readTable(const std::string& filename, const std::function<void(DataLoader&)>& read) {
  DataLoader loader;
  if (!loader.open(filename)) {
    return false;
  }
  read(loader);
  loader.close();
  return true;
}

// Logs the first failure only: once mbln_Good is off, further reads pass through silently, so a
// broken table gives one line instead of one per remaining field.
template <typename T>
T DataLoader::fail(T value, const char* what) {
  if (mbln_Good) {
    spdlog::error("ERROR : broken data table {}: {} at byte {}", mstr_Name, what,
                  m_binaryreader ? m_binaryreader->position() : 0);
  }
  mbln_Good = false;
  return value;
}

int DataLoader::getInt() {
  if (!isGood()) {
    return fail(0, "read after the end");
  }
  const auto value = m_binaryreader->readInt32();
  return value ? *value : fail(0, "table ends inside a number");
}

// Keeps a failed read apart from an empty text. On nullopt the error is already reported, so the
// number readers just answer 0.
std::optional<std::string> DataLoader::nextText() {
  if (!isGood()) {
    return fail(std::optional<std::string>(), "read after the end");
  }
  auto text = m_binaryreader->readText();
  return text ? text : fail(std::optional<std::string>(), "table ends inside a text");
}

std::string DataLoader::getString() {
  std::string text = nextText().value_or(std::string());
  // The tables write a line break as the two characters backslash and n.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

std::int64_t DataLoader::getStringLong() {
  const auto text = nextText();
  if (!text) {
    return 0;
  }
  const auto value = TableNumbers::parseLong(*text);
  return value ? *value : fail(std::int64_t{0}, "not a whole number");
}

std::uint64_t DataLoader::getStringULong() {
  const auto text = nextText();
  if (!text) {
    return 0;
  }
  const auto value = TableNumbers::parseULong(*text);
  return value ? *value : fail(std::uint64_t{0}, "not a whole number");
}

float DataLoader::getStringFloat() {
  const auto text = nextText();
  if (!text) {
    return 0.0f;
  }
  const auto value = TableNumbers::parseFloat(*text);
  return value ? *value : fail(0.0f, "not a decimal number");
}

// Reads a number written as text, whereas getDouble and getLong read eight binary bytes.
float DataLoader::getFloat() { return getStringFloat(); }

double DataLoader::getDouble() {
  if (!isGood()) {
    return fail(0.0, "read after the end");
  }
  const auto value = m_binaryreader->readDouble();
  return value ? *value : fail(0.0, "table ends inside a number");
}

std::int64_t DataLoader::getLong() {
  if (!isGood()) {
    return fail(std::int64_t{0}, "read after the end");
  }
  const auto value = m_binaryreader->readInt64();
  return value ? *value : fail(std::int64_t{0}, "table ends inside a number");
}

const SceneObject* DataLoader::getPrefab(const std::string& path) { return Resources::load(path); }

void DataLoader::descryption(std::uint8_t* buf, int nSize) {
  // A negative size would become a huge one in the cast to size_t.
  if (nSize > 0) {
    TableScramble::descryption(buf, static_cast<std::size_t>(nSize));
  }
}

void DataLoader::encryption(std::uint8_t* buf, int nSize) {
  if (nSize > 0) {
    TableScramble::encryption(buf, static_cast<std::size_t>(nSize),
                              static_cast<std::uint8_t>(Random::range(1, 255)));
  }
}

void DataLoader::swap(std::uint8_t& fst, std::uint8_t& sec) { TableScramble::swap(fst, sec); }
