/*
 * Serves the game's calls for finding, creating, copying and removing objects, and for loading
 * templates and raw bytes, over lists held by the running engine. New trees are first hung under a
 * parent or the roots, and copies go live only after that. Removals and scene changes are merely
 * recorded here: each call leaves a queue entry or a name for the engine and returns with the
 * object still allocated.
 */
#include <fstream>

#include <spdlog/spdlog.h>

#include "engine/BehaviourAccess.h"
#include "engine/EngineImpl.h"
#include "engine/SceneBuilder.h"

namespace {
using A = BehaviourAccess;
}

namespace Scene {
// Several roots may share a name, so a root that lacks the rest of the path does not end the
// search. For "A/B/C" each live root "A" is asked for "B/C" until one has it. Inactive objects are
// found too.
SceneObject* find(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (auto& root : EngineLifecycle::impl().roots) {
    if (root->name() != rootName || root->isDestroyed()) {
      continue;
    }
    if (slash == std::string_view::npos) {
      return root.get();
    }
    if (SceneObject* found = root->find(path.substr(slash + 1))) {
      return found;
    }
  }
  return nullptr;
}

std::vector<SceneObject*> roots() {
  std::vector<SceneObject*> out;
  out.reserve(EngineLifecycle::impl().roots.size());
  for (auto& r : EngineLifecycle::impl().roots) {
    out.push_back(r.get());
  }
  return out;
}

namespace {
// Hangs a new tree under `parent` (none: the roots) and gives it its activity.
SceneObject* hang(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  SceneObject* raw = object.get();
  // The parent pointer and the place in the list must agree before anything runs on the object,
  // since setPosition and siblingIndex rely on both.
  A::setParentPointer(raw, parent);
  (parent != nullptr ? A::children(parent) : EngineLifecycle::impl().roots).push_back(std::move(object));
  A::refreshActive(raw, parent == nullptr || parent->activeInHierarchy());
  return raw;
}
}  // namespace

SceneObject* instantiate(const SceneObject* original, SceneObject* parent) {
  if (original == nullptr) {
    return nullptr;
  }
  SceneObject* raw = hang(SceneBuilder::copyTree(original), parent);
  EngineLifecycle::goLive(raw);
  return raw;
}

SceneObject* instantiate(const SceneObject* original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
  if (original == nullptr) {
    return nullptr;
  }
  // Placed before it wakes, so awake and onEnable see it where it belongs.
  SceneObject* raw = hang(SceneBuilder::copyTree(original), parent);
  // World values are turned into local ones through the parent, so this has to follow hang. The
  // local scale stays that of the original.
  raw->setPosition(position);
  raw->setRotation(rotation);
  EngineLifecycle::goLive(raw);
  return raw;
}

SceneObject* create(const std::string& name, SceneObject* parent) {
  return hang(std::make_unique<SceneObject>(name), parent);
}

void destroy(SceneObject* object, float delay) {
  if (object == nullptr || object->isTemplate()) {
    return;
  }
  // Without a delay the object is flagged at once, so searches by path skip it while it waits in
  // the queue. With a delay of 2 it stays findable for now.
  if (delay <= 0.0f) {
    A::destroyed(object) = true;
  }
  Engine::Impl& impl = EngineLifecycle::impl();
  // The entry holds a handle, which reads null if the object is freed earlier for another reason.
  impl.destroyQueue.push_back({ObjectHandle(object), delay, impl.frameCount});
}

void switchOff(SceneObject* object) {
  if (object == nullptr || object->isTemplate() || object->isLeaving()) {
    return;
  }
  A::switchingOff(object) = true;
  Engine::Impl& impl = EngineLifecycle::impl();
  impl.destroyQueue.push_back({ObjectHandle(object), 0.0f, impl.frameCount, true});
}

void destroy(Behaviour* behaviour) {
  if (behaviour == nullptr || behaviour->gameObject() == nullptr || behaviour->gameObject()->isTemplate()) {
    return;
  }
  // The owner's handle travels with the raw pointer because the owner holds its behaviours: once
  // the handle is null, the pointer must not be followed.
  EngineLifecycle::impl().behaviourDestroyQueue.push_back({ObjectHandle(behaviour->gameObject()), behaviour});
}

void dontDestroyOnLoad(SceneObject* object) {
  if (object == nullptr) {
    return;
  }
  // The flag goes on the root, so calling this on C in A/B/C keeps all of A.
  while (object->parent() != nullptr) {
    object = object->parent();
  }
  A::persistent(object) = true;
}

// The current scene goes on after this call; a second call before the name is taken up replaces
// the first.
void loadScene(const std::string& name) { EngineLifecycle::impl().pendingScene = name; }

std::string activeSceneName() { return EngineLifecycle::impl().activeScene; }
}  // namespace Scene

namespace Resources {
// The template table owns the result, and later loads of the same path return the same pointer.
// Misses are not remembered, so a missing path is tried and warned about again.
const SceneObject* load(const std::string& path) {
  auto& templates = EngineLifecycle::impl().templates;
  if (auto it = templates.find(path); it != templates.end()) {
    return it->second.get();
  }
  auto loaded = SceneBuilder::loadTemplateFile(path);
  if (!loaded) {
    spdlog::warn("ERROR : Resources/{} not found", path);
    return nullptr;
  }
  const SceneObject* raw = loaded.get();
  templates[path] = std::move(loaded);
  return raw;
}

namespace {
constexpr std::string_view kCachePrefix = "Cache/";

std::filesystem::path& cacheFolderOf() {
  static std::filesystem::path folder;
  return folder;
}

std::optional<std::filesystem::path> cachedFile(const std::string& path) {
  const std::string name = path.substr(kCachePrefix.size());
  // Without a cache folder nothing is found. Any name containing ".." is refused, even "a..b".
  if (cacheFolderOf().empty() || name.find("..") != std::string::npos) {
    return std::nullopt;
  }
  const std::filesystem::path file = cacheFolderOf() / name;
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? std::optional(file) : std::nullopt;
}
}  // namespace

void setCacheFolder(const std::filesystem::path& folder) { cacheFolderOf() = folder; }

const std::filesystem::path& cacheFolder() { return cacheFolderOf(); }

std::optional<std::vector<unsigned char>> loadBytes(const std::string& path) {
  Engine* engine = Engine::current();
  std::optional<std::filesystem::path> file =
      path.starts_with(kCachePrefix) ? cachedFile(path) : engine->findAsset("Resources/" + path);
  if (!file && !path.starts_with(kCachePrefix)) {
    // The exact name has been tried by now; the first extension that exists wins, so "level.bytes"
    // hides "level.txt".
    for (const char* ext : {".bytes", ".bin", ".txt", ".json", ".wav"}) {
      file = engine->findAsset("Resources/" + path + ext);
      if (file) {
        break;
      }
    }
  }
  if (!file) {
    return std::nullopt;
  }
  std::ifstream in(*file, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace Resources
