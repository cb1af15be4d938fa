#pragma once
#include <string>
#include <vector>

#include "platform/Scene.h"

// A picture drawn with words in it (the title logo): its Sprite shows `pictures[i]`
// when the game speaks `languages[i]`, and the scene file's picture otherwise.
class LocalizedPicture : public BehaviourOf<LocalizedPicture> {
 public:
  static constexpr const char* kTypeName = "LocalizedPicture";

  std::vector<std::string> languages;
  std::vector<std::string> pictures;

  void fields(FieldVisitor& v) override;
  void start() override;
};
