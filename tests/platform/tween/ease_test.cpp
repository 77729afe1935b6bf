/*
 * Easing curves are sampled and compared with known values. A table supplies each curve's expected
 * values, and the parameterized suite runs the same two tests for each row, one for the quarter
 * points and one for the ends and out-of-range input. A separate test scans the back and bounce
 * curves in fine steps, since their extremes fall between the sampled quarters.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  std::array<float, 3> at;  // values at t = 0.25, 0.5, 0.75
};

// Reference values worked out from the published curve definitions.
constexpr EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0.250000f, 0.500000f, 0.750000f}},
    {Ease::InQuad, "InQuad", {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, "OutQuad", {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, "InOutQuad", {0.125000f, 0.500000f, 0.875000f}},
    {Ease::OutCubic, "OutCubic", {0.578125f, 0.875000f, 0.984375f}},
    {Ease::OutSine, "OutSine", {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InBack, "InBack", {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, "OutBack", {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, "InOutBack", {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::OutBounce, "OutBounce", {0.472656f, 0.765625f, 0.972656f}},
};

class EaseCurve : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, MatchesTheCurveAtQuarters) {
  const EaseCase& c = GetParam();
  // The tolerance leaves room for float rounding and for the six decimals of the table. OutQuad at
  // 0.25, for example, is 1 - 0.75 * 0.75 = 0.4375.
  EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at[0], 1e-5f);
  EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at[1], 1e-5f);
  EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.at[2], 1e-5f);
}

TEST_P(EaseCurve, EndpointsAreExactAndOutOfRangeIsClamped) {
  const Ease e = GetParam().ease;
  // Exact comparison is meant here: an animation has to finish on its target value, not a rounding
  // error away from it. NaN counts as the start of the curve.
  EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
  EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
  EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
  EXPECT_EQ(Evaluate(e, 3.0f), 1.0f);
  EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseCurve, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EaseCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // contain only characters that GoogleTest allows there, such as letters
                           // and digits.
                           return std::string(info.param.name);
                         });

// The shapes the screens rely on: overshoot past the end, dip below the start, bounce home.
TEST(EaseShape, BackCurvesLeaveTheRangeAndBounceStaysInside) {
  float outBackMax = 0, inBackMin = 0, bounceMax = 0;
  // Both ends are left out because they are tested exactly above.
  for (int i = 1; i < 1000; ++i) {
    const float t = static_cast<float>(i) / 1000;
    outBackMax = std::max(outBackMax, Evaluate(Ease::OutBack, t));
    inBackMin = std::min(inBackMin, Evaluate(Ease::InBack, t));
    bounceMax = std::max(bounceMax, Evaluate(Ease::OutBounce, t));
  }
  // The customary 1.70158 gives a 10% overshoot.
  EXPECT_NEAR(outBackMax, 1.1f, 0.001f);
  // InBack is OutBack turned around, so its dip is as deep as the other's overshoot.
  EXPECT_NEAR(inBackMin, -0.1f, 0.001f);
  EXPECT_LE(bounceMax, 1.0f);
  // Close to the end the last bounce is already rising to 1, at about 0.9993 here, so there is no
  // jump at the finish.
  EXPECT_GT(Evaluate(Ease::OutBounce, 0.999f), 0.999f);
}

}  // namespace
}  // namespace engine
