#include "engine/scene/Scene.h"

#include "engine/Engine.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Restless.h"

#include <cstring>

namespace engine {
namespace {

struct SceneState {
  std::vector<std::string> sortingLayers{"Default"};
  /// The behaviours of the active tree in its order, kept from frame to frame until the tree changes. Destroyed ones
  /// stay in memory until the frame ends.
  std::vector<Behaviour*> updating;
  bool treeChanged = true;
  int64_t gatherings = 0;
  std::vector<std::unique_ptr<Behaviour>> destroyed;
  /// Frames drawn, for the holds of `Restless` parts.
  int frame = 0;
  /// The entries of the last tree flattened.
  size_t lastCount = 0;
  /// `Node::SharedChanges` when the nodes last took in what they share.
  uint64_t sharedSettled = 0;
  /// `Picture::AnyChanges` when the nodes last took in the pictures they draw.
  uint64_t picturesSeen = 0;
  /// The number of the tree's shape, for what `Layout` walks: raised by every change of it (`Scene::Reshaped`).
  uint64_t layoutShape = 1;
  /// The entries that the last frame drew, in drawing order, and the room in which the last tree was sorted.
  std::vector<Placement> drawn, sorted;
  /// The entries of the last two frames drawn in the tree's order (`Scene::CollectAgain`), the window's box that the
  /// last was placed in, and the count of changes of whether nodes block presses, then and now.
  std::vector<Placement> tree, treeBefore;
  Rect placedRoot;
  uint64_t placedBlocking = 0, blocking = 0;
  std::vector<Sorting> places;
  std::vector<size_t> starts;
};

SceneState& State() {
  static auto& state = *new SceneState;
  return state;
}

/// What marks a node with these components as changing by itself, if anything does: as a node is no component, only
/// they are asked, and most nodes have none.
Restless* MotionAmong(const std::vector<std::unique_ptr<Component>>& components) {
  for (const auto& component : components) {
    if (auto* motion = dynamic_cast<Restless*>(component.get())) return motion;
  }
  return nullptr;
}

/// Whether two entries place a node alike in every way that its descendants inherit.
bool SamePlace(const Placement& a, const Placement& b) {
  return a.node == b.node && a.toWorld.xAxis == b.toWorld.xAxis && a.toWorld.yAxis == b.toWorld.yAxis &&
         a.toWorld.origin == b.toWorld.origin && a.box == b.box && a.alpha == b.alpha && a.flash == b.flash &&
         a.grey == b.grey && a.blocksInput == b.blocksInput && a.clip == b.clip && a.clipSoftness == b.clipSoftness &&
         a.sorting == b.sorting;
}

/// Mixes `value` into `hash`.
uint64_t Mixed(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
  return hash;
}

uint64_t Mixed(uint64_t hash, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return Mixed(hash, uint64_t{bits});
}

uint64_t Mixed(uint64_t hash, Vec2 value) { return Mixed(Mixed(hash, value.x), value.y); }

uint64_t Mixed(uint64_t hash, const Rect& value) { return Mixed(Mixed(hash, value.min), value.max); }

}  // namespace

/// Mixes into `hash` what a node draws: its count (that of its subtree when it draws its children itself), its place
/// and the looks that it inherits.
uint64_t MixedEntry(uint64_t hash, const Placement& entry, bool drawsChildren) {
  const Node& node = *entry.node;
  hash = Mixed(Mixed(hash, reinterpret_cast<uintptr_t>(&node)), drawsChildren ? node.Changes() : node.OwnChanges());
  hash = Mixed(Mixed(Mixed(hash, entry.toWorld.xAxis), entry.toWorld.yAxis), entry.toWorld.origin);
  hash = Mixed(Mixed(Mixed(Mixed(hash, entry.box), entry.alpha), entry.flash), entry.clip);
  return Mixed(Mixed(hash, entry.clipSoftness), uint64_t{entry.grey});
}

/// What a layer that moves as one shows apart from where it lies: its subtree's count but for its own place, the part
/// of its place that is no shift (its box, its scale and turn), the looks that it inherits, and which of its nodes a
/// clip leaves out whole, as where it lies may. What its labels share with others of their kind they mark themselves,
/// and where a clip cuts or fades it the painter tells.
uint64_t LookOf(std::span<const Placement> layer) {
  const Placement& entry = layer.front();
  uint64_t hash = Mixed(Mixed(uint64_t{layer.size()}, entry.node->LookChanges()), entry.box);
  hash = Mixed(Mixed(Mixed(Mixed(hash, entry.toWorld.xAxis), entry.toWorld.yAxis), entry.alpha), entry.flash);
  hash = Mixed(Mixed(hash, entry.clipSoftness), uint64_t{entry.grey});
  for (size_t i = 0; i < layer.size(); ++i) {
    if (layer[i].clip.IsEmpty()) hash = Mixed(hash, uint64_t{i});
  }
  return hash | 1;
}

uint64_t Scene::ChangesOf(std::span<const Placement> layer) {
  // What a node shares with others is in its own count once it draws otherwise for it (`SettleShared`), so that a
  // label changing elsewhere moves no still whose labels draw as before.
  uint64_t hash = uint64_t{layer.size()};
  for (const Placement& entry : layer) hash = MixedEntry(hash, entry, entry.node->DrawsChildren());
  // Never zero, which stands for a layer that says nothing of what it draws.
  return hash | 1;
}

bool Scene::Stirs(Restless& restless, const Node& node) {
  // The frames at a hold's start whose changes do not count, while what set it to hold settles.
  constexpr int kSettling = 30;
  const int frame = State().frame;
  if (restless.heldFrame_ != frame) {
    // A frame that did not draw it ended its hold.
    const bool fresh = restless.heldFrame_ != frame - 1;
    if (fresh) {
      restless.heldSince_ = frame;
      restless.heldChanges_ = 0;
    } else if (node.Changes() != restless.heldSeen_ && frame - restless.heldSince_ >= kSettling) {
      ++restless.heldChanges_;
    }
    restless.heldSeen_ = node.Changes();
    restless.heldFrame_ = frame;
  }
  return restless.Stirred();
}

Node& Scene::Root() {
  static Node& root = []() -> Node& {
    auto& node = *new Node;
    node.built_ = true;
    return node.SetSize(Screen::CanvasSize()).SetActive(true);
  }();
  return root;
}

void Scene::DefineSortingLayers(std::vector<std::string> names) { State().sortingLayers = std::move(names); }

int Scene::SortingLayer(std::string_view name) {
  const auto& names = State().sortingLayers;
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

std::string_view Scene::SortingLayerName(int layer) { return State().sortingLayers.at(layer); }

void Scene::Update() {
  auto& updating = State().updating;
  if (std::exchange(State().treeChanged, false)) {
    updating.clear();
    Root().CollectBehaviours(updating, true);
    ++State().gatherings;
  }
  for (Behaviour* behaviour : updating) {
    if (behaviour->running_ && !std::exchange(behaviour->started_, true)) Guarded("Start", [&] { behaviour->Start(); });
  }
  for (Behaviour* behaviour : updating) {
    if (behaviour->running_ && behaviour->started_) Guarded("Update", [&] { behaviour->Update(); });
  }
}

void Scene::LateUpdate() {
  for (Behaviour* behaviour : State().updating) {
    if (behaviour->running_ && behaviour->started_) Guarded("LateUpdate", [&] { behaviour->LateUpdate(); });
  }
}

void Scene::Layout(Node& node) { LayOut(node); }

bool Scene::LayOut(Node& node) {
  // A subtree in which nothing laid out when the tree last had this shape has nothing to lay out: only a node or a
  // component that comes, or one switched on, can bring an `UpdateLayout` of its own into it.
  const uint64_t shape = State().layoutShape;
  if (node.layoutShape_ == shape && !node.laysOutWithin_) return false;
  bool within = false;
  // By index: a list may add or drop cells while it is laid out.
  for (size_t i = 0; i < node.children_.size(); ++i) {
    if (node.children_[i]->active_) within |= LayOut(*node.children_[i]);
  }
  const bool laidOut = Guarded("layout", [&] {
    for (size_t i = 0; i < node.components_.size(); ++i) {
      Behaviour& component = *node.components_[i];
      if (!node.components_[i]->IsEnabled() || !component.laysOut_) continue;
      component.UpdateLayout();
      within |= component.laysOut_;
    }
    if (!node.laysOut_) return;
    static_cast<Behaviour&>(node).UpdateLayout();
    within |= node.laysOut_;
  });
  // What an exception cut short is not known to lay nothing out.
  node.laysOutWithin_ = within || !laidOut;
  node.layoutShape_ = shape;
  return node.laysOutWithin_;
}

void Scene::FreeLater(std::unique_ptr<Behaviour> destroyed) { State().destroyed.push_back(std::move(destroyed)); }

void Scene::FreeDestroyed() { const auto destroyed = std::exchange(State().destroyed, {}); }

void Scene::TreeChanged() {
  State().treeChanged = true;
  Reshaped();
}

void Scene::Reshaped() { ++State().layoutShape; }

int64_t Scene::Gatherings() { return State().gatherings; }

Placement Scene::PlaceIn(const Node& node, const Placement& parent) {
  Placement own = parent;
  own.node = &node;
  own.toWorld = parent.toWorld * node.TransformIn(parent.box);
  own.box = node.RectOfSize(node.SizeIn(parent.box));
  own.alpha = node.alpha_ * (node.ignoreParentAlpha_ ? 1 : parent.alpha);
  own.flash = std::max(parent.flash, node.flash_);
  own.grey |= node.grey_;
  own.blocksInput &= node.blocksInput_;
  if (node.sorting_) {
    own.sorting = *node.sorting_;
    own.clip = Root().LocalRect();  // Lifted out of the tree's order, it leaves its ancestors' masks too.
    own.clipSoftness = {};
  }
  if (node.clip_) {
    own.clip = own.clip.Intersection(own.toWorld.Bounds(own.box));
    own.clipSoftness = node.clipSoftness_;
  }
  return own;
}

void Scene::Collect(const Node& node, const Placement& parent, std::vector<Placement>& all) {
  if (!node.active_) return;
  const Placement own = PlaceIn(node, parent);
  all.push_back(own);
  if (node.DrawsChildren()) return;
  for (const auto& child : node.children_) Collect(*child, own, all);
}

void Scene::CollectAgain(Node& node, const Placement& parent, std::span<const Placement> before, size_t parentWas,
                         size_t parentAt, std::vector<Placement>& all) {
  if (!node.active_) return;
  const size_t at = all.size(), was = parentWas + node.collectedOffset_;
  // Where the node's entry lay in the last frame's list, if it was there: no node is listed twice, and one that came
  // into the tree since is none that its parent's entry lies that far from.
  const bool wasThere = was < before.size() && before[was].node == &node;
  const Placement own = PlaceIn(node, parent);
  node.collectedOffset_ = static_cast<uint32_t>(at - parentAt);
  // Nothing within it changed and it stands as it did, so neither does anything within it.
  if (wasThere && node.changes_ == node.collectedChanges_ && SamePlace(own, before[was]) &&
      was + node.collectedCount_ <= before.size()) {
    all.insert(all.end(), before.begin() + static_cast<ptrdiff_t>(was),
               before.begin() + static_cast<ptrdiff_t>(was + node.collectedCount_));
    return;
  }
  all.push_back(own);
  if (!node.DrawsChildren()) {
    const auto within = wasThere ? before : std::span<const Placement>{};
    for (const auto& child : node.children_) CollectAgain(*child, own, within, was, at, all);
  }
  node.collectedChanges_ = node.changes_;
  node.collectedCount_ = static_cast<uint32_t>(all.size() - at);
}

std::vector<Placement> Scene::Flatten() {
  // About as many as the last time, which saves growing the list node by node.
  std::vector<Placement> all;
  all.reserve(State().lastCount);
  Collect(Root(), {.clip = Root().LocalRect()}, all);
  if (!std::ranges::is_sorted(all, {}, &Placement::sorting)) SortBySorting(all);
  State().lastCount = all.size();
  return all;
}

std::span<const Placement> Scene::FlattenAgain() {
  auto& state = State();
  // The lists of the frame before are filled again, which keeps their room. What a node inherits is in its parent's
  // entry but for the window's box, which a part lifted out of the order takes as its mask, and nodes' counts leave
  // out whether they let presses through: when either changed, the tree is placed anew.
  std::swap(state.tree, state.treeBefore);
  state.tree.clear();
  const Placement root{.clip = Root().LocalRect()};
  const bool asBefore = state.placedRoot == root.clip && state.placedBlocking == state.blocking;
  state.placedRoot = root.clip;
  state.placedBlocking = state.blocking;
  CollectAgain(Root(), root, asBefore ? state.treeBefore : std::span<const Placement>{}, 0, 0, state.tree);
  state.drawn.assign(state.tree.begin(), state.tree.end());
  if (!std::ranges::is_sorted(state.drawn, {}, &Placement::sorting)) SortBySorting(state.drawn);
  return state.drawn;
}

void Scene::BlockingChanged() { ++State().blocking; }

void Scene::SortBySorting(std::vector<Placement>& all) {
  // A tree has few places in the order, most of its nodes none of their own: each entry is moved once, straight to
  // where its place begins, in the order of the tree within it, and the lists keep their room from frame to frame.
  auto& state = State();
  auto& places = state.places;
  places.clear();
  for (const Placement& entry : all) places.push_back(entry.sorting);
  std::ranges::sort(places);
  places.erase(std::unique(places.begin(), places.end()), places.end());
  auto& starts = state.starts;
  starts.assign(places.size() + 1, 0);
  const auto rank = [&](const Placement& entry) {
    return static_cast<size_t>(std::ranges::lower_bound(places, entry.sorting) - places.begin());
  };
  for (const Placement& entry : all) ++starts[rank(entry) + 1];
  for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  auto& sorted = state.sorted;
  sorted.resize(all.size());
  for (const Placement& entry : all) sorted[starts[rank(entry)]++] = entry;
  std::swap(all, sorted);
}

Node* Scene::HitTest(Vec2 world, const Node* ignoring) {
  const auto all = Flatten();
  for (auto entry = all.rbegin(); entry != all.rend(); ++entry) {
    if (!entry->node->hitTarget_ || !entry->blocksInput || !entry->clip.Contains(world)) continue;
    if (ignoring && entry->node->IsWithin(*ignoring)) continue;
    const Vec2 scale = entry->toWorld.Scale();
    if (scale.x * scale.y > 1e-6f && entry->node->ContainsPoint(entry->toWorld.Inverse().Point(world))) {
      return const_cast<Node*>(entry->node);
    }
  }
  return nullptr;
}

void Scene::SettleShared(Node& node) {
  if (!node.active_) return;
  node.SettleShared();
  for (const auto& child : node.children_) SettleShared(*child);
}

void Scene::Draw(Painter& painter) {
  ++State().frame;
  TakeInChanges();
  // What the whole frame shows, so that one that shows what the last did is known without its calls: whatever changes
  // in the tree raises the root's count. Never zero, and one count apart from the next.
  painter.SetChanges(Root().Changes() << 1 | 1);
  DrawAll(painter, FlattenAgain());
}

void Scene::TakeInChanges() {
  // A picture painted again, or a clip's next frame, changes what every node that draws it draws: their counts rise
  // before the frame is marked, as any change of theirs would, so that its parts and its stills show it now.
  if (State().picturesSeen != Picture::AnyChanges()) {
    State().picturesSeen = Picture::AnyChanges();
    RaisePainted(Root());
  }
  // Only once what nodes share has moved since they last took it in: a label's text changing does, an idle screen
  // never. Taken after settling, which may fit labels anew and count that as shared.
  if (State().sharedSettled != Node::SharedChanges()) {
    SettleShared(Root());
    State().sharedSettled = Node::SharedChanges();
  }
}

void Scene::DrawWhole(Painter& painter) {
  TakeInChanges();
  DrawAll(painter, Flatten(), /*stills=*/false);
}

void Scene::DrawChildren(Painter& painter, const Node& node) {
  const Placement parent{.toWorld = node.LocalToWorld(), .box = node.LocalRect(), .clip = Root().LocalRect()};
  std::vector<Placement> all;
  for (const auto& child : node.children_) Collect(*child, parent, all);
  DrawAll(painter, all);
}

void Scene::DrawAll(Painter& painter, std::span<const Placement> all, bool stills, const Node* changing) {
  // A `Restless` that is switched off is held still for now, as a screen under a pop-up's whole veil is: it and the
  // layer that it moves are drawn as any other part, and may become a picture with what lies around them, while they
  // hold still. One that moves all the same, as a light on a tween of its own does, is drawn as changing by itself once
  // its count has risen twice in the hold (`Stirs`).
  const auto motion = [](const Node& node) { return MotionAmong(node.components_); };
  // Asked once a frame of each part that is held, and again of the same part within it, which finds the same.
  const auto stirs = [&](const Node& node) {
    Restless* restless = motion(node);
    return restless && !restless->IsEnabled() && Stirs(*restless, node);
  };
  const auto changesByItself = [&](const Node& node) {
    return motion(node) && (motion(node)->IsEnabled() || stirs(node));
  };
  const auto movesAsOne = [&](const Node& node) { return node.moving_ && (!motion(node) || changesByItself(node)); };
  const auto subtreeEnd = [&](size_t i) {
    size_t end = i + 1;
    while (end < all.size() && all[end].node->IsWithin(*all[i].node)) ++end;
    return end;
  };
  for (size_t i = 0; i < all.size(); ++i) {
    const Node& node = *all[i].node;
    // What changes by itself is drawn as such, so that no picture is made of it between two of its steps.
    const bool restless = stills && &node != changing && changesByItself(node);
    if (!restless && (!stills || (!node.still_ && !movesAsOne(node)))) {
      DrawOne(painter, all[i]);
      continue;
    }
    const size_t end = subtreeEnd(i);
    if (restless) {
      painter.Changing([&] { DrawAll(painter, all.subspan(i, end - i), stills, &node); }, &node, node.Changes());
      i = end - 1;
      continue;
    }
    if (!node.still_) {
      const auto layer = all.subspan(i, end - i);
      painter.Moving(
          &node, node.Changes(), [&] { DrawAll(painter, layer, false); }, LookOf(layer));
      i = end - 1;
      continue;
    }
    DrawStill(painter, all.subspan(i, end - i),
              [&](const Node& part) { return movesAsOne(part) || changesByItself(part); });
    i = end - 1;
  }
}

void Scene::DrawStill(Painter& painter, std::span<const Placement> all, const std::function<bool(const Node&)>& stops) {
  // A still stops at each part within it that changes every frame, or that moves as one, which is drawn as any other
  // subtree; what lies between and after them is a still of its own, so that a dialog over a turning sunburst costs
  // a picture over it, not its shapes.
  for (size_t from = 0; from < all.size();) {
    size_t split = from == 0 ? 1 : from;
    while (split < all.size() && !stops(*all[split].node)) ++split;
    const auto layer = all.subspan(from, split - from);
    if (!layer.empty()) painter.Still(layer.front().node, ChangesOf(layer), [&] { DrawAll(painter, layer, false); });
    if (split == all.size()) break;
    size_t after = split + 1;
    while (after < all.size() && all[after].node->IsWithin(*all[split].node)) ++after;
    DrawAll(painter, all.subspan(split, after - split));
    from = after;
  }
}

void Scene::DrawOne(Painter& painter, const Placement& entry) {
  if (entry.alpha < 1.0f / 255 || entry.clip.IsEmpty()) return;
  if (painter.Naming()) {
    // The node with its parent and grandparent, which tell most nodes apart.
    std::string path = entry.node->Name();
    const Node* above = entry.node->Parent();
    for (int i = 0; i < 2 && above; ++i, above = above->Parent()) path = above->Name() + "/" + path;
    painter.Name(std::move(path));
  }
  const Color color = entry.node->color_;
  Painter::Style style{.toWorld = entry.toWorld,
                       .tint = color.WithAlpha(color.a * entry.alpha),
                       .clip = entry.clip,
                       .clipSoftness = entry.clipSoftness,
                       .look = entry.grey ? PictureLook::Grey : PictureLook::Plain,
                       .additive = entry.node->additive_};
  painter.SetStyle(style);
  // What it draws is marked with what its count and its place say, so that the painter knows it from the last frame's
  // without comparing what it draws; a node that draws its children itself, by the counts of its subtree.
  const bool drawsChildren = entry.node->DrawsChildren();
  painter.Mark(entry.node, MixedEntry(0, entry, drawsChildren) | 1);
  // Those of its children that it draws itself are noted as theirs.
  std::vector<const Picture*> pictures;
  std::vector<const Picture*>* const outer = painter.NotedPictures();
  painter.NotePictures(&pictures);
  entry.node->Draw(painter, entry.box);
  if (entry.flash > 0) {
    style.tint = kWhite.WithAlpha(style.tint.a * entry.flash);
    style.look = PictureLook::White;
    painter.SetStyle(style);
    entry.node->Draw(painter, entry.box);
  }
  painter.NotePictures(outer);
  if (!pictures.empty()) NoteDrawnPictures(*entry.node, pictures);
  painter.EndMark();
}

void Scene::NoteDrawnPictures(const Node& node, std::span<const Picture* const> pictures) {
  auto& drawn = node.drawnPictures_;
  const auto noted = [&](const Picture* picture) {
    return std::ranges::any_of(drawn, [&](const auto& entry) {
      const auto held = entry.first.lock();
      return held.get() == picture && entry.second == picture->Changes();
    });
  };
  if (drawn.size() <= pictures.size() && std::ranges::all_of(pictures, noted)) return;
  // A node that no longer draws one of them keeps no note of it. One drawn from a picture that no shared pointer
  // holds cannot be followed, and is left out.
  drawn.clear();
  for (const Picture* picture : pictures) {
    std::weak_ptr<const Picture> weak = picture->weak_from_this();
    if (!weak.expired()) drawn.emplace_back(std::move(weak), picture->Changes());
  }
}

void Scene::RaisePainted(Node& node) {
  if (!node.inHierarchy_) return;
  bool painted = false;
  std::erase_if(node.drawnPictures_, [&](auto& entry) {
    const auto picture = entry.first.lock();
    if (!picture) return true;
    painted |= std::exchange(entry.second, picture->Changes()) != picture->Changes();
    return false;
  });
  if (painted) node.Changed();
  for (const auto& child : node.children_) RaisePainted(*child);
}

}  // namespace engine
