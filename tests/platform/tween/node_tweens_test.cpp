/*
 * Checks the tweens that animate scene nodes and their components by stepping an engine by hand
 * and reading the results back. The tests build tweens on the fixture's own engine, advance it by
 * chosen amounts and compare position, scale, rotation, colour or fill with values worked out from
 * the parent's transform and the ease. Simple properties share one parameterised test driven by a
 * table of cases. The last tests cover lifetime: tweens ended by target, by the death of a node or
 * component, or not made at all for a null target.
 */
#include "platform/tween/node_tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"
#include "platform/tween/tween_engine.h"
#include "platform/widgets/graphic.h"

namespace engine {
namespace {

// Gives the fade and colour tests a Graphic they can create. Drawing does nothing because only
// colour and alpha are read back.
class Swatch : public Graphic {
 public:
  std::string_view ClassName() const override { return "Swatch"; }
  void Draw(DrawList&, const DrawContext&, const Affine2&) override {}
};

// Anything with a fill amount, as a ring image has.
class Ring : public Component {
 public:
  std::string_view ClassName() const override { return "Ring"; }
  // Ring is declared only in this test, so DOFillAmount has to work from the members of the type
  // it is given, not from a fixed widget class.
  float fillAmount() const { return fill; }
  void SetFillAmount(float v) { fill = v; }
  float fill = 1;
};

// World positions pass through the parent's scale and offset in float arithmetic, so they are
// compared within 0.001 on each axis instead of exactly.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A scaled, shifted parent, so world and local moves differ.
class NodeTweenTest : public testing::Test {
 protected:
  // A local point (x, y) under this parent lies at world (100 + 2x, 50 + 2y), which is where the
  // expected positions come from. The node starts at local (0, 0), world (100, 50).
  NodeTweenTest() : root("root") {
    parent = root.CreateChild("parent");
    parent->SetAnchoredPosition({100, 50});
    parent->SetLocalScale(2);
    node = parent->CreateChild("node");
  }
  // Passes the same step as scaled and unscaled time, so these tests do not depend on the time
  // scale.
  void Advance(float dt) { tweens.Update(dt, dt); }

