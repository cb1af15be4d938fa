/*
 * Holds the stage's decisions as plain functions: reward labels, the invitation after completion,
 * camera framing and zoom, the capture rectangle and the photo's payment. They work from their
 * arguments and keep no state, apart from the translations looked up for texts. StagePhotoMode
 * uses the last two and the hint rule.
 */
#include "scenes/StageRules.h"

#include <glm/geometric.hpp>

#include "core/AmountText.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"

namespace StageRules {
namespace {
constexpr int kReviewEveryWorlds = 3;
constexpr std::int64_t kTopWeaponPrice = -1;
// The map card's picture of a world, 300x225.
constexpr float kCardAspect = 4.0f / 3.0f;
// The card's view takes this share of a narrow screen's width, leaving a margin: the
// diorama reaches the card's edges, and photo mode's frame is narrower than the screen.
constexpr float kScreenShareOfCard = 0.85f;
constexpr float kZoomInShareOfStageView = 0.2f;
constexpr float kZoomOutShareOfStageView = 2.0f;
constexpr float kZoomSpeedOfRange = 0.001f;
// The hint about the first photo's reward.
constexpr std::size_t kRewardHint = 1;

std::string bonusText(const char* caption, float successBonus) {
  return KesFormat::format("{0} +{1}%", KesLocal::get(caption), successBonus);
}
}  // namespace

// Only a completed world fills the reward fields; before that, a bonus above 0 is announced as
// still to come.
ClearRewardLabels clearRewardLabels(float completeShare, std::int64_t clearRewardPerMinute, float successBonus) {
  ClearRewardLabels labels;
  const bool hasBonus = successBonus > 0.0f;
  if (completeShare >= 1.0f) {
    labels.reward = true;
    labels.rewardText = KesFormat::format(KesLocal::get("{0:n0}(자동생성1분)"), AmountText::amount(clearRewardPerMinute));
    labels.bonus = hasBonus;
    if (hasBonus) {
      labels.bonusText = bonusText("강화 확률 증가", successBonus);
    }
  } else {
    labels.bonusToCome = hasBonus;
    if (hasBonus) {
      labels.bonusToComeText = bonusOnCompletionText(successBonus);
    }
  }
  return labels;
}

std::string bonusOnCompletionText(float successBonus) { return bonusText("완료시 강화 확률 증가", successBonus); }

std::string completePercentText(float completeShare) {
  return KesFormat::format(KesLocal::get("{0:F1}% 완성"), completeShare * 100.0f);
}

// Without a review, indexes 0, 3 and 6 invite to one, while 4 invites to a photo.
Invitation completionInvitation(bool reviewGiven, int worldIndex) {
  return !reviewGiven && worldIndex % kReviewEveryWorlds == 0 ? Invitation::Review : Invitation::Photo;
}

float stageViewSize(float cardSize, float aspect) {
  if (!(aspect > 0.0f) || aspect >= kCardAspect * kScreenShareOfCard) {
    return cardSize;
  }
  return cardSize * kCardAspect / (aspect * kScreenShareOfCard);
}

StageFraming stageFraming(const glm::vec3& cardPosition, const glm::quat& cardRotation, float cardSize, float aspect,
                          const std::optional<glm::vec3>& groundCentre) {
  StageFraming framing{cardPosition, cardRotation, stageViewSize(cardSize, aspect)};
  // The card's picture has the ground off its middle; a screen fitted to its width would
  // cut the ground at one side.
  if (groundCentre) {
    const glm::vec3 right = cardRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = cardRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 offset = *groundCentre - cardPosition;
    // Only the sideways and upward parts of the offset are used, so the camera keeps its depth and
    // angle.
    framing.position = cardPosition + right * glm::dot(offset, right) + up * glm::dot(offset, up);
  }
  return framing;
}

// A stage size of 10 gives 2 to 20 and a speed of 0.018.
ZoomRange stageZoomRange(float stageSize) {
  ZoomRange range;
  range.in = kZoomInShareOfStageView * stageSize;
  range.out = kZoomOutShareOfStageView * stageSize;
  range.speed = (range.out - range.in) * kZoomSpeedOfRange;
  return range;
}

bool photoHintShown(std::size_t hint, bool shown, bool rewardDue) { return shown && (hint != kRewardHint || rewardDue); }

// A frame starting left of the screen keeps its right edge: x -20 with width 400 becomes x 0 with
// width 380.
PixelRect captureArea(float x, float y, float w, float h) {
  const bool pastLeft = x < 0.0f;
  return PixelRect{pastLeft ? 0 : static_cast<int>(x), static_cast<int>(y),
                   static_cast<int>(pastLeft ? x + w : w), static_cast<int>(h)};
}

// A current price of -1 falls back to the previous one; with no previous price the result is -1
// again, and so no payment.
std::optional<std::int64_t> photoSupport(std::int64_t currentPrice, std::optional<std::int64_t> previousPrice) {
  const std::int64_t support = currentPrice == kTopWeaponPrice ? previousPrice.value_or(kTopWeaponPrice) : currentPrice;
  if (support <= 0) {
    return std::nullopt;
  }
  return support;
}

}  // namespace StageRules
