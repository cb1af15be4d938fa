#pragma once
#include <string>

#include "platform/Scene.h"

// The badge of the store the rating invitation sends the player to: its Sprite shows
// the picture of that store; with no store (a development desktop) the badge is hidden.
class StoreBadge : public BehaviourOf<StoreBadge> {
 public:
  static constexpr const char* kTypeName = "StoreBadge";

  std::string googlePlayPicture;
  std::string appStorePicture;
  std::string oneStorePicture;

  void fields(FieldVisitor& v) override;
  void start() override;
};
