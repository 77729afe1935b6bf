/*
 * Exercises the scene node: placement from anchors, pivot and size, lookup and reordering in the
 * tree, and the lifecycle calls that reach components. Placement is checked in world coordinates,
 * with parents passing their rectangle and transform down. Lifecycle tests attach probes that
 * write to one journal, so a single comparison covers which calls were made and in what order.
 * Destruction has two stages: a node is marked first and leaves the tree at the flush.
 */
#include "platform/scene/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records its lifecycle calls into a shared journal.
class Probe : public Component {
 public:
  explicit Probe(std::vector<std::string>& journal, std::string tag = "p") : journal_(journal), tag_(std::move(tag)) {}
  std::string_view ClassName() const override { return "Probe"; }
  void Awake() override { journal_.push_back(tag_ + ":awake"); }
  void OnEnable() override { journal_.push_back(tag_ + ":enable"); }
  void OnDisable() override { journal_.push_back(tag_ + ":disable"); }
  void OnDestroy() override { journal_.push_back(tag_ + ":destroy"); }

 private:
  // Held by reference, so the journal must outlive the probes. The tests declare it before the
  // root node, which makes it the later of the two to be destroyed.
  std::vector<std::string>& journal_;
  std::string tag_;
};

void ExpectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(NodePlacement, AnchorsPivotAndSizeFollowTheParentRectangle) {
  Node root("root");
  // With the default centred pivot at (320, 568), the root's lower left corner falls on the world
  // origin.
  root.SetSize({640, 1136});
  root.SetAnchoredPosition({320, 568});  // world = canvas, origin bottom-left

  Node* top = root.CreateChild("top");
  top->SetAnchors({0, 1}, {1, 1});  // stretched along the top edge
  top->SetPivot({0.5f, 1});
  top->SetSizeDelta({-40, 120});
  // Where both anchors differ the delta is added to the span between them: 640 - 40 = 600.
  // Vertically they coincide, so the delta is the height itself, 120.
  ExpectNear(top->Size(), {600, 120});
  ExpectNear(top->worldPosition(), {320, 1136});

  Node* corner = top->CreateChild("corner");
  corner->SetAnchors({0, 0}, {0, 0});
  corner->SetPivot({0, 0});
  corner->SetSize({50, 50});
  corner->SetAnchoredPosition({10, 5});
  // The parent's left edge is 320 - 300 = 20 and its bottom is 1136 - 120 = 1016, since its pivot
  // is at the top. The offset then gives (30, 1021).
  ExpectNear(corner->worldPosition(), {20 + 10, 1136 - 120 + 5});
}

TEST(NodePlacement, ScaleAndRotationApplyAboutThePivot) {
  Node root("root");
  root.SetSize({100, 100});
  Node* child = root.CreateChild("c");
  child->SetSize({20, 10});
  child->SetAnchoredPosition({30, 0});
  child->SetRotation(90);
  child->SetLocalScale(2);
  // The child's right edge midpoint (10, 0) in its own space: scaled to 20, rotated to +y.
  ExpectNear(child->LocalToWorldPoint({10, 0}), {30, 20});
  ExpectNear(child->WorldToLocal({30, 20}), {10, 0});
  // Scaled and turned, the child covers x from 20 to 40 and y from -20 to 20. Scaled but not
  // turned, it would cover x from 10 to 50 and y from -10 to 10, and both of these answers would
  // be reversed.
  EXPECT_TRUE(child->ContainsWorldPoint({30, 19}));
  EXPECT_FALSE(child->ContainsWorldPoint({45, 0}));
}

TEST(NodePlacement, ANodeShrunkToNothingCoversNoPoint) {
  Node root("root");
  root.SetSize({100, 100});
  Node* child = root.CreateChild("c");
  child->SetSize({20, 10});
  // A zero scale on either axis leaves a transform without an inverse, so a world point cannot be
  // taken back into the node's space. The first point tried is the node's own pivot, where a
  // careless zero result would count as a hit.
  for (Vec2 scale : {Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 0}}) {
    child->SetLocalScale(scale);
    EXPECT_FALSE(child->ContainsWorldPoint({0, 0})) << scale.x << " x " << scale.y;
    EXPECT_FALSE(child->ContainsWorldPoint({300, -200})) << scale.x << " x " << scale.y;
  }
}

