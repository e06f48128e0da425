/*
 * Keeps the scene tree: who owns whom, which behaviours run, where nodes lie and what has changed.
 * Changes of activity go through `RefreshHierarchy`, which marks the affected subtree first and
 * calls hooks afterwards. Setters that alter the drawing stamp the node and its ancestors from one
 * rising sequence. Removed nodes and components are handed to `Scene::FreeLater`, so pointers held
 * by a running hook or loop outlast the removal.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Scene.h"

namespace engine {

namespace {

/// The last count given out, to any node, and the count of `Node::SharedChanges`. Zero before anything is made, so they
/// hold for nodes made while the program starts.
uint64_t lastChange = 0, sharedChanges = 0;

}  // namespace

// If the last stamp was 7, this node and the ancestors it reaches all get 8, while siblings keep
// their older counts.
void Node::Changed() {
  const uint64_t stamp = ++lastChange;
  ownChanges_ = stamp;
  for (Node* node = this; node; node = node->OuterToRaise()) node->changes_ = node->lookChanges_ = stamp;
}

// The node's own `lookChanges_` stays, but its ancestors' rise: to them, a child that moved is a
// different picture.
void Node::Placed() {
  const uint64_t stamp = ++lastChange;
  ownChanges_ = changes_ = stamp;
  for (Node* node = OuterToRaise(); node; node = node->OuterToRaise()) node->changes_ = node->lookChanges_ = stamp;
}

Node* Node::OuterToRaise() const {
  // A part out of the active tree draws nothing, so what changes within it, as the turning rays of a closed pop-up,
  // raises its own counts up to its top and no further: the tree that holds it draws as it did. Coming back into the
  // active tree raises the counts above it (`MarkHierarchy`).
  if (!inHierarchy_ && parent_ && parent_->inHierarchy_) return nullptr;
  return parent_;
}

uint64_t Node::SharedChanges() { return sharedChanges; }

void Node::ChangedShared() { sharedChanges = ++lastChange; }

// Made on first request and then kept: `SyncRunning` renews it in place, so the pointer stays the
// same through later enabling and disabling.
const Owner* Behaviour::WhileEnabled() {
  if (!whileEnabled_) whileEnabled_ = std::make_unique<Owner>();
  return whileEnabled_.get();
}

// The flag is set before the hook, so an `Awake` that leads back here does not run twice.
void Behaviour::Wake() {
  if (!std::exchange(awake_, true)) Guarded("Awake", [&] { Awake(); });
}

void Behaviour::SyncRunning() {
  if (ShouldRun()) Wake();
  // Asked again because `Awake` may have disabled or destroyed this behaviour.
  if (running_ == ShouldRun()) return;
  running_ = !running_;
  // Callbacks tied to the enabled time end before `OnDisable` runs.
  if (!running_ && whileEnabled_) whileEnabled_->Renew();
  Guarded(running_ ? "OnEnable" : "OnDisable", [&] { running_ ? OnEnable() : OnDisable(); });
}

// `OnDestroy` is only for behaviours that woke, and it runs before `Expire`, while the behaviour
// still counts as alive. A second call does nothing.
void Behaviour::Retire() {
  if (!IsAlive()) return;
  if (awake_) Guarded("OnDestroy", [&] { OnDestroy(); });
  if (whileEnabled_) whileEnabled_->Renew();
  Expire();
}

bool Component::ShouldRun() const { return enabled_ && IsAlive() && node_->inHierarchy_; }

void Component::SetEnabled(bool enabled) {
  // Whether a part moves by itself is read from its components, and whether it lays out.
  if (std::exchange(enabled_, enabled) != enabled && node_) {
    node_->Changed();
    Scene::Reshaped();
  }
  SyncRunning();
}

void Component::Destroy() {
  if (!IsAlive()) return;
  // Disabling first makes `OnDisable` come before `OnDestroy`.
  SetEnabled(false);
  Retire();
  auto& siblings = node_->components_;
  // Looked up only after the hooks, which may have reordered or emptied the list.
  const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
  if (self == siblings.end()) return;
  Scene::FreeLater(std::move(*self));
  siblings.erase(self);
  Scene::TreeChanged();
  node_->Changed();
}

// While `built_` is false the node is not live, so children added in `Build` stay asleep; the
// final refresh then wakes the whole subtree together. The parent is set before `Build`, which may
// therefore measure against it. A node that deactivates itself in `Build` stays inactive whatever
// `active` says.
Node& Node::Adopt(std::unique_ptr<Node> child, std::string name, bool active) {
  Node& node = *children_.emplace_back(std::move(child));
  Scene::TreeChanged();
  Changed();
  node.parent_ = this;
  node.name_ = std::move(name);
  node.Build();
  node.active_ = node.active_ && active;
  node.built_ = true;
  node.RefreshHierarchy();
  return node;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  Component& added = *components_.emplace_back(std::move(component));
  Scene::TreeChanged();
  Changed();
  added.node_ = this;
  // Must follow the line that sets `node_`, which `ShouldRun` reads.
  added.SyncRunning();
  return added;
}

// Needs a parent. The caller receives the only ownership, so dropping the result frees the
// subtree.
std::unique_ptr<Node> Node::Detach() {
  auto& siblings = parent_->children_;
  const auto slot = siblings.begin() + SiblingIndex();
  auto self = std::move(*slot);
  siblings.erase(slot);
  // Raised on the parent directly: a node already out of the active tree would stop the stamp at
  // itself.
  parent_->Changed();
  parent_ = nullptr;
  Scene::TreeChanged();
  return self;
}

// The root, having no parent, cannot be destroyed, and a repeated call returns at once. With
// `destroyed_` set, the refresh switches the subtree off, so every `OnDisable` due comes before
// the first `OnDestroy`.
void Node::Destroy() {
  if (!parent_ || std::exchange(destroyed_, true)) return;
  RefreshHierarchy();
  std::vector<Behaviour*> all;
  CollectBehaviours(all, false);
  // Marks the descendants before any `OnDestroy`, so a hook that calls `Destroy` or `SetParent` on
  // one of them has no effect.
  ForEach([](Node& node) { node.destroyed_ = true; }, true);
  for (Behaviour* behaviour : all) behaviour->Retire();
  Scene::FreeLater(Detach());
}

void Node::DestroyChildren() {
  for (Node* child : Children()) child->Destroy();
}

Node& Node::SetActive(bool active) {
  if (std::exchange(active_, active) != active) {
    // Must come before the refresh. When switching off, the node still counts as live here, so the
    // stamp reaches its ancestors; afterwards `OuterToRaise` would stop at this node and they
    // would miss its disappearance.
    Changed();
    Scene::Reshaped();
  }
  RefreshHierarchy();
  return *this;
}

void Node::RefreshHierarchy() {
  std::vector<Behaviour*> changed;
  MarkHierarchy(changed);
  // The whole subtree wakes before any of it is enabled, so that `OnEnable` can rely on its children.
  for (Behaviour* behaviour : changed) {
    if (behaviour->ShouldRun()) behaviour->Wake();
  }
  // Each one checks `ShouldRun` afresh, so a behaviour that an earlier hook switched off again
  // gets no `OnEnable`.
  for (Behaviour* behaviour : changed) behaviour->SyncRunning();
}

void Node::MarkHierarchy(std::vector<Behaviour*>& changed) {
  const bool live = active_ && built_ && !destroyed_ && (!parent_ || parent_->inHierarchy_);
  // Descendants depend on this node only through `inHierarchy_`, so when it holds there is nothing
  // to update below. An inactive child of a closing parent is thus left alone.
  if (std::exchange(inHierarchy_, live) == live) return;
  Scene::TreeChanged();
  Changed();
  changed.push_back(this);
  for (const auto& component : components_) changed.push_back(component.get());
  for (const auto& child : children_) child->MarkHierarchy(changed);
}

void Node::CollectBehaviours(std::vector<Behaviour*>& all, bool activeOnly) {
  if (activeOnly && !inHierarchy_) return;
  all.push_back(this);
  for (const auto& component : components_) all.push_back(component.get());
  for (const auto& child : children_) child->CollectBehaviours(all, activeOnly);
}

// The root's name appears only when the root itself is asked: for b in a under the root, this
// gives "a/b".
std::string Node::Path() const { return parent_ && parent_->parent_ ? parent_->Path() + "/" + name_ : name_; }

Node& Node::SetParent(Node& parent, bool keepWorldPose) {
  // Refuses a new parent inside the node's own subtree, which would close the tree into a loop.
  if (!parent_ || destroyed_ || parent.IsWithin(*this)) return *this;
  // Pose and size are read before detaching, since both depend on the old parent.
  const Transform world = LocalToWorld();
  const Vec2 size = Size();
  parent.children_.push_back(Detach());
  parent_ = &parent;
  Changed();
  if (keepWorldPose) {
    // With an unscaled, unrotated parent at (100, 0), a node at world (130, 0) gets the local
    // origin (30, 0).
    const Transform local = parent.LocalToWorld().Inverse() * world;
    SetSize(size).SetScale(local.Scale()).SetRotation(local.xAxis.Angle()).SetLocalPosition(local.origin);
  }
  // A move between two active parents leaves `inHierarchy_` as it was, so neither `OnDisable` nor
  // `OnEnable` runs.
  RefreshHierarchy();
  return *this;
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

Node& Node::SetSiblingIndex(int index) {
  Node* parent = parent_;
  if (!parent) return *this;
  auto self = Detach();
  parent->Changed();
  // Clamped after the node has left the list: among three siblings, `BringToFront` is cut to 2,
  // the last place.
  parent->children_.insert(parent->children_.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
  parent_ = parent;
  return *this;
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

// A child's whole subtree is searched before the next sibling, so a deep match in the first child
// beats a direct second child.
Node* Node::FindNode(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Node* found = child->FindNode(name)) return found;
  }
  return nullptr;
}

// Children are listed after the visit, so those that `visit` adds are walked too. The starting
// node is visited even when inactive.
void Node::ForEach(const std::function<void(Node&)>& visit, bool includeInactive) {
  visit(*this);
  for (Node* child : Children()) {
    if (includeInactive || child->active_) child->ForEach(visit, includeInactive);
  }
}

// Equal anchors span nothing, so the parent's rectangle, which may need its own ancestors, is not
// worked out.
Vec2 Node::Size() const { return anchorMin_ == anchorMax_ ? sizeDelta_ : SizeIn(ParentRect()); }

// In a parent 200 wide with anchors 0 and 1, a width of 150 is stored as -50.
Node& Node::SetSize(Vec2 size) { return SetSizeDelta(size - ParentRect().Size() * (anchorMax_ - anchorMin_)); }

Insets Node::GetInsets() const {
  const Rect edges = RectOfSize(sizeDelta_).Moved(position_);
  return {.left = edges.min.x, .right = -edges.max.x, .top = -edges.max.y, .bottom = edges.min.y};
}

// Insets of 20 left and 10 right put the edges at 20 and -10 from their anchors: size delta -30
// and, with a centred pivot, position 5. `GetInsets` turns these back into 20 and 10.
Node& Node::SetInsets(Insets insets) {
  const Rect edges{{insets.left, insets.bottom}, {-insets.right, -insets.top}};
  return SetSizeDelta(edges.Size()).SetPosition(edges.At(pivot_));
}

Transform Node::TransformIn(const Rect& parent) const {
  return Transform::Of(AnchorIn(parent) + position_ + offset_, rotation_, scale_);
}

Vec2 Node::LocalPosition() const { return AnchorIn(ParentRect()) + position_ + offset_; }

// Takes the offset out again: with the anchor at 0 and an offset of 5, asking for 20 stores 15,
// and `LocalPosition` answers 20.
Node& Node::SetLocalPosition(Vec2 position) { return SetPosition(position - AnchorIn(ParentRect()) - offset_); }

// Nothing is cached: each call walks up to the root.
Transform Node::LocalToWorld() const {
  const Transform local = TransformIn(ParentRect());
  return parent_ ? parent_->LocalToWorld() * local : local;
}

Node& Node::SetWorldPosition(Vec2 world) { return SetLocalPosition(parent_ ? parent_->ToLocal(world) : world); }

Node& Node::SetSorting(std::string_view layer, int order) {
  return SetSorting(Sorting{Scene::SortingLayer(layer), order});
}

// The nearest sorting set on the way up applies whole; layers and orders are not added together.
Sorting Node::EffectiveSorting() const {
  if (sorting_) return *sorting_;
  return parent_ ? parent_->EffectiveSorting() : Sorting{};
}

Node& Node::CopyLook(Node& parent) const {
  if (!parent_) return parent.Add(name_);
  // Copied beside the original first, so that stretched anchors measure against the same parent,
  // and only then moved with its world pose.
  return CopyLookUnder(*parent_).SetActive(true).SetParent(parent, /*keepWorldPose=*/true);
}

