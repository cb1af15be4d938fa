#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Euler angles in degrees, applied about z first, then x, then y — the order the game's
// angles are authored in. Read back in [0, 360).
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& rotation);