TEST(NodeTree, FindsChildrenByPathIncludingInactiveOnes) {
  Node root("root");
  Node* pros = root.CreateChild("img_pros");
  Node* item = pros->CreateChild("item1");
  item->SetActive(false);
  // Paths are relative to the node searched and leave out its own name, whereas Path() starts with
  // the root's name.
  EXPECT_EQ(root.Find("img_pros/item1"), item);
  EXPECT_EQ(root.Find("img_pros"), pros);
  EXPECT_EQ(root.Find("img_pros/item2"), nullptr);
  EXPECT_EQ(root.Find("nothing/item1"), nullptr);
  EXPECT_EQ(root.FindDeep("item1"), item);
  EXPECT_EQ(item->Path(), "root/img_pros/item1");
}

TEST(NodeTree, ReparentingKeepsWorldPlacementWhenAsked) {
  Node root("root");
  root.SetSize({640, 1136});
  Node* a = root.CreateChild("a");
  a->SetAnchoredPosition({100, 50});
  a->SetLocalScale(2);
  Node* b = root.CreateChild("b");
  b->SetAnchoredPosition({-30, 20});
  Node* item = a->CreateChild("item");
  item->SetAnchoredPosition({10, 10});
  const Vec2 before = item->worldPosition();

  // The item is at (100 + 2 * 10, 50 + 2 * 10) = (120, 70) in the world. Under b, which is at
  // (-30, 20) and unscaled, that takes a local position of (150, 50) and a scale of 2.
  item->SetParent(b, /*keepWorld=*/true);
  EXPECT_EQ(item->parent(), b);
  ExpectNear(item->worldPosition(), before);
  EXPECT_NEAR(item->localScale().x, 2, 1e-4f);

  const Vec2 localUnderB = item->localPosition();
  item->SetParent(a, /*keepWorld=*/false);
  // Without keepWorld the local values stay as they are, so under the doubled parent the item
  // moves in the world.
  ExpectNear(item->localPosition(), localUnderB);
}

TEST(NodeTree, SiblingOrderCanBeChanged) {
  Node root("root");
  Node* a = root.CreateChild("a");
  Node* b = root.CreateChild("b");
  Node* c = root.CreateChild("c");
  a->SetAsLastSibling();
  // The order goes from a, b, c to b, c, a, and then to c, b, a.
  EXPECT_EQ(root.Child(0), b);
  EXPECT_EQ(root.Child(2), a);
  c->SetSiblingIndex(0);
  EXPECT_EQ(root.Child(0), c);
}

TEST(NodeLifecycle, ActivityChangesReachComponentsOfTheSubtree) {
  std::vector<std::string> journal;
  Node root("root");
  Node* child = root.CreateChild("child");
  child->AddComponent<Probe>(journal, "c");
  Node* hidden = child->CreateChild("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Probe>(journal, "h");
  // A component on an inactive node is still awakened when added, but it is not enabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "h:awake"}));

  journal.clear();
  root.SetActive(false);
  root.SetActive(true);
  hidden->SetActive(true);
  // hidden is inactive by its own flag, so switching the root off and on gives its probe neither a
  // disable nor an enable; it is enabled once its own flag is set. Awake does not come a second
  // time.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:disable", "c:enable", "h:enable"}));
}

TEST(NodeLifecycle, DestroyIsDeferredToTheFlushAndRunsCallbacks) {
  std::vector<std::string> journal;
  Node root("root");
  Node* doomed = root.CreateChild("doomed");
  doomed->AddComponent<Probe>(journal, "d");
  doomed->CreateChild("inner")->AddComponent<Probe>(journal, "i");
  bool called = false;
  doomed->OnDestroyed([&] { called = true; });
  // Drops the awake and enable entries from the set-up, leaving what destruction writes.
  journal.clear();

  doomed->Destroy();
  EXPECT_EQ(root.ChildCount(), 1u);  // still there until the end of the frame
  Node::FlushDestroyed(root);
  EXPECT_EQ(root.ChildCount(), 0u);
  EXPECT_TRUE(called);
  // Disabling runs from the parent down and destroying from the children up, so a parent's
  // OnDestroy comes after those of its children.
  EXPECT_EQ(journal, (std::vector<std::string>{"d:disable", "i:disable", "i:destroy", "d:destroy"}));
}

TEST(NodeLifecycle, TemplatesAwakeComponentsOnlyOnceTheTreeIsBuilt) {
  std::vector<std::string> journal;
  Node root("root");
  root.Attach(std::make_unique<Probe>(journal, "r"), /*awakeNow=*/false);
  root.CreateChild("kid")->Attach(std::make_unique<Probe>(journal, "k"), false);
  EXPECT_TRUE(journal.empty());
  root.AwakeTree();
  root.AwakeTree();  // a second call awakes nothing twice
  // The root's probe is both awakened and enabled before the child's is awakened, so the tree is
  // handled node by node and not in two passes.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:awake", "r:enable", "k:awake", "k:enable"}));
}

}  // namespace
}  // namespace engine