Node& Node::CopyLookUnder(Node& parent) const {
  Node& copy = parent.Adopt(CloneLook(), name_, active_);
  // The offset is folded into the position, leaving the copy's own offset at zero.
  copy.SetAnchors(anchorMin_, anchorMax_).SetPivot(pivot_).SetSizeDelta(sizeDelta_).SetPosition(position_ + offset_);
  copy.SetScale(scale_).SetRotation(rotation_).SetAlpha(alpha_).SetColor(color_).SetGrey(grey_).SetAdditive(additive_);
  copy.SetClip(clip_, clipSoftness_);
  for (const auto& child : children_) child->CopyLookUnder(copy);
  return copy;
}

Node& Node::SetName(std::string name) {
  // Labels of one name side by side share a size.
  if (name != name_) Changed();
  name_ = std::move(name);
  return *this;
}

// Here, as in the setters below that compare, storing an equal value raises no count.
Node& Node::SetPosition(Vec2 position) {
  if (std::exchange(position_, position) != position) Placed();
  return *this;
}

Node& Node::SetOffset(Vec2 offset) {
  if (std::exchange(offset_, offset) != offset) Placed();
  return *this;
}

Node& Node::SetSizeDelta(Vec2 sizeDelta) {
  if (std::exchange(sizeDelta_, sizeDelta) != sizeDelta) Placed();
  return *this;
}

