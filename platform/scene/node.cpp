/*
 * Keeps the object tree and works out rectangles, transforms and activity on request, so a change
 * to an ancestor shows in the next query with nothing to invalidate. A parent owns its children,
 * which point back to it with a raw pointer; SetParent therefore goes through Detach and AddChild,
 * which also report a change of activity. Such changes reach awoken, enabled components through
 * NotifyActiveChanged. Destroy only marks a node; FlushDestroyed later unlinks and frees it, and
 * the destructor runs OnDestroy and the callbacks.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/lifetime.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children go first so a component never outlives the widgets it points at.
  children_.clear();
  for (auto& c : components_) {
    if (!c->destroyed_) {
      c->destroyed_ = true;
      if (c->awoken_) c->OnDestroy();
    }
  }
  // Freed only after the loop, so an OnDestroy above can still reach the other components of this
  // node.
  components_.clear();
  RunDestroyCallbacks();
  ObjectLifetime::NotifyDestroyed(this);
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

size_t Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void Node::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  const size_t from = SiblingIndex();
  // The index is the final position, counted after the node is taken out: moving A to 2 in A B C D
  // leaves B C D, then gives B C A D.
  index = std::min(index, sib.size() - 1);
  if (from == index) return;
  auto self = std::move(sib[from]);
  sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

Node* Node::AddChild(std::unique_ptr<Node> child, size_t index) {
  Node* raw = child.get();
  // A parentless node counts as active by its own flag alone, so adding an active one under an
  // inactive parent sends OnDisable.
  const bool wasActive = raw->activeInHierarchy();
  raw->parent_ = this;
  if (index >= children_.size()) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  const bool nowActive = raw->activeInHierarchy();
  if (wasActive != nowActive) raw->NotifyActiveChanged(nowActive);
  return raw;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  const bool wasActive = activeInHierarchy();
  auto& sib = parent_->children_;
  auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  sib.erase(it);
  parent_ = nullptr;
  // Leaving an inactive parent can make the node active, which sends OnEnable here.
  if (wasActive != activeInHierarchy()) NotifyActiveChanged(!wasActive);
  return self;
}

void Node::SetParent(Node* newParent, bool keepWorld) {
  // IsDescendantOf counts a node as its own descendant, so this also refuses moving a node under
  // itself, not just under its children.
  if (!newParent || newParent == parent_ || newParent->IsDescendantOf(this)) return;
  // Both are read before Detach, because they depend on the old parent's chain.
  const Affine2 world = LocalToWorld();
  const Vec2 worldPos = worldPosition();
  std::unique_ptr<Node> self = parent_ ? Detach() : nullptr;
  if (!self) return;  // a root cannot be re-parented: nobody owns it here
  newParent->AddChild(std::move(self));
  if (keepWorld) {
    // Keep where the object is seen: position exactly, scale and rotation as far as the new
    // parent's transform allows (uniform parents are exact).
    const Affine2 local = newParent->LocalToWorld().Inverse() * world;
    // The lengths of the transformed axes give the scale: seen at scale 1 under a new parent of
    // scale 0.5, the node gets local scale 2.
    scale_ = {std::sqrt(local.a * local.a + local.b * local.b), std::sqrt(local.c * local.c + local.d * local.d)};
    rotation_ = std::atan2(local.b, local.a) * 180.0f / 3.14159265358979f;
    SetWorldPosition(worldPos);
  }
}

// An empty path returns this node. Each step takes the first child of that name and doesn't go
// back: with two children "a", "a/b" looks only in the first.
Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->FindDeep(name)) return n;
  }
  return nullptr;
}

std::string Node::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

bool Node::IsDescendantOf(const Node* ancestor) const {
  for (const Node* n = this; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  const bool was = activeInHierarchy();
  active_ = active;
  const bool now = activeInHierarchy();
  if (was != now) NotifyActiveChanged(now);
}

void Node::NotifyActiveChanged(bool nowActive) {
  for (auto& c : components_) {
    if (c->destroyed_ || !c->awoken_ || !c->enabled_) continue;
    if (nowActive) c->OnEnable();
    else c->OnDisable();
  }
  // A child switched off by its own flag was inactive before and stays so, hence its subtree hears
  // nothing.
  for (auto& ch : children_)
    if (ch->active_) ch->NotifyActiveChanged(nowActive);
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
}

void Node::SetSize(Vec2 s) {
  if (anchorMin_ == anchorMax_) {
    sizeDelta_ = s;
    return;
  }
  // Stretched anchors already contribute a share of the parent, so only the rest is stored: 300
  // wide in a parent of 400 with anchors 0 to 1 gives -100. If the parent grows to 500, the node
  // becomes 400.
  const Rect pr = ParentRect();
  sizeDelta_ = {s.x - pr.w * (anchorMax_.x - anchorMin_.x), s.y - pr.h * (anchorMax_.y - anchorMin_.y)};
}

void Node::StretchToParent() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPos_ = {};
  sizeDelta_ = {};
}

Rect Node::ParentRect() const {
  if (!parent_) return {};
  return parent_->LocalRect();
}

Vec2 Node::Size() const {
  const Rect r = LocalRectWithin(ParentRect());
  return {r.w, r.h};
}

Rect Node::LocalRect() const { return LocalRectWithin(ParentRect()); }

// With a parent 400 wide, anchors 0.25 to 0.75 and a delta of 20, the width is 200 + 20 = 220;
// pivot 0.5 then puts the left edge at -110.
Rect Node::LocalRectWithin(const Rect& pr) const {
  const Vec2 s{pr.w * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, pr.h * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 Node::localPosition() const { return parent_ ? LocalPositionWithin(ParentRect()) : anchoredPos_; }

Vec2 Node::LocalPositionWithin(const Rect& pr) const {
  // The reference point lies between the anchors at the pivot's fraction. For a parent rectangle
  // from -200 to 200 and anchors 0 to 1, pivot 0.5 gives 0 and pivot 0 gives -200.
  const Vec2 ref{pr.x + pr.w * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                 pr.y + pr.h * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
  return ref + anchoredPos_;
}

Affine2 Node::LocalToParentWithin(const Rect& pr) const {
  return Affine2::Trs(parent_ ? LocalPositionWithin(pr) : anchoredPos_, rotation_, scale_);
}

// Adding the difference cancels the anchors' reference point, so it needn't be worked out here.
void Node::SetLocalPosition(Vec2 p) { anchoredPos_ += p - localPosition(); }

Affine2 Node::LocalToParent() const { return Affine2::Trs(localPosition(), rotation_, scale_); }

Affine2 Node::LocalToWorld() const {
  Affine2 m = LocalToParent();
  // Each ancestor multiplies from the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* n = parent_; n; n = n->parent_) m = n->LocalToParent() * m;
  return m;
}

Vec2 Node::worldPosition() const {
  return parent_ ? parent_->LocalToWorld().Apply(localPosition()) : localPosition();
}

void Node::SetWorldPosition(Vec2 p) {
  SetLocalPosition(parent_ ? parent_->LocalToWorld().Inverse().Apply(p) : p);
}

Vec2 Node::WorldToLocal(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

Vec2 Node::LocalToWorldPoint(Vec2 local) const { return LocalToWorld().Apply(local); }

// A node shrunk to nothing covers no point: the singular inverse would map every point onto
// its origin, inside its rectangle.
bool Node::ContainsWorldPoint(Vec2 world) const {
  const Affine2 toWorld = LocalToWorld();
  return toWorld.Invertible() && LocalRect().Contains(toWorld.Inverse().Apply(world));
}

Component* Node::Attach(std::unique_ptr<Component> component, bool awakeNow) {
  Component* raw = component.get();
  raw->node_ = this;
  components_.push_back(std::move(component));
  if (awakeNow) {
    raw->awoken_ = true;
    raw->Awake();
    // Tested after Awake, which may have disabled the component or deactivated the node.
    if (activeInHierarchy() && raw->enabled_ && !raw->destroyed_) raw->OnEnable();
  }
  return raw;
}

void Node::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  if (it == components_.end()) return;
  // Taken out of the list before the callbacks, so lookups no longer find it, yet kept alive until
  // they have run.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  if (!owned->destroyed_) {
    owned->destroyed_ = true;
    if (owned->awoken_) {
      if (owned->enabled_ && activeInHierarchy()) owned->OnDisable();
      owned->OnDestroy();
    }
  }
}

void Node::AwakeTree() {
  // Indexed loops with the size read each round, since Awake may add components or children and
  // reallocate the vectors. Components it adds through AddComponent are already awoken and get
  // skipped.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awoken_ || c->destroyed_) continue;
    c->awoken_ = true;
    c->Awake();
    if (activeInHierarchy() && c->enabled_ && !c->destroyed_) c->OnEnable();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->AwakeTree();
}

void Node::Destroy() { pendingDestroy_ = true; }

void Node::RunDestroyCallbacks() {
  if (destroyCallbacksRun_) return;
  destroyCallbacksRun_ = true;
  // Moved out first, so a callback that registers another doesn't disturb the loop; the new one
  // isn't run.
  auto callbacks = std::move(destroyCallbacks_);
  for (auto& cb : callbacks) cb();
}

void Node::FlushDestroyed(Node& root) {
  for (size_t i = 0; i < root.children_.size();) {
    Node* child = root.children_[i].get();
    if (child->pendingDestroy_) {
      // OnDisable goes out while the node is still linked to its parent; the destructor itself
      // sends only OnDestroy.
      if (child->activeInHierarchy()) child->NotifyActiveChanged(false);
      std::unique_ptr<Node> doomed = std::move(root.children_[i]);
      root.children_.erase(root.children_.begin() + static_cast<std::ptrdiff_t>(i));
      doomed->parent_ = nullptr;
      doomed.reset();
      // The next sibling has moved into slot i, so the index stays.
      continue;
    }
    FlushDestroyed(*child);
    ++i;
  }
}

}  // namespace engine