  // Declared before the node tree, so it is destroyed after it: a dying node ends its tweens, and
  // the engine must still exist then.
  TweenEngine tweens;
  Node root;
  Node* parent;
  Node* node;
};

TEST_F(NodeTweenTest, MovesReachTheirEndInTheirOwnSpace) {
  DOMove(node, {300, 250}, 1, tweens).SetEase(Ease::Linear);
  Advance(0.5f);
  ExpectNear(node->worldPosition(), {200, 150});  // from the parent's pivot (100, 50)
  Advance(0.5f);
  ExpectNear(node->worldPosition(), {300, 250});
  // The world target seen from the parent: (300 - 100) / 2 and (250 - 50) / 2.
  ExpectNear(node->localPosition(), {100, 100});

  DOLocalMove(node, {0, 10}, 1, tweens);
  // The parent moves while the child's local tween runs, and the local result must not notice.
  // With the parent at (0, 0) and scale 2, local (0, 10) ends at world (0, 20).
  DOAnchorPos(parent, {0, 0}, 1, tweens);
  Advance(1);
  ExpectNear(node->localPosition(), {0, 10});
  ExpectNear(node->worldPosition(), {0, 20});
}

TEST_F(NodeTweenTest, SingleAxisMovesKeepTheOtherAxis) {
  node->SetLocalPosition({5, 7});
  DOLocalMoveX(node, 50, 1, tweens);
  // Both tweens write the same node's position in the same update, so each must leave the other's
  // axis as it finds it or one of the two results is lost.
  DOMoveY(node, 0, 1, tweens);
  Advance(1);
  ExpectNear(node->localPosition(), {50, -25});  // world y 0 is local -25 under the parent
}

TEST_F(NodeTweenTest, OffsetMovesAddToWhereTheNodeIsWhenTheyStart) {
  node->SetLocalPosition({10, 10});
  DOLocalMoveBy(node, {0, -10}, 0.5f, tweens).SetDelay(0.5f);
  node->SetLocalPosition({20, 20});  // before the start: the offset applies from here
  Advance(1);
  ExpectNear(node->localPosition(), {20, 10});
  DOMoveBy(node, {40, 0}, 0.5f, tweens);  // world units: 20 local under a parent of scale 2
  Advance(1);
  ExpectNear(node->localPosition(), {40, 10});
}

// Bobbing for ever (down by 10, up by 10) must never drift.
TEST_F(NodeTweenTest, ALoopedBobReturnsToTheSameSpot) {
  node->SetLocalPosition({0, 0});
  SequenceRef bob = Tweens::Sequence(tweens)
                        .Append(DOLocalMoveBy(node, {0, -10}, 0.5f, tweens))
                        .Append(DOLocalMoveBy(node, {0, 10}, 0.5f, tweens))
                        .SetLoops(-1);
  bob.SetTarget(node);
  for (int i = 0; i < 600; ++i) Advance(1.0f / 60);  // ten bobs
  ExpectNear(node->localPosition(), {0, 0});
  // Half a pass later only the downward child has played, so the node is at its lowest point. An
  // error left behind by each pass would have added up ten times by now.
  Advance(0.5f);
  ExpectNear(node->localPosition(), {0, -10});
}

TEST_F(NodeTweenTest, AJumpPeaksHalfWayAtItsPowerAndLandsOnTheEnd) {
  node->SetWorldPosition({0, 0});
  // After the end point come the peak height, the number of hops and the duration. The height
  // follows a parabola: a quarter of the way along it is 4 * 40 * 0.25 * 0.75 = 30, and half way
  // it is the full 40.
  DOJump(node, {100, 0}, 40, 1, 1, tweens).SetEase(Ease::Linear);
  Advance(0.25f);
  ExpectNear(node->worldPosition(), {25, 30});
  Advance(0.25f);
  ExpectNear(node->worldPosition(), {50, 40});
  Advance(0.5f);
  ExpectNear(node->worldPosition(), {100, 0});

  DOJump(node, {100, 100}, 10, 2, 1, tweens).SetEase(Ease::Linear);
  Advance(0.25f);
  ExpectNear(node->worldPosition(), {100, 35});  // first hop's top: a quarter of the way plus 10
  Advance(0.25f);
  ExpectNear(node->worldPosition(), {100, 50});  // between the hops, on the straight way
}

// One row of the property test: make starts a tween of duration 1, and read returns the property
// as a list, so properties with one number and with two share the same checks. The lambdas in the
// table capture nothing, which lets them be plain function pointers.
struct NodeCase {
  const char* name;
  TweenRef (*make)(Node*, TweenEngine&);
  std::vector<float> (*read)(const Node&);
  std::vector<float> half, end;
};

// The half values assume a new node's scale of (1, 1) and size delta of (100, 100), plus the
// rotation of 30 that the test sets. ScaleXY to (3, 0), for instance, is at (2, 0.5) half way.
const NodeCase kNodeCases[] = {
    {"Scale",
     [](Node* n, TweenEngine& e) { return DOScale(n, 3, 1, e); },
     [](const Node& n) {
       return std::vector<float>{n.localScale().x, n.localScale().y};
     },
     {2, 2},
     {3, 3}},
    {"ScaleXY",
     [](Node* n, TweenEngine& e) {
       return DOScaleXY(n, {3, 0}, 1, e);
     },
     [](const Node& n) {
       return std::vector<float>{n.localScale().x, n.localScale().y};
     },
     {2, 0.5f},
     {3, 0}},
    {"ScaleY",
     [](Node* n, TweenEngine& e) { return DOScaleY(n, 0, 1, e); },
     [](const Node& n) {
       return std::vector<float>{n.localScale().x, n.localScale().y};
     },
     {1, 0.5f},
     {1, 0}},
    {"ScaleX",
     [](Node* n, TweenEngine& e) { return DOScaleX(n, 2, 1, e); },
     [](const Node& n) {
       return std::vector<float>{n.localScale().x, n.localScale().y};
     },
     {1.5f, 1},
     {2, 1}},
    {"Rotate",
     [](Node* n, TweenEngine& e) { return DORotate(n, -360, 1, e); },
     [](const Node& n) { return std::vector<float>{n.rotation()}; },
     {-165},
     {-360}},
    {"RotateBy",
     [](Node* n, TweenEngine& e) { return DORotateBy(n, 20, 1, e); },
     [](const Node& n) { return std::vector<float>{n.rotation()}; },
     {40},
     {50}},
    {"SizeDelta",
     [](Node* n, TweenEngine& e) {
       return DOSizeDelta(n, {200, 0}, 1, e);
     },
     [](const Node& n) {
       return std::vector<float>{n.sizeDelta().x, n.sizeDelta().y};
     },
     {150, 50},
     {200, 0}},
};

class NodePropertyTest : public NodeTweenTest, public testing::WithParamInterface<NodeCase> {};

TEST_P(NodePropertyTest, ReachesHalfAndEnd) {
  // A start other than zero tells absolute turns from relative ones. Rotate to -360 is at (30 -
  // 360) / 2 = -165 half way, so the angle is neither wrapped nor taken the short way round;
  // RotateBy 20 ends at 50.
  node->SetRotation(30);
  GetParam().make(node, tweens).SetEase(Ease::Linear);
  Advance(0.5f);
  const auto half = GetParam().read(*node);
  const auto& expected = GetParam().half;
  // Stops the test on a mismatch, since the loop below indexes both lists by the same counter.
  ASSERT_EQ(half.size(), expected.size());
  for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], expected[i], 1e-4f) << i;
  Advance(0.5f);
  // Exact on purpose: the last step must land on the end value itself, with no rounding left from
  // interpolation.
  EXPECT_EQ(GetParam().read(*node), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Properties, NodePropertyTest, testing::ValuesIn(kNodeCases),
                         [](const testing::TestParamInfo<NodeCase>& info) {
                           // Becomes part of the test's name, so it must be unique and made of
                           // letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(NodeTweenTest, FadesAndColoursStayInRange) {
  Swatch* swatch = node->AddComponent<Swatch>();
  swatch->SetColor({1, 0, 0, 1});
  // Going from 1 to 0, an eased factor below zero pushes alpha above 1: a factor of -0.06 would
  // give 1.06. The check after the first step expects it held at 1.
  DOFade(swatch, 0, 1, tweens).SetEase(Ease::InBack);  // dips below the start first
  Advance(0.25f);
  EXPECT_EQ(swatch->alpha(), 1.0f);
  Advance(0.75f);
  EXPECT_EQ(swatch->alpha(), 0.0f);
  DOColor(swatch, {0, 0, 1, 1}, 1, tweens).SetEase(Ease::Linear);
  Advance(0.5f);
  // The fade left the swatch at (1, 0, 0, 0), so alpha climbs back from 0 while red turns to blue.
  EXPECT_EQ(swatch->color(), (Color{0.5f, 0, 0.5f, 0.5f}));
}

TEST_F(NodeTweenTest, FillAmountRunsDownLinearly) {
  Ring* ring = node->AddComponent<Ring>();
  int done = 0;
  DOFillAmount(ring, 0, 10, tweens).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  Advance(2.5f);
  EXPECT_FLOAT_EQ(ring->fill, 0.75f);
  Advance(7.5f);
  EXPECT_EQ(ring->fill, 0.0f);
  EXPECT_EQ(done, 1);
}

TEST_F(NodeTweenTest, KillByTargetStopsEveryTweenOfThatTargetOnly) {
  Node* other = parent->CreateChild("other");
  Swatch* swatch = node->AddComponent<Swatch>();
  int sequenceDone = 0, moveDone = 0;
  DOScale(node, 2, 1, tweens);
  DOLocalMove(node, {50, 0}, 1, tweens).OnComplete([&] { ++moveDone; });
  DOFade(swatch, 0, 1, tweens);
  DOScale(other, 2, 1, tweens).SetEase(Ease::Linear);
  // A sequence moving both: only the node's part stops, the rest plays on.
  Tweens::Sequence(tweens)
      .Append(DORotate(node, 90, 1, tweens))
      .Join(DORotate(other, 90, 1, tweens).SetEase(Ease::Linear))
      .OnComplete([&] { ++sequenceDone; });
  Advance(0.5f);
  // Counts the scale, the move and the rotation inside the sequence. The fade is not among them
  // because its target is the swatch, not the node that owns it.
  EXPECT_EQ(tweens.Kill(node), 3);
  EXPECT_EQ(tweens.Kill(swatch), 1);
  // Taken after the kill, so that any later change must come from a tween that is still running.
  const Vec2 scale = node->localScale();
  const float rotation = node->rotation();
  Advance(1);
  EXPECT_EQ(node->localScale(), scale);
  EXPECT_EQ(node->rotation(), rotation);
  EXPECT_LT(swatch->alpha(), 1.0f);
  EXPECT_GT(swatch->alpha(), 0.0f);
  EXPECT_EQ(other->localScale(), (Vec2{2, 2}));
  EXPECT_EQ(other->rotation(), 90.0f);
  EXPECT_EQ(moveDone, 0);
  // Losing a child neither cancels the sequence nor holds it up: it still completes once, at its
  // full length.
  EXPECT_EQ(sequenceDone, 1);
}

TEST_F(NodeTweenTest, KillByTargetWithCompleteSetsTheEndValues) {
  int done = 0;
  DOScale(node, 2, 1, tweens).OnComplete([&] { ++done; });
  // Still waiting in its delay when killed, yet completing must take it to its end as well.
  DOLocalMove(node, {7, 7}, 1, tweens).SetDelay(5);
  Advance(0.1f);
  tweens.Kill(node, true);
  EXPECT_EQ(node->localScale(), (Vec2{2, 2}));
  ExpectNear(node->localPosition(), {7, 7});
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(NodeTweenTest, ADestroyedTargetEndsItsTweensWithoutCallbacks) {
  int callbacks = 0;
  Node* doomed = parent->CreateChild("doomed");
  Swatch* swatch = doomed->AddComponent<Swatch>();
  DOScale(doomed, 2, 1, tweens).OnComplete([&] { ++callbacks; });
  DOFade(swatch, 0, 1, tweens).OnUpdate([&] { ++callbacks; }).SetDelay(0.5f);
  TweenRef pending = DOMove(doomed, {1, 1}, 1, tweens).OnStart([&] { ++callbacks; });
  int sequenceEnded = 0;
  Tweens::Sequence(tweens)
      .Append(DOLocalMove(doomed, {9, 9}, 1, tweens).OnComplete([&] { ++callbacks; }))
      .Join(DOScale(node, 3, 1, tweens))
      .AppendCallback([&] { ++sequenceEnded; });  // the sequence itself plays on
  Advance(0.25f);
  // The step above has already fired the pending tween's start callback. Clearing the count leaves
  // only what fires after the node is gone.
  callbacks = 0;
  // Detach hands over ownership of the node, so the reset destroys it at once, together with its
  // swatch.
  doomed->Detach().reset();
  // The sequence is the one left: its part on the doomed node has ended, but its part on the other
  // node goes on.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  EXPECT_FALSE(pending.IsActive());
  Advance(2);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(node->localScale(), (Vec2{3, 3}));
  EXPECT_EQ(sequenceEnded, 1);
}

TEST_F(NodeTweenTest, ARemovedComponentEndsItsTweens) {
  Swatch* swatch = node->AddComponent<Swatch>();
  Ring* ring = node->AddComponent<Ring>();
  int callbacks = 0;
  DOFade(swatch, 0, 1, tweens).OnComplete([&] { ++callbacks; });
  DOFillAmount(ring, 0, 1, tweens).OnComplete([&] { ++callbacks; });
  Advance(0.5f);
  // The node itself lives on, so the tweens must follow the component's lifetime and not the
  // node's. Both are half way here, so neither has completed yet.
  node->RemoveComponent(swatch);
  node->RemoveComponent(ring);
  Advance(1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(NodeTweenTest, NullTargetsGiveEmptyHandles) {
  // Setters on an empty handle do nothing and return a handle, so callers can chain them without
  // checking the target first.
  TweenRef t = DOMove(nullptr, {1, 1}, 1, tweens).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(static_cast<bool>(t));
  EXPECT_FALSE(DOFade(nullptr, 0, 1, tweens).IsActive());
  // The cast supplies the component type, which a bare nullptr could not.
  EXPECT_FALSE(DOFillAmount(static_cast<Ring*>(nullptr), 0, 1, tweens).IsActive());
  Advance(1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
