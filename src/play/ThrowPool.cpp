/*
 * Reuses the thrown objects of one template at a time. mlst_Made records which objects belong to
 * the pool, and mlst_Waiting holds those that take may hand out again once they are off. Both keep
 * handles, so objects freed by the scene are noticed and dropped.
 */
#include "play/ThrowPool.h"

#include <algorithm>

namespace {
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

bool alive(const ObjectHandle& h) { return h.get() != nullptr && !h.get()->isDestroyed(); }
}  // namespace

SceneObject* ThrowPool::take(const SceneObject* prefab) {
  if (prefab != mp_Prefab) {
    letGo();
    mp_Prefab = prefab;
  }
  std::erase_if(mlst_Waiting, [](const ObjectHandle& h) { return !alive(h); });
  const auto ready = std::find_if(mlst_Waiting.begin(), mlst_Waiting.end(),
                                  [](const ObjectHandle& h) { return !h.get()->activeSelf(); });
  if (ready != mlst_Waiting.end()) {
    SceneObject* knife = ready->get();
    mlst_Waiting.erase(ready);
    return knife;
  }
  std::erase_if(mlst_Made, [](const ObjectHandle& h) { return !alive(h); });
  SceneObject* knife = Scene::instantiate(prefab, glm::vec3(0.0f), kNoRotation);
  // New knives start off, like reused ones, so the caller treats both alike.
  knife->setActive(false);
  mlst_Made.push_back(knife->handle());
  return knife;
}

void ThrowPool::putAway(SceneObject* thrown) {
  const bool ours =
      std::any_of(mlst_Made.begin(), mlst_Made.end(), [thrown](const ObjectHandle& h) { return h.get() == thrown; });
  if (!ours) {
    Scene::destroy(thrown);
  } else if (thrown->activeSelf() && !thrown->isLeaving()) {
    // A knife already off or leaving is not queued again, as a second entry could hand it to two
    // throws.
    Scene::switchOff(thrown);
    mlst_Waiting.push_back(thrown->handle());
  }
}

void ThrowPool::letGo() {
  for (const ObjectHandle& h : mlst_Waiting) {
    if (alive(h)) {
      Scene::destroy(h.get());
    }
  }
  mlst_Waiting.clear();
  // Those still in the air end as any other throw does.
  mlst_Made.clear();
}