// Position and size delta are kept, so new anchors usually move or resize the box.
Node& Node::SetAnchors(Vec2 min, Vec2 max) {
  if (anchorMin_ != min || anchorMax_ != max) Placed();
  anchorMin_ = min;
  anchorMax_ = max;
  return *this;
}

// The position is kept, so the box shifts: at width 100, going from pivot 0.5 to 0 moves the left
// edge from -50 to 0 relative to the position.
Node& Node::SetPivot(Vec2 pivot) {
  if (std::exchange(pivot_, pivot) != pivot) Placed();
  return *this;
}

Node& Node::SetScale(Vec2 scale) {
  if (std::exchange(scale_, scale) != scale) Placed();
  return *this;
}

Node& Node::SetRotation(float degrees) {
  if (std::exchange(rotation_, degrees) != degrees) Placed();
  return *this;
}

Node& Node::SetAlpha(float alpha) {
  // Clamped before comparing, so 1.2 on a node already at 1 is no change.
  if (const float clamped = Clamp01(alpha); std::exchange(alpha_, clamped) != clamped) Changed();
  return *this;
}

Node& Node::SetIgnoreParentAlpha(bool ignore) {
  if (std::exchange(ignoreParentAlpha_, ignore) != ignore) Changed();
  return *this;
}

