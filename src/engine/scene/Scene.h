#pragma once

#include <span>

#include "engine/scene/Node.h"

namespace engine {

class Restless;

/// How a node stands once everything it inherits is worked out.
struct Placement {
  const Node* node = nullptr;
  Transform toWorld;
  Rect box;
  float alpha = 1, flash = 0;
  bool grey = false, blocksInput = true;
  /// In world coordinates.
  Rect clip;
  Vec2 clipSoftness;
  Sorting sorting;
};

/// The one scene tree.
class Scene {
 public:
  /// Covers the canvas.
  static Node& Root();

  /// Names the sorting layers, lowest first. Nodes without a layer are in the first.
  static void DefineSortingLayers(std::vector<std::string> names);
  /// An unknown name gives the first layer.
  static int SortingLayer(std::string_view name);
  static std::string_view SortingLayerName(int layer);

  /// Every active node, in drawing order.
  static std::vector<Placement> Flatten();
  /// The topmost hit target at a point of the world, or null; with `ignoring`, as if that subtree were not there.
  static Node* HitTest(Vec2 world, const Node* ignoring = nullptr);
  static void Draw(Painter& painter);
  /// Draws every node as it stands, none of them as a still, a moving layer or a part that changes by itself: for a
  /// frame to hold one drawn in parts against.
  static void DrawWhole(Painter& painter);
  /// Draws the children of a node that draws them itself; call it from that node's `Draw`.
  static void DrawChildren(Painter& painter, const Node& node);
  /// Brings the layout groups of a subtree up to date now, rather than at the end of the frame.
  static void Layout(Node& node);
  /// How many times the behaviours to update were gathered from the tree: once, and again after each frame in which
  /// the tree changed.
  static int64_t Gatherings();

 private:
  friend class Component;
  friend class Engine;
  friend class Node;
  static void Update();
  static void LateUpdate();
  static void FreeLater(std::unique_ptr<Behaviour> destroyed);
  static void FreeDestroyed();
  /// The tree gained, lost or moved a node or a component, or a node came into or left the active hierarchy: the
  /// behaviours to update are gathered again.
  static void TreeChanged();
  /// What `Layout` walks may have changed: a node or a component came, went, moved, or was switched on or off.
  static void Reshaped();
  /// Lays out a subtree that `Layout` walks into, and tells whether anything within it laid out.
  static bool LayOut(Node& node);
  static Placement PlaceIn(const Node& node, const Placement& parent);
  static void Collect(const Node& node, const Placement& parent, std::vector<Placement>& all);
  /// As `Collect`, but a subtree that neither changed nor stands otherwise is copied from `before`, the list of the
  /// last frame drawn, where its parent's entry lay at `parentWas`; its own lies at `parentAt` in `all`.
  static void CollectAgain(Node& node, const Placement& parent, std::span<const Placement> before, size_t parentWas,
                           size_t parentAt, std::vector<Placement>& all);
  /// Every active node, in drawing order, for the frame to draw: what stands as in the last frame is copied from it.
  static std::span<const Placement> FlattenAgain();
  /// A node began or ceased to let presses through, which no count holds.
  static void BlockingChanged();
  /// Puts the entries in the order of their sorting, keeping the tree's order among those of one.
  static void SortBySorting(std::vector<Placement>& all);
  /// Lets every active node of the subtree, those drawn by their parent too, take in what it shares with others.
  static void SettleShared(Node& node);
  /// What a layer of entries draws, as one number that changes whenever what any of them draws may have: their counts,
  /// where they stand and what they inherit.
  static uint64_t ChangesOf(std::span<const Placement> layer);
  /// Whether a held part has changed twice in its hold, so that it is drawn as one that changes by itself.
  static bool Stirs(Restless& restless, const Node& node);
  /// Draws a still subtree, stopping at each part that `stops`.
  static void DrawStill(Painter& painter, std::span<const Placement> all,
                        const std::function<bool(const Node&)>& stops);
  /// Draws the entries in order; a still node's own subtree, which follows it, is drawn as one layer, and a restless
  /// one's, but for that of `changing`, as a part that changes by itself.
  static void DrawAll(Painter& painter, std::span<const Placement> all, bool stills = true,
                      const Node* changing = nullptr);
  static void DrawOne(Painter& painter, const Placement& entry);
  /// Notes the pictures that a node drew from, as they are now.
  static void NoteDrawnPictures(const Node& node, std::span<const Picture* const> pictures);
  /// Raises the count of every active node of the subtree that drew from a picture whose pixels changed since.
  static void RaisePainted(Node& node);
  /// Takes in what changed outside the tree since the last frame: pictures painted again and sizes that labels share.
  static void TakeInChanges();
};

}  // namespace engine
