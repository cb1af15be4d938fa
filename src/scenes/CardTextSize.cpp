#include "scenes/CardTextSize.h"

#include <algorithm>
#include <vector>

#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {
// In interface units on screen: the full-size map's progress and price figures.
constexpr float kSmallestLetters = 20.0f;
}  // namespace

void keepCardTextReadable(SceneObject* card, float scale) {
  std::vector<Label*> labels;
  card->getComponentsInChildren<Label>(labels, true);
  for (Label* label : labels) {
    SceneObject* holder = label->gameObject();
    // The width the scene gave it, whatever enlargement it had before.
    const float enlarged = holder->localScale().x;
    const float width = label->size.x * enlarged;
    const float drawn = static_cast<float>(label->fontSize) * scale;
    const float enlarge = std::max(1.0f, kSmallestLetters / drawn);
    holder->setLocalScale(glm::vec3(enlarge, enlarge, 1.0f));
    label->size.x = width / enlarge;
  }
}
