/*
 * Checks the flat list made from a node tree for painting, where later items lie above earlier
 * ones. The walk visits a parent before its children and siblings in order, but sets subtrees with
 * a sorting override aside and appends them afterwards. On the way down it hands on alpha, clip,
 * raycasting and the transform, so each item can be drawn without going back to its ancestors.
 */
#include "platform/scene/draw_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace engine {
namespace {

// Reduces the items to node names, so that a test can state the whole order as one list.
std::vector<std::string> Names(Node& root) {
  std::vector<DrawOrderItem> items;
  CollectDrawOrder(root, items);
  std::vector<std::string> names;
  for (auto& i : items) names.push_back(i.node->name());
  return names;
}

TEST(DrawOrder, ParentsFirstLaterSiblingsAboveInactiveSkipped) {
  Node root("root");
  Node* a = root.CreateChild("a");
  a->CreateChild("a1");
  // b is inactive and leaves no item, but its later sibling c is still visited.
  root.CreateChild("b")->SetActive(false);
  root.CreateChild("c");
  EXPECT_EQ(Names(root), (std::vector<std::string>{"root", "a", "a1", "c"}));
}

TEST(DrawOrder, SortingOverridesLiftSubtreesAboveEverythingInOrder) {
  Node root("root");
  Node* tile = root.CreateChild("tile");
  // tile is created first yet ends above prop, because 20 sorts after 10, and both end above
  // cover, which has no override. label has none of its own and moves with its parent.
  tile->SetSortingOverride(20);
  tile->CreateChild("label");
  Node* prop = root.CreateChild("prop");
  prop->SetSortingOverride(10);
  root.CreateChild("cover");
  EXPECT_EQ(Names(root), (std::vector<std::string>{"root", "cover", "prop", "tile", "label"}));
}

TEST(DrawOrder, GroupsAndMasksPassAlphaClipAndRaycastingDown) {
  Node root("root");
  root.SetSize({200, 100});
  Node* panel = root.CreateChild("panel");
  panel->SetSize({100, 50});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  group->blocksRaycasts = false;
  panel->AddComponent<RectMask>();
  panel->CreateChild("item");

  std::vector<DrawOrderItem> items;
  CollectDrawOrder(root, items);
  // In order: root, panel and item.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FALSE(items[1].clip.has_value());  // a mask clips what is inside it, not itself
  EXPECT_FLOAT_EQ(items[2].alpha, 0.5f);
  EXPECT_FALSE(items[2].raycastable);
  ASSERT_TRUE(items[2].clip.has_value());
  EXPECT_FLOAT_EQ(items[2].clip->w, 100);
  // With default centred pivots and anchors the panel's middle is at the origin, so its 100 wide
  // rectangle, and the clip taken from it, starts at -50.
  EXPECT_FLOAT_EQ(items[2].clip->x, -50);
}

// The walk works transforms and rectangles out on the way down; they must be what each node
// reports on its own, deferred subtrees and stretched, pivoted, turned and scaled nodes included.
TEST(DrawOrder, ItemsCarryEachNodesOwnTransformAndRectangle) {
  Node root("root");
  root.SetSize({640, 1136});
  root.SetAnchoredPosition({320, 568});
  Node* panel = root.CreateChild("panel");
  // The anchors span 0.8 of 640, which is 512, and the size delta of -20 makes the panel 492 wide.
  // With a pivot of 0.25 its rectangle starts at x = -123.
  panel->SetAnchors({0.1f, 0.2f}, {0.9f, 0.6f});
  panel->SetSizeDelta({-20, 10});
  panel->SetPivot({0.25f, 0.75f});
  panel->SetRotation(30);
  panel->SetLocalScale({1.5f, 0.5f});
  Node* lifted = panel->CreateChild("lifted");
  lifted->SetSize({40, 60});
  lifted->SetAnchoredPosition({12, -7});
  // Takes this subtree out of the normal order, so its inherited transform has to survive until it
  // is appended.
  lifted->SetSortingOverride(3);
  Node* label = lifted->CreateChild("label");
  label->StretchToParent();
  label->SetRotation(-45);
  std::vector<DrawOrderItem> items;
  CollectDrawOrder(root, items);
  ASSERT_EQ(items.size(), 4u);
  for (const DrawOrderItem& item : items) {
    const Affine2 want = item.node->LocalToWorld();
    const Rect rect = item.node->LocalRect();
    // Rectangles are compared exactly, while the six matrix entries may differ by 1e-3 from float
    // rounding.
    EXPECT_EQ(item.rect, rect) << item.node->name();
    for (float v : {want.a - item.toCanvas.a, want.b - item.toCanvas.b, want.c - item.toCanvas.c,
                    want.d - item.toCanvas.d, want.tx - item.toCanvas.tx, want.ty - item.toCanvas.ty})
      EXPECT_NEAR(v, 0, 1e-3f) << item.node->name();
  }
}

}  // namespace
}  // namespace engine
