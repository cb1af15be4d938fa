#pragma once
#include "platform/Scene.h"

// The sky behind the play field: its Sprite shows the background picture of the world
// being played ("UI/Background_" and the world's image name), so each world is played
// in its own colours.
class WorldBackground : public BehaviourOf<WorldBackground> {
 public:
  static constexpr const char* kTypeName = "WorldBackground";
  void start() override;
};
