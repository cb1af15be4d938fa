/*
 * Builds object trees from JSON descriptions and copies existing ones. build creates an object,
 * applies its settings, adds behaviours and recurses into children, while references are gathered
 * as pending entries. Once the whole tree or scene exists, resolve fills them in, and only scene
 * roots then go live; templates are kept as patterns to copy. copyTree clones first and remaps
 * references second, for the same reason: a reference may point to an object that is made later.
 */
#include "engine/SceneBuilder.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/BehaviourAccess.h"
#include "engine/EngineImpl.h"
#include "engine/EulerAngles.h"
#include "engine/FieldVisitors.h"

namespace SceneBuilder {
namespace {
using nlohmann::json;
using A = BehaviourAccess;

// The parser is told not to throw, so broken JSON comes back as a discarded value and is handled
// like a file whose top level is not an object.
std::optional<json> readJsonAsset(const std::string& relative) {
  Engine* engine = Engine::current();
  auto path = engine->findAsset(relative);
  if (!path) {
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  json parsed = json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    spdlog::error("ERROR : {} is not a JSON object", path->string());
    return std::nullopt;
  }
  return parsed;
}

// A single number fills all three parts, so "scale": 2 means (2, 2, 2). Anything but a number or
// exactly three numbers gives the fallback.
glm::vec3 readVec3(const json& j, glm::vec3 fallback) {
  if (j.is_number()) {
    return glm::vec3(j.get<float>());
  }
  if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number()) {
    return glm::vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  }
  return fallback;
}

// Name, activity, layer and transform written on an object (also overrides on an
// instance of a template).
void applyObjectSettings(SceneObject* object, const json& d) {
  if (auto it = d.find("name"); it != d.end() && it->is_string()) {
    object->setName(it->get<std::string>());
  }
  if (auto it = d.find("active"); it != d.end() && it->is_boolean()) {
    // Sets only the object's own switch. Whether it is active in its tree is worked out by
    // refreshActive once the tree is complete.
    A::setActiveSelfQuietly(object, it->get<bool>());
  }
  if (auto it = d.find("layer"); it != d.end()) {
    if (it->is_string()) {
      object->setLayer(Layers::nameToLayer(it->get<std::string>()));
    } else if (it->is_number_integer()) {
      object->setLayer(it->get<int>());
    }
  }
  if (auto it = d.find("position"); it != d.end()) {
    object->setLocalPosition(readVec3(*it, object->localPosition()));
  }
  if (auto it = d.find("rotation"); it != d.end()) {
    // The file gives angles, and the stored quaternion is not turned back into them, so the
    // fallback here is zero and not the present rotation.
    object->setLocalRotation(quatFromEuler(readVec3(*it, glm::vec3(0.0f))));
  }
  if (auto it = d.find("scale"); it != d.end()) {
    object->setLocalScale(readVec3(*it, object->localScale()));
  }
}

void adopt(SceneObject* parent, std::unique_ptr<SceneObject> child) {
  A::setParentPointer(child.get(), parent);
  A::children(parent).push_back(std::move(child));
}

// Appends to what the object already has: on a template instance these come on top of the copied
// behaviours. An unknown type is reported and skipped, and the rest are still added.
void addBehaviours(SceneObject* object, const json& d, std::vector<PendingRef>& refs) {
  auto it = d.find("behaviours");
  if (it == d.end() || !it->is_array()) {
    return;
  }
  for (const json& b : *it) {
    const std::string type = b.value("type", std::string{});
    std::unique_ptr<Behaviour> behaviour = BehaviourRegistry::create(type);
    if (!behaviour) {
      spdlog::error("ERROR : unknown behaviour type \"{}\" on {}", type, object->name());
      continue;
    }
    if (auto e = b.find("enabled"); e != b.end() && e->is_boolean() && !e->get<bool>()) {
      // Before the behaviour is attached, so no lifecycle call sees it enabled.
      behaviour->setEnabled(false);
    }
    JsonFieldReader reader(b, refs, object->name() + "." + type);
    // The pending references may point into this behaviour's fields. Moving its unique_ptr into
    // the list below leaves the behaviour itself where it is, so they stay valid.
    behaviour->fields(reader);
    A::setOwner(behaviour.get(), object);
    A::behaviours(object).push_back(std::move(behaviour));
  }
}

// Copies everything but the name, which the caller gives to the constructor. Destroyed children
// and behaviours awaiting burial are left out.
void cloneInto(const SceneObject* source, SceneObject* copy,
               std::unordered_map<const SceneObject*, SceneObject*>& map) {
  // Every copied object is entered here; RemapVisitor relies on the map being complete.
  map[source] = copy;
  A::setActiveSelfQuietly(copy, source->activeSelf());
  copy->setLayer(source->layer());
  copy->setLocalPosition(source->localPosition());
  copy->setLocalRotation(source->localRotation());
  copy->setLocalScale(source->localScale());
  for (const auto& b : source->behaviours()) {
    if (A::destroyed(b.get())) {
      continue;
    }
    std::unique_ptr<Behaviour> c = b->clone();
    A::setOwner(c.get(), copy);
    A::behaviours(copy).push_back(std::move(c));
  }
  for (int i = 0; i < source->childCount(); ++i) {
    const SceneObject* child = source->child(i);
    if (child->isDestroyed()) {
      continue;
    }
    auto childCopy = std::make_unique<SceneObject>(child->name());
    SceneObject* raw = childCopy.get();
    adopt(copy, std::move(childCopy));
    cloneInto(child, raw, map);
  }
}

// An object spec with a "template" string means the template itself; a plain string is a path,
// looked up under `resolveRoot` or, without one, in the scene. Other forms give null.
SceneObject* resolveOne(const json& spec, const SceneObject* resolveRoot) {
  if (spec.is_object()) {
    auto t = spec.find("template");
    if (t != spec.end() && t->is_string()) {
      // Reference fields hold non-const pointers, hence the cast. The template stays owned by the
      // Resources table.
      return const_cast<SceneObject*>(Resources::load(t->get<std::string>()));
    }
    return nullptr;
  }
  if (!spec.is_string()) {
    return nullptr;
  }
  const std::string path = spec.get<std::string>();
  if (resolveRoot != nullptr) {
    return resolveRoot->find(path);
  }
  return Scene::find(path);
}
}  // namespace

