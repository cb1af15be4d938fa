#pragma once
#include "platform/Scene.h"

// Marks the root of a world's diorama template.
class WorldInfo : public BehaviourOf<WorldInfo> {
 public:
  static constexpr const char* kTypeName = "WorldInfo";
};
