/*
 * Checks the stage's rules as pure functions, without a scene or a running engine: reward labels,
 * the invitation after a finished world, the framing and zoom of the camera, photo hints, the
 * capture area and the photo reward. Each test passes plain numbers and compares the result with
 * worked values, mostly from a table of cases. The only shared state is the language, which the
 * fixture sets before each test.
 */
#include <gtest/gtest.h>

#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/KesLocal.h"
#include "scenes/StageRules.h"

namespace {

class StageRulesTest : public ::testing::Test {
 protected:
  // The expected labels are Korean literals, so the language must be set before any of them is
  // built.
  void SetUp() override { ASSERT_TRUE(KesLocal::setLanguage("Korean")); }
};

TEST_F(StageRulesTest, ClearRewardLabelsFollowCompletionAndBonus) {
  struct Case {
    float share;
    float bonus;
    StageRules::ClearRewardLabels expected;
  };
  // Below a share of 1 only the promise of a bonus may show; at 1 the reward and the earned bonus
  // replace it. A bonus of 0 hides its label in both states. Amounts are grouped by thousands, and
  // percentages drop a needless fraction: 5 gives "+5%", 2.5 gives "+2.5%".
  const Case cases[] = {
      {40.0f / 64.0f, 5.0f, {false, "", false, "", true, "완료시 강화 확률 증가 +5%"}},
      {40.0f / 64.0f, 0.0f, {false, "", false, "", false, ""}},
      {1.0f, 2.5f, {true, "12,345(자동생성1분)", true, "강화 확률 증가 +2.5%", false, ""}},
      {1.0f, 0.0f, {true, "12,345(자동생성1분)", false, "", false, ""}},
  };
  for (const Case& c : cases) {
    const StageRules::ClearRewardLabels got = StageRules::clearRewardLabels(c.share, 12345, c.bonus);
    EXPECT_EQ(got.reward, c.expected.reward) << c.share << " " << c.bonus;
    EXPECT_EQ(got.rewardText, c.expected.rewardText);
    EXPECT_EQ(got.bonus, c.expected.bonus);
    EXPECT_EQ(got.bonusText, c.expected.bonusText);
    EXPECT_EQ(got.bonusToCome, c.expected.bonusToCome);
    EXPECT_EQ(got.bonusToComeText, c.expected.bonusToComeText);
  }
  EXPECT_EQ(StageRules::completePercentText(40.0f / 64.0f), "62.5% 완성");
}

TEST_F(StageRulesTest, ACompletedWorldAsksForAReviewEveryThirdWorldUntilOneIsGiven) {
  using StageRules::Invitation;
  // The first argument says whether a review was already given, the second is the number of
  // completed worlds. 0 and 3 divide evenly by three and ask for a review, 4 does not; once one is
  // given, the photo invitation takes its place.
  EXPECT_EQ(StageRules::completionInvitation(false, 0), Invitation::Review);
  EXPECT_EQ(StageRules::completionInvitation(false, 3), Invitation::Review);
  EXPECT_EQ(StageRules::completionInvitation(false, 4), Invitation::Photo);
  EXPECT_EQ(StageRules::completionInvitation(true, 3), Invitation::Photo);
}

TEST_F(StageRulesTest, TheStageFitsTheCardsWholeWidthOnANarrowScreenAndItsHeightOnAWideOne) {
  struct Case {
    float aspect;
    float visibleCardWidths;  // how many card widths the screen's width shows
  };
  const float cardSize = 7.0f;
  // A size is half the visible height, so the card is 14 high and, at 4:3, about 18.67 wide.
  const float cardWidth = 2.0f * cardSize * 4.0f / 3.0f;
  for (const Case& c : {Case{9.0f / 16.0f, 1.0f / 0.85f}, Case{9.0f / 19.5f, 1.0f / 0.85f}, Case{3.0f / 4.0f, 1.0f / 0.85f}}) {
    const float size = StageRules::stageViewSize(cardSize, c.aspect);
    // On a narrow screen the card fills 85% of the width. At 9:16 that means a size of about 18.67
    // / (0.85 * 2 * 0.5625) = 19.52.
    EXPECT_NEAR(2.0f * size * c.aspect / cardWidth, c.visibleCardWidths, 1e-4f) << c.aspect;
  }
  for (const float wide : {4.0f / 3.0f, 16.0f / 9.0f}) {
    EXPECT_FLOAT_EQ(StageRules::stageViewSize(cardSize, wide), cardSize) << wide;
  }
  // An aspect of 0 must not reach a division; the card's own size is the answer.
  EXPECT_FLOAT_EQ(StageRules::stageViewSize(cardSize, 0.0f), cardSize) << "no screen yet";
}

TEST_F(StageRulesTest, TheStageKeepsTheCardsAngleAndSlidesAcrossItsViewToCentreTheGround) {
  struct Case {
    const char* name;
    glm::vec3 card;
    glm::vec3 degrees;
    std::optional<glm::vec3> ground;
  };
  // In the straight case the result can be worked out by hand: the view slides to (3, -1, -20),
  // taking x and y from the ground and keeping the card's z.
  const Case cases[] = {
      {"looking down at an angle", {10.0f, 12.0f, -10.0f}, {35.0f, -45.0f, 0.0f}, glm::vec3{1.5f, 0.0f, -2.0f}},
      {"straight along z", {0.0f, 0.0f, -20.0f}, {0.0f, 0.0f, 0.0f}, glm::vec3{3.0f, -1.0f, 4.0f}},
      {"no ground", {10.0f, 12.0f, -10.0f}, {35.0f, -45.0f, 0.0f}, std::nullopt},
  };
  const float aspect = 720.0f / 1280.0f;
  for (const Case& c : cases) {
    const glm::quat turn(glm::radians(c.degrees));
    const StageRules::StageFraming got = StageRules::stageFraming(c.card, turn, 7.0f, aspect, c.ground);
    EXPECT_EQ(got.rotation, turn) << c.name;
    EXPECT_FLOAT_EQ(got.size, StageRules::stageViewSize(7.0f, aspect)) << c.name;
    const glm::vec3 forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
    // Moving along the view would change the distance to the stage, so the shift from the card
    // must have no part in the forward direction.
    EXPECT_NEAR(glm::dot(got.position - c.card, forward), 0.0f, 1e-4f) << c.name << ": across the view, not along it";
    if (!c.ground) {
      EXPECT_EQ(got.position, c.card) << c.name << ": the card's own place";
      continue;
    }
    const glm::vec3 centre = *c.ground;
    // The ground's centre may lie ahead of the camera but neither to its side nor above or below
    // it, which puts it in the middle of the picture.
    EXPECT_NEAR(glm::dot(centre - got.position, turn * glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f) << c.name;
    EXPECT_NEAR(glm::dot(centre - got.position, turn * glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-4f) << c.name;
  }
}

TEST_F(StageRulesTest, TheStageZoomsFromAFifthToTwiceItsViewAtAThousandthOfThatRangeAStep) {
  struct Case {
    float stageSize;
    StageRules::ZoomRange expected;
  };
  // For size 10 the limits are 2 and 20, and a step is (20 - 2) / 1000 = 0.018. Size 0 gives an
  // empty range and no movement.
  const Case cases[] = {
      {10.0f, {2.0f, 20.0f, 0.018f}},
      {7.5f, {1.5f, 15.0f, 0.0135f}},
      {0.0f, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const StageRules::ZoomRange got = StageRules::stageZoomRange(c.stageSize);
    EXPECT_FLOAT_EQ(got.in, c.expected.in) << c.stageSize;
    EXPECT_FLOAT_EQ(got.out, c.expected.out) << c.stageSize;
    EXPECT_FLOAT_EQ(got.speed, c.expected.speed) << c.stageSize;
  }
}

TEST_F(StageRulesTest, PhotoHintsShowTogetherButTheRewardHintOnlyWhileTheRewardIsDue) {
  struct Case {
    std::size_t hint;
    bool shown;
    bool rewardDue;
    bool expected;
  };
  // Only hint 1 depends on the reward being due; hints 0 and 2 follow the shown flag alone, and no
  // hint appears while that flag is off.
  const Case cases[] = {
      {0, true, true, true},   {0, true, false, true},   {1, true, true, true},  {1, true, false, false},
      {2, true, false, true},  {0, false, true, false},  {1, false, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StageRules::photoHintShown(c.hint, c.shown, c.rewardDue), c.expected)
        << c.hint << " " << c.shown << " " << c.rewardDue;
  }
}

TEST_F(StageRulesTest, ThePhotoFrameIsCutAtTheLeftEdgeOnly) {
  struct Case {
    float x, y, w, h;
    PixelRect expected;
  };
  // Fractions are cut off, not rounded: 40.6 becomes 40. A frame starting at -30 moves to 0 and
  // loses those 30 from its width, 640 to 610, so its right edge stays put. A negative y and an
  // oversized frame pass through unchanged.
  const Case cases[] = {
      {40.6f, 210.9f, 640.7f, 860.2f, {40, 210, 640, 860}},
      {-30.0f, 200.0f, 640.0f, 860.0f, {0, 200, 610, 860}},
      {10.0f, -20.0f, 900.0f, 1400.0f, {10, -20, 900, 1400}},
  };
  for (const Case& c : cases) {
    const PixelRect got = StageRules::captureArea(c.x, c.y, c.w, c.h);
    EXPECT_EQ(got.x, c.expected.x) << c.x;
    EXPECT_EQ(got.y, c.expected.y) << c.x;
    EXPECT_EQ(got.width, c.expected.width) << c.x;
    EXPECT_EQ(got.height, c.expected.height) << c.x;
  }
}

TEST_F(StageRulesTest, TheFirstPhotoPaysTheNextLevelOrForTheTopWeaponTheLevelBefore) {
  // The first amount belongs to the next level, the second to the level before; -1 means there is
  // none.
  EXPECT_EQ(StageRules::photoSupport(5000, 3000), 5000);
  EXPECT_EQ(StageRules::photoSupport(-1, 3000), 3000);
  EXPECT_EQ(StageRules::photoSupport(-1, std::nullopt), std::nullopt);
  EXPECT_EQ(StageRules::photoSupport(-1, -1), std::nullopt);
  // Only -1 leads to the second amount. A next amount of 0 pays nothing, even though 3000 is on
  // offer.
  EXPECT_EQ(StageRules::photoSupport(0, 3000), std::nullopt);
}

}  // namespace