// The caller owns the result and must still resolve `refs` and refresh activity; no lifecycle hook
// is called here.
std::unique_ptr<SceneObject> build(const json& d, std::vector<PendingRef>& refs) {
  std::unique_ptr<SceneObject> object;
  if (auto t = d.find("template"); t != d.end() && t->is_string()) {
    const SceneObject* original = Resources::load(t->get<std::string>());
    if (original == nullptr) {
      spdlog::error("ERROR : template {} not found", t->get<std::string>());
      // An empty object named after the missing template stands in, so the settings, behaviours
      // and children below still have a place to go.
      object = std::make_unique<SceneObject>(t->get<std::string>());
    } else {
      object = copyTree(original);
    }
  } else {
    object = std::make_unique<SceneObject>(d.value("name", std::string("GameObject")));
  }
  // Runs after the copy, so the description overrides the template: without "name" or "position"
  // the instance keeps the template's.
  applyObjectSettings(object.get(), d);
  addBehaviours(object.get(), d, refs);
  if (auto it = d.find("children"); it != d.end() && it->is_array()) {
    for (const json& c : *it) {
      if (c.is_object()) {
        adopt(object.get(), build(c, refs));
      }
    }
  }
  return object;
}

// Each slot is the address of a field, so the behaviours must still exist. A reference that is not
// found is set to null and reported. The list is emptied, so no slot is kept past this call.
void resolve(std::vector<PendingRef>& refs, const SceneObject* resolveRoot) {
  for (PendingRef& r : refs) {
    *r.slot = resolveOne(r.spec, resolveRoot);
    if (*r.slot == nullptr) {
      spdlog::warn("ERROR : reference {} not found", r.spec.dump());
    }
  }
  refs.clear();
}

std::unique_ptr<SceneObject> copyTree(const SceneObject* original) {
  auto copy = std::make_unique<SceneObject>(original->name());
  std::unordered_map<const SceneObject*, SceneObject*> map;
  cloneInto(original, copy.get(), map);
  // Until now the cloned behaviours may still point into the original tree. The map had to be
  // finished first, since a behaviour near the top can refer to an object far below it.
  RemapVisitor remap(map);
  for (const auto& [source, made] : map) {
    for (const auto& b : made->behaviours()) {
      b->fields(remap);
    }
  }
  return copy;
}

// Adds to the roots already there and does not remove the previous scene. False means the file was
// missing or unusable, and nothing was changed.
bool loadSceneFile(const std::string& name) {
  auto scene = readJsonAsset("scenes/" + name + ".json");
  if (!scene) {
    spdlog::error("ERROR : scene {} not found", name);
    return false;
  }
  Engine::Impl& impl = EngineLifecycle::impl();
  std::vector<PendingRef> refs;
  std::vector<SceneObject*> made;
  if (auto it = scene->find("objects"); it != scene->end() && it->is_array()) {
    for (const json& d : *it) {
      if (!d.is_object()) {
        continue;
      }
      auto object = build(d, refs);
      A::refreshActive(object.get(), true);
      made.push_back(object.get());
      impl.roots.push_back(std::move(object));
    }
  }
  impl.activeScene = name;
  // The new roots must already be in the engine's list, because Scene::find searches there. With
  // all of them in place, the first object may refer to the last, and awake finds its references
  // filled.
  resolve(refs, nullptr);
  for (SceneObject* root : made) {
    EngineLifecycle::goLive(root);
  }
  return true;
}

std::unique_ptr<SceneObject> loadTemplateFile(const std::string& path) {
  auto description = readJsonAsset("Resources/" + path + ".json");
  if (!description) {
    return nullptr;
  }
  std::vector<PendingRef> refs;
  auto root = build(*description, refs);
  A::markTemplate(root.get());
  A::refreshActive(root.get(), true);
  // Paths are looked up from the template's own root, so they do not depend on the scene that is
  // running. Later copies get these pointers remapped to their own objects.
  resolve(refs, root.get());
  return root;
}
}  // namespace SceneBuilder
