/*
 * Two visitors that walk the fields a behaviour lists in its fields() method. JsonFieldReader
 * fills them while SceneBuilder builds an object; references cannot be settled then, because their
 * targets may not exist yet, so they go through a shared list that SceneBuilder::resolve works off
 * later. RemapVisitor runs in copyTree after the whole tree is cloned and acts on the references
 * alone.
 */
#pragma once
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/SceneBuilder.h"
#include "platform/Scene.h"

// Reads a behaviour's fields from its description in a scene or template file. A field
// that is absent keeps its default; one of the wrong type is reported and kept.
class JsonFieldReader : public FieldVisitor {
 public:
  // The reader keeps references to `fields` and `refs`, so both must outlive it; addBehaviours
  // makes one on the stack for each behaviour. `owner` is a label such as "Door.Opener", object
  // name and type.
  JsonFieldReader(const nlohmann::json& fields, std::vector<SceneBuilder::PendingRef>& refs,
                  std::string owner)
      : m_Fields(fields), m_Refs(refs), m_Owner(std::move(owner)) {}

  void field(const char* name, int& value) override;
  void field(const char* name, std::int64_t& value) override;
  void field(const char* name, float& value) override;
  void field(const char* name, double& value) override;
  void field(const char* name, bool& value) override;
  void field(const char* name, std::string& value) override;
  void field(const char* name, glm::vec2& value) override;
  void field(const char* name, glm::vec3& value) override;
  void field(const char* name, glm::vec4& value) override;
  void field(const char* name, glm::quat& value) override;
  void field(const char* name, std::vector<int>& value) override;
  void field(const char* name, std::vector<float>& value) override;
  void field(const char* name, std::vector<std::string>& value) override;
  void ref(const char* name, SceneObject*& value) override;
  void refs(const char* name, std::vector<SceneObject*>& value) override;

 private:
  template <typename T>
  void read(const char* name, T& value);

  const nlohmann::json& m_Fields;
  std::vector<SceneBuilder::PendingRef>& m_Refs;
  std::string m_Owner;
};

// After a tree is copied: points every reference into the original tree at the copy.
class RemapVisitor : public FieldVisitor {
 public:
  // The map must already hold the whole copied tree, as copyTree arranges, and must outlive the
  // visitor, which does not copy it.
  explicit RemapVisitor(const std::unordered_map<const SceneObject*, SceneObject*>& map) : m_Map(map) {}
  // Plain values hold no pointers into the tree, so they stay as clone() left them.
  void field(const char*, int&) override {}
  void field(const char*, std::int64_t&) override {}
  void field(const char*, float&) override {}
  void field(const char*, double&) override {}
  void field(const char*, bool&) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, glm::vec2&) override {}
  void field(const char*, glm::vec3&) override {}
  void field(const char*, glm::vec4&) override {}
  void field(const char*, glm::quat&) override {}
  void field(const char*, std::vector<int>&) override {}
  void field(const char*, std::vector<float>&) override {}
  void field(const char*, std::vector<std::string>&) override {}
  void ref(const char*, SceneObject*& value) override;
  void refs(const char*, std::vector<SceneObject*>& value) override;

 private:
  const std::unordered_map<const SceneObject*, SceneObject*>& m_Map;
};
