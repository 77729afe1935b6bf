// A named screen object in a tree. Placement follows the anchored-rectangle model of mobile UI
// toolkits: every node has a rectangle of `size` around its `pivot`, placed by anchors inside the
// parent's rectangle, then moved by an anchored position; scale and rotation apply about the
// pivot. Local space has its origin at the node's pivot, y upwards.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- identity and tree
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Node* parent() const { return parent_; }
  Node* root();
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t i) const { return children_[i].get(); }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);  // clamped; last draws on top
  void SetAsLastSibling();

  // Adds at `index` (end when out of range); the node keeps its local placement.
  Node* AddChild(std::unique_ptr<Node> child, size_t index = static_cast<size_t>(-1));
  Node* CreateChild(std::string name);
  // Moves this node under `newParent` (nullptr is not allowed); keepWorld keeps where it is seen.
  void SetParent(Node* newParent, bool keepWorld);
  // Takes this node out of the tree and hands it to the caller.
  std::unique_ptr<Node> Detach();

  // Child by name path ("img_pros/item1"), inactive ones included; nullptr when absent.
  Node* Find(std::string_view path) const;
  // Depth-first search of the whole subtree by name.
  Node* FindDeep(std::string_view name) const;
  // The path of names from the root ("MainScene/panel_top/txt_lv").
  std::string Path() const;
  bool IsDescendantOf(const Node* ancestor) const;

  // ---- activity
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  // ---- placement (anchored rectangle)
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPos_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  void SetAnchoredPosition(Vec2 p) { anchoredPos_ = p; }
  void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }
  // Convenience: non-stretched size (anchors together, so size == sizeDelta).
  void SetSize(Vec2 s);
  // Anchors at the parent's corners with no margins: fills the parent.
  void StretchToParent();

  Vec2 Size() const;         // actual width and height
  Rect LocalRect() const;    // in own local space, origin at the pivot
  Vec2 localPosition() const;  // pivot in the parent's local space
  void SetLocalPosition(Vec2 p);
  Vec2 localScale() const { return scale_; }
  void SetLocalScale(Vec2 s) { scale_ = s; }
  void SetLocalScale(float s) { scale_ = {s, s}; }
  float rotation() const { return rotation_; }  // degrees, counter-clockwise
  void SetRotation(float degrees) { rotation_ = degrees; }

  Affine2 LocalToParent() const;
  Affine2 LocalToWorld() const;
  // The same from the parent's own rectangle, for walks down the tree that know it already:
  // asking each node on its own walks up to the root again for every size and position.
  Rect LocalRectWithin(const Rect& parentRect) const;
  Affine2 LocalToParentWithin(const Rect& parentRect) const;
  Vec2 worldPosition() const;  // the pivot in world (canvas) space
  void SetWorldPosition(Vec2 p);
  Vec2 WorldToLocal(Vec2 world) const;
  Vec2 LocalToWorldPoint(Vec2 local) const;
  bool ContainsWorldPoint(Vec2 world) const;

  // ---- draw order: a node with an override is drawn (and hit) above everything without one,
  // higher values on top; used to lift objects above a modal cover.
  std::optional<int> sortingOverride() const { return sortingOverride_; }
  void SetSortingOverride(std::optional<int> order) { sortingOverride_ = order; }

  // ---- components
  // Attaches and awakes at once (templates attach with awakeNow false, then call AwakeTree).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c), true);
    return raw;
  }
  Component* Attach(std::unique_ptr<Component> component, bool awakeNow);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
    if (!includeInactive && !active_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void RemoveComponent(Component* c);

  // Calls Awake on every not yet awoken component of the subtree, parents first. Templates call
  // it once the whole tree is built, so components can find their widgets by path.
  void AwakeTree();

  // ---- destruction: the node leaves the tree at the end of the frame, when the scene calls
  // FlushDestroyed; OnDisable, OnDestroy of its components and the callbacks run then.
  void Destroy();
  bool pendingDestroy() const { return pendingDestroy_; }
  void OnDestroyed(std::function<void()> callback) { destroyCallbacks_.push_back(std::move(callback)); }

  // Frees every node marked by Destroy() below `root`. Called by the scene after each frame.
  static void FlushDestroyed(Node& root);

 private:
  Vec2 LocalPositionWithin(const Rect& parentRect) const;
  void NotifyActiveChanged(bool nowActive);
  void RunDestroyCallbacks();
  Rect ParentRect() const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool pendingDestroy_ = false;
  bool destroyCallbacksRun_ = false;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPos_{};
  Vec2 sizeDelta_{100, 100};
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  std::optional<int> sortingOverride_;
  std::vector<std::function<void()>> destroyCallbacks_;
};

}  // namespace engine
