/*
 * Finds the standing damage number that a new hit joins, and records new ones.
 */
#include "play/DamageNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

DamageNumbers::Shown* DamageNumbers::joining(glm::vec2 at) {
  // Entries with an empty handle go first, so they neither count towards kMost nor get joined.
  std::erase_if(mlst_Shown, [](const Shown& shown) { return !shown.number; });
  Shown* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (Shown& shown : mlst_Shown) {
    const glm::vec2 apart = glm::abs(shown.at - at);
    // Measured in rooms: 85 across and 30 up give 0.5 + 0.5 = 1.
    const float distance = apart.x / kRoom.x + apart.y / kRoom.y;
    const bool inRoom = apart.x < kRoom.x && apart.y < kRoom.y;
    if ((inRoom || mlst_Shown.size() >= kMost) && distance < nearestDistance) {
      nearest = &shown;
      nearestDistance = distance;
    }
  }
  // Points into mlst_Shown, so a later add() or joining() can invalidate it.
  return nearest;
}

void DamageNumbers::add(ObjectHandle number, glm::vec2 at, std::int64_t total) {
  mlst_Shown.push_back(Shown{std::move(number), at, total});
}
