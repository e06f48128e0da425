#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Node;
class Painter;
class Picture;

struct PointerEvent {
  /// Where the pointer is, where it was pressed and how far it moved since the last event, in world coordinates.
  Vec2 position, pressPosition, delta;
  /// On release: the press was taken away (by a drag, or by the application pausing) rather than let go.
  bool cancelled = false;
  /// On release: the pointer is still over the node that took the press, and was not cancelled.
  bool isClick = false;
};

/// The life cycle and the input hooks that nodes and components share. `Awake` runs once, when first active;
/// `OnEnable` and `OnDisable` at each change; `Start` before the first `Update`.
class Behaviour : public Owner {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  /// Enabled, with its node and all of that node's ancestors active.
  bool IsActiveAndEnabled() const { return running_; }
  /// An owner for callbacks that should end with the next `OnDisable`: listeners, routines, tickers.
  const Owner* WhileEnabled();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  /// Once a frame, after the updates, children first: the place to position children. An override must not call this
  /// one, which notes that the behaviour lays nothing out, so that the frames after leave it out.
  virtual void UpdateLayout() { laysOut_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // A press is offered to the hit target under the pointer, then to its ancestors, until one answers true. That one
  // gets the moves and the release. Once the pointer has travelled a little, a drag is offered the same way; if
  // someone else takes it, the press is cancelled.
  virtual bool OnPointerDown(const PointerEvent&) { return false; }
  virtual void OnPointerMove(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual bool OnBeginDrag(const PointerEvent&) { return false; }
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  /// The mouse wheel; positive is away from the user.
  virtual bool OnScroll(float notches) { return false; }

 private:
  friend class Component;
  friend class Input;
  friend class Node;
  friend class Scene;
  virtual bool ShouldRun() const = 0;
  void Wake();
  void SyncRunning();
  void Retire();

  bool awake_ = false, started_ = false, running_ = false;
  /// False once `UpdateLayout` is found to be the one that does nothing.
  bool laysOut_ = true;
  std::unique_ptr<Owner> whileEnabled_;
};

/// Behaviour attached to a node, which owns it.
class Component : public Behaviour {
 public:
  /// Not available in the constructor; use `Awake`.
  Node& GetNode() const { return *node_; }
  void SetEnabled(bool enabled);
  bool IsEnabled() const { return enabled_; }
  void Destroy();

 private:
  friend class Node;
  bool ShouldRun() const override;

  Node* node_ = nullptr;
  bool enabled_ = true;
};

/// Anchor and pivot positions.
namespace Align {
constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
}  // namespace Align

/// A place in the drawing and hit-testing order: a layer's index (see `Scene::DefineSortingLayers`), then an order.
struct Sorting {
  int layer = 0, order = 0;

  auto operator<=>(const Sorting&) const = default;
};

/// A rectangle in the scene tree. It owns its children and components; anything else that may outlive it holds a
/// `Weak`. By default its centre sits at `Position()` from its parent's centre. Later siblings draw on top.
class Node : public Behaviour {
 public:
  Node() { Changed(); }

  // The tree.

  /// Makes a child, runs its `Build`, and wakes it if this node is active.
  template <class T = Node, class... Args>
  T& Add(std::string name, Args&&... args) {
    return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...), std::move(name)));
  }
  Node& Adopt(std::unique_ptr<Node> child, std::string name, bool active = true);
  /// Disables the subtree, takes it out of the tree and drops its callbacks at once; frees it at the end of the frame.
  void Destroy();
  void DestroyChildren();

  const std::string& Name() const { return name_; }
  Node& SetName(std::string name);
  /// The names from the root down, joined by "/".
  std::string Path() const;
  Node* Parent() const { return parent_; }
  /// Moves the node to the top of another parent, keeping either its local values or its pose in the world.
  Node& SetParent(Node& parent, bool keepWorldPose = false);
  /// A copy of the list, so it is safe to change the tree while walking it.
  std::vector<Node*> Children() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node& Child(int index) const { return *children_.at(index); }
  int SiblingIndex() const;
  Node& SetSiblingIndex(int index);
  Node& BringToFront() { return SetSiblingIndex(1 << 30); }
  /// True for `ancestor` itself too.
  bool IsWithin(const Node& ancestor) const;
  /// The first descendant of that name, depth first; null when there is none or it is no T.
  template <class T = Node>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindNode(name));
  }
  /// Visits this node and its descendants, parents first.
  void ForEach(const std::function<void(Node&)>& visit, bool includeInactive = false);

  Node& SetActive(bool active);
  bool IsActive() const { return active_; }
  bool IsActiveInHierarchy() const { return inHierarchy_; }

  // Components. The lookups find the node itself too, when it is a T.

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* Get() {
    if (auto* self = dynamic_cast<T*>(this)) return self;
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T& GetOrAdd() {
    T* found = Get<T>();
    return found ? *found : AddComponent<T>();
  }
  template <class T>
  T* GetInParents() {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }
  template <class T>
  std::vector<T*> GetInChildren(bool includeInactive = false) {
    std::vector<T*> all;
    const auto collect = [&](Node& node) {
      if (T* found = node.Get<T>()) all.push_back(found);
    };
    ForEach(collect, includeInactive);
    return all;
  }

  // The rectangle. Anchors are fractions of the parent's rectangle; when they differ, the node stretches with it.

  /// The pivot's distance from the anchor.
  Vec2 Position() const { return position_; }
  Node& SetPosition(Vec2 position);
  Node& At(float x, float y) { return SetPosition({x, y}); }
  /// Anchors the node to a point of its parent and puts its pivot `position` away from there.
  Node& At(Vec2 anchor, float x, float y) { return SetAnchor(anchor).At(x, y); }
  /// A displacement on top of the position, for animations: layout leaves it alone, and at rest it is zero.
  Vec2 Offset() const { return offset_; }
  Node& SetOffset(Vec2 offset);
  Vec2 Size() const;
  Node& SetSize(Vec2 size);
  Node& Sized(float width, float height) { return SetSize({width, height}); }
  /// The size less what the anchors span.
  Vec2 SizeDelta() const { return sizeDelta_; }
  Node& SetSizeDelta(Vec2 sizeDelta);
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Node& SetAnchor(Vec2 anchor) { return SetAnchors(anchor, anchor); }
  Node& SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  Node& SetPivot(Vec2 pivot);
  /// Fills the parent, less `insets`.
  Node& Stretch(Insets insets = {}) { return SetAnchors({0, 0}, {1, 1}).SetInsets(insets); }
  /// How far each edge lies inside its anchor.
  Insets GetInsets() const;
  Node& SetInsets(Insets insets);
  Vec2 Scale() const { return scale_; }
  Node& SetScale(Vec2 scale);
  Node& SetScale(float scale) { return SetScale({scale, scale}); }
  /// Degrees, anticlockwise.
  float Rotation() const { return rotation_; }
  Node& SetRotation(float degrees);
  /// The room that a layout group gives it.
  virtual Vec2 LayoutSize() const { return Size(); }

  // Frames of coordinates. A node's local origin is its pivot.

  Rect LocalRect() const { return RectOfSize(Size()); }
  /// The pivot in the parent's frame.
  Vec2 LocalPosition() const;
  Node& SetLocalPosition(Vec2 position);
  Transform LocalToWorld() const;
  Vec2 ToWorld(Vec2 local) const { return LocalToWorld().Point(local); }
  Vec2 ToLocal(Vec2 world) const { return LocalToWorld().Inverse().Point(world); }
  Vec2 WorldPosition() const { return ToWorld({}); }
  Node& SetWorldPosition(Vec2 world);
  Vec2 WorldScale() const { return LocalToWorld().Scale(); }
  Rect WorldRect() const { return LocalToWorld().Bounds(LocalRect()); }

  // The look. Alpha, grey, flash, clipping and sorting reach the whole subtree; the colour tints this node alone.

  float Alpha() const { return alpha_; }
  Node& SetAlpha(float alpha);
  bool IgnoresParentAlpha() const { return ignoreParentAlpha_; }
  Node& SetIgnoreParentAlpha(bool ignore);
  Color GetColor() const { return color_; }
  Node& SetColor(Color color);
  Node& SetGrey(bool grey);
  /// From 0 to 1: how far it is washed out to white.
  float Flash() const { return flash_; }
  Node& SetFlash(float flash);
  /// Adds its light to what lies below instead of covering it.
  Node& SetAdditive(bool additive);
  /// Cuts the subtree off at this node's box; it fades out over the last `softness` units of each axis.
  Node& SetClip(bool clip, Vec2 softness = {});
  bool IsClipping() const { return clip_; }
  /// Marks a subtree that seldom changes, such as the landscape behind a screen: while it draws the same as in the
  /// frame before, it is drawn as one picture of it.
  Node& SetStill(bool still);
  bool IsStill() const { return still_; }
  /// Marks a subtree that moves as one, such as a floating card or a breathing button: a look that it has drawn
  /// before, here or shifted, is drawn as one picture of it, shifted by whole pixels.
  Node& SetMoving(bool moving);
  bool IsMoving() const { return moving_; }
  /// Takes the subtree out of tree order, for both drawing and hit testing.
  Node& SetSorting(std::string_view layer, int order = 0);
  Node& SetSorting(std::optional<Sorting> sorting);
  const std::optional<Sorting>& OwnSorting() const { return sorting_; }
  Sorting EffectiveSorting() const;
  /// Adds to `parent` a lifeless copy of how this subtree looks now, at the same place in the world.
  Node& CopyLook(Node& parent) const;

  // What changed. Every change of what a node draws raises its count: a setter that changes a value, and so a tween, a
  // particle's step, a child or a component come or gone, or the node coming into or leaving the active tree. A count
  // is a stamp taken from one sequence for the whole scene, so a node made where another was freed never repeats its
  // counts, and one raised later is always larger.

  /// The count of the node itself.
  uint64_t OwnChanges() const { return ownChanges_; }
  /// The largest count within its subtree: it rises with each change of the node or of any of its descendants.
  uint64_t Changes() const { return changes_; }
  /// That count but for the node's own place: its setters of where it lies and how large it is (position, offset, size,
  /// anchors, pivot, scale, rotation) leave it as it was, though they raise its ancestors'. What a subtree draws is a
  /// function of it and of its place, so a layer that moves as one knows a look it showed before by the two.
  uint64_t LookChanges() const { return lookChanges_; }
  /// Raises the node's count and its ancestors'. The setters call it; a node's own setters of what it draws do too.
  void Changed();
  /// The count of changes that may reach what any node draws, beyond its own: the size that labels of one kind share.
  /// It is in no node's count: before a frame is drawn after it moved, each node takes in what it shares
  /// (`SettleShared`) and raises its own count if it draws otherwise.
  static uint64_t SharedChanges();
  static void ChangedShared();

  // Input.

  /// A hit target catches presses inside its box (grown by `margin`), even when transparent, and hides what is below.
  Node& SetHitTarget(bool hitTarget, float margin = 0);
  bool IsHitTarget() const { return hitTarget_; }
  /// False lets presses pass through the whole subtree.
  Node& SetBlocksInput(bool blocks);

 protected:
  /// Makes the node's children. Runs once, after the node has its parent and before `Awake`.
  virtual void Build() {}
  /// Draws the node itself in its local frame; `box` is its local rectangle.
  virtual void Draw(Painter& painter, const Rect& box) const {}
  /// A new node of the nearest drawable type with the same picture, for `CopyLook`.
  virtual std::unique_ptr<Node> CloneLook() const { return std::make_unique<Node>(); }
  virtual bool ContainsPoint(Vec2 local) const { return LocalRect().Grown(hitMargin_).Contains(local); }
  /// True when `Draw` deals with the children itself; they then take no part in hit testing either.
  virtual bool DrawsChildren() const { return false; }
  /// Before a frame in which what nodes share with others has changed (`SharedChanges`), finds what it draws from it
  /// and raises its count if it draws otherwise: a label, the size that it shares with its kind.
  virtual void SettleShared() {}

 private:
  friend class Component;
  friend class Input;
  friend class Scene;
  bool ShouldRun() const override { return inHierarchy_; }
  Component& Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Node> Detach();
  Node* FindNode(std::string_view name) const;
  void RefreshHierarchy();
  void MarkHierarchy(std::vector<Behaviour*>& changed);
  void CollectBehaviours(std::vector<Behaviour*>& all, bool activeOnly);
  Node& CopyLookUnder(Node& parent) const;
  Rect RectOfSize(Vec2 size) const { return {-(size * pivot_), size - size * pivot_}; }
  Rect ParentRect() const { return parent_ ? parent_->LocalRect() : Rect{}; }
  Vec2 SizeIn(const Rect& parent) const { return parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_; }
  Vec2 AnchorIn(const Rect& parent) const { return parent.At(anchorMin_ + (anchorMax_ - anchorMin_) * pivot_); }
  Transform TransformIn(const Rect& parent) const;
  /// As `Changed`, for a change of the node's own place, which leaves its `LookChanges` as it was.
  void Placed();
  /// The parent whose counts a change of this node raises too: none above a part that is out of the active tree.
  Node* OuterToRaise() const;

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 position_, offset_, sizeDelta_, scale_{1, 1};
  Vec2 anchorMin_ = Align::Center, anchorMax_ = Align::Center, pivot_ = Align::Center;
  float rotation_ = 0, alpha_ = 1, flash_ = 0, hitMargin_ = 0;
  Color color_;
  Vec2 clipSoftness_;
  std::optional<Sorting> sorting_;
  bool active_ = true, inHierarchy_ = false, built_ = false, destroyed_ = false;
  bool ignoreParentAlpha_ = false, grey_ = false, additive_ = false, clip_ = false, still_ = false, moving_ = false;
  bool hitTarget_ = false, blocksInput_ = true;
  uint64_t ownChanges_ = 0, changes_ = 0, lookChanges_ = 0;
  /// Whether something within the subtree laid out, as of the shape of the tree numbered `layoutShape_`
  /// (`Scene::Layout`); a subtree in which nothing does is passed over while that shape holds.
  bool laysOutWithin_ = true;
  uint64_t layoutShape_ = 0;
  /// As the last frame drawn listed the subtree (`Scene::CollectAgain`): its count then, how far its entry lay from its
  /// parent's, and how many entries it had.
  uint64_t collectedChanges_ = 0;
  uint32_t collectedOffset_ = 0, collectedCount_ = 0;
  /// The pictures that it drew from when it was last drawn, each with the stamp of its pixels then
  /// (`Picture::Changes`): what they show is part of what it draws, which no setter of its own sees change.
  mutable std::vector<std::pair<std::weak_ptr<const Picture>, uint64_t>> drawnPictures_;
};

}  // namespace engine