Node& Node::SetColor(Color color) {
  if (std::exchange(color_, color) != color) Changed();
  return *this;
}

Node& Node::SetGrey(bool grey) {
  if (std::exchange(grey_, grey) != grey) Changed();
  return *this;
}

Node& Node::SetFlash(float flash) {
  if (const float clamped = Clamp01(flash); std::exchange(flash_, clamped) != clamped) Changed();
  return *this;
}

Node& Node::SetAdditive(bool additive) {
  if (std::exchange(additive_, additive) != additive) Changed();
  return *this;
}

Node& Node::SetClip(bool clip, Vec2 softness) {
  if (clip_ != clip || clipSoftness_ != softness) Changed();
  clip_ = clip;
  clipSoftness_ = softness;
  return *this;
}

Node& Node::SetStill(bool still) {
  if (std::exchange(still_, still) != still) Changed();
  return *this;
}

Node& Node::SetMoving(bool moving) {
  if (std::exchange(moving_, moving) != moving) Changed();
  return *this;
}

// An empty value returns the subtree to the sorting of its nearest sorted ancestor.
Node& Node::SetSorting(std::optional<Sorting> sorting) {
  if (std::exchange(sorting_, sorting) != sorting) Changed();
  return *this;
}

// Raises no count, because catching presses does not alter what is drawn.
Node& Node::SetHitTarget(bool hitTarget, float margin) {
  hitTarget_ = hitTarget;
  hitMargin_ = margin;
  return *this;
}

Node& Node::SetBlocksInput(bool blocks) {
  if (std::exchange(blocksInput_, blocks) != blocks) Scene::BlockingChanged();
  return *this;
}

}  // namespace engine
