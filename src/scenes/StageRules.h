#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Capture.h"

// The stage scene's rules, apart from the scene: what its clear-reward labels say, what
// a completed world invites the player to do, how the photo frame becomes a screen
// rectangle and what the first photo of a world pays.
namespace StageRules {

// The three clear-reward labels of a world: which are on, and their texts.
struct ClearRewardLabels {
  bool reward = false;
  std::string rewardText;
  bool bonus = false;
  std::string bonusText;
  bool bonusToCome = false;
  std::string bonusToComeText;
};
// `completeShare` is the collected share of the world's objects (0 to 1).
ClearRewardLabels clearRewardLabels(float completeShare, std::int64_t clearRewardPerMinute, float successBonus);

// "완료시 강화 확률 증가 +1.5%": the level-up bonus a world gives once completed.
std::string bonusOnCompletionText(float successBonus);

// "40/64" beside "62.5% 완성".
std::string completePercentText(float completeShare);

enum class Invitation { Review, Photo };
// A completed world asks for a review every third world until the player has given one,
// and for a photo otherwise.
Invitation completionInvitation(bool reviewGiven, int worldIndex);

// The stage's orthographic size that shows a world as its card on the map does: the
// card's 4:3 picture through the world's title camera of size `cardSize`, fitted with a
// margin across a screen of `aspect` (width over height) narrower than the card, as
// phones are; a wider screen shows the card's own height.
float stageViewSize(float cardSize, float aspect);

// Where the stage's camera stands and what it takes in: the card camera's place and
// angle, slid across its view (keeping the angle) until the ground's centre, where the
// world has a ground, is in the middle, at the stage's view size.
struct StageFraming {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float size = 0.0f;
};
StageFraming stageFraming(const glm::vec3& cardPosition, const glm::quat& cardRotation, float cardSize, float aspect,
                          const std::optional<glm::vec3>& groundCentre);

// How far the player may zoom the stage, as orthographic sizes, and how fast: from a
// fifth to twice the stage's view `stageSize`, crossed at one thousandth per step.
struct ZoomRange {
  float in = 0.0f;
  float out = 0.0f;
  float speed = 0.0f;
};
ZoomRange stageZoomRange(float stageSize);

// Whether photo mode's hint `hint` shows: all of them while `shown`, the one about the
// first photo's reward only while that reward is due.
bool photoHintShown(std::size_t hint, bool shown, bool rewardDue);

// The frame's bottom-left corner (x, y) and extent (w, h) in screen pixels, as whole
// pixels; a frame reaching past the left edge is cut there.
PixelRect captureArea(float x, float y, float w, float h);

// What the first photo of a world pays: the gold the next weapon level costs, or for the
// top weapon (price -1) what the level before it cost; none when nothing is to pay.
std::optional<std::int64_t> photoSupport(std::int64_t currentPrice, std::optional<std::int64_t> previousPrice);

}  // namespace StageRules
