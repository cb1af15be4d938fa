/*
 * Fills a behaviour's fields from JSON and, for copies, redirects its object references. Plain
 * values are converted at once by the toValue overloads, chosen by the field's type. References
 * are only noted as the address of the field and its JSON, to be filled in later, so those fields
 * must not move until then. RemapVisitor goes over the same reference fields but swaps pointers
 * through a map.
 */
#include "engine/FieldVisitors.h"

#include <spdlog/spdlog.h>

#include "engine/EulerAngles.h"

namespace {
using nlohmann::json;

// Whole numbers only: 3 is taken and 3.0 refused. The float and double versions take both. On a
// refusal these overloads leave out as it was.
bool toValue(const json& j, int& out) {
  if (!j.is_number_integer()) return false;
  out = j.get<int>();
  return true;
}
bool toValue(const json& j, std::int64_t& out) {
  if (!j.is_number_integer()) return false;
  out = j.get<std::int64_t>();
  return true;
}
bool toValue(const json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}
bool toValue(const json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}
bool toValue(const json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool toValue(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}
// Checks all N elements before writing the first, so a bad list cannot leave a half-written
// vector. It writes through a pointer to x and relies on the components lying one after another.
template <int N>
bool toFloats(const json& j, float* out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!j[static_cast<size_t>(i)].is_number()) return false;
  }
  for (int i = 0; i < N; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
  return true;
}
bool toValue(const json& j, glm::vec2& out) { return toFloats<2>(j, &out.x); }
bool toValue(const json& j, glm::vec3& out) { return toFloats<3>(j, &out.x); }
bool toValue(const json& j, glm::vec4& out) { return toFloats<4>(j, &out.x); }
bool toValue(const json& j, glm::quat& out) {
  // Written as Euler degrees [x, y, z] like every rotation in the files.
  glm::vec3 degrees;
  if (!toValue(j, degrees)) return false;
  out = quatFromEuler(degrees);
  return true;
}
template <typename T>
bool toValue(const json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  // Built aside and moved in at the end: one bad element refuses the whole list and the field
  // keeps its old contents.
  std::vector<T> result(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!toValue(j[i], result[i])) return false;
  }
  out = std::move(result);
  return true;
}
}  // namespace

// A missing field keeps the value it had, which is how defaults set in code survive. A wrong type,
// null included, does the same but is logged.
template <typename T>
void JsonFieldReader::read(const char* name, T& value) {
  auto it = m_Fields.find(name);
  if (it == m_Fields.end()) {
    return;
  }
  if (!toValue(*it, value)) {
    spdlog::warn("ERROR : field {} of {} has the wrong type: {}", name, m_Owner, it->dump());
  }
}

void JsonFieldReader::field(const char* name, int& value) { read(name, value); }
void JsonFieldReader::field(const char* name, std::int64_t& value) { read(name, value); }
void JsonFieldReader::field(const char* name, float& value) { read(name, value); }
void JsonFieldReader::field(const char* name, double& value) { read(name, value); }
void JsonFieldReader::field(const char* name, bool& value) { read(name, value); }
void JsonFieldReader::field(const char* name, std::string& value) { read(name, value); }
void JsonFieldReader::field(const char* name, glm::vec2& value) { read(name, value); }
void JsonFieldReader::field(const char* name, glm::vec3& value) { read(name, value); }
void JsonFieldReader::field(const char* name, glm::vec4& value) { read(name, value); }
void JsonFieldReader::field(const char* name, glm::quat& value) { read(name, value); }
void JsonFieldReader::field(const char* name, std::vector<int>& value) { read(name, value); }
void JsonFieldReader::field(const char* name, std::vector<float>& value) { read(name, value); }
void JsonFieldReader::field(const char* name, std::vector<std::string>& value) { read(name, value); }

// Missing and null both leave the pointer unchanged and note nothing.
void JsonFieldReader::ref(const char* name, SceneObject*& value) {
  auto it = m_Fields.find(name);
  if (it == m_Fields.end() || it->is_null()) {
    return;
  }
  m_Refs.push_back({&value, *it});
}

void JsonFieldReader::refs(const char* name, std::vector<SceneObject*>& value) {
  auto it = m_Fields.find(name);
  if (it == m_Fields.end()) {
    return;
  }
  if (!it->is_array()) {
    spdlog::warn("ERROR : field {} of {} is not a list", name, m_Owner);
    return;
  }
  // Sized in full before any address is taken, because growing the vector later would move its
  // elements and leave the noted addresses dangling. Null entries keep their place: a list of an
  // object, null and another object gives three slots with the middle one nullptr.
  value.assign(it->size(), nullptr);
  for (size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_null()) {
      m_Refs.push_back({&value[i], (*it)[i]});
    }
  }
}

// A pointer the map does not know is left alone, so a reference to an object outside the map still
// points to that object.
void RemapVisitor::ref(const char*, SceneObject*& value) {
  if (auto it = m_Map.find(value); it != m_Map.end()) {
    value = it->second;
  }
}

void RemapVisitor::refs(const char* name, std::vector<SceneObject*>& value) {
  for (SceneObject*& v : value) {
    ref(name, v);
  }
}
