#pragma once

#include <map>
#include <vector>

#include "core/Prelude.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"
#include "platform/Fields.h"

class StoryItem;
class StoryScene;
class TweenGraphView;
namespace engine {
class Image;
}

/// One restorable thing in a scene's art: its broken look, its restored look, a hint that points at it and a glow.
class StoryItemVisual : public Node {
 public:
  /// Sizes are those of the art, 1080 x 1920 for a scene.
  StoryItemVisual(int sceneId, int itemId, Vec2 size);

  int ItemId() const { return itemId_; }
  StoryItem* Item() const { return item_; }
  Node& Before() const { return *before_; }
  Node& After() const { return *after_; }
  Node& Finger() const { return *finger_; }
  Node& Redlight() const { return *redlight_; }
  /// Where the restored look lands: a hidden copy of it, from `Init` on.
  Node* CopyAfter() const { return copyAfter_; }
  /// How the restored look travels to its place, as a share of the way over the flight.
  void SetPath(Easing path) { path_ = std::move(path); }

  void Init(StoryItem* item, bool reFix);
  void ShowBeforeView();
  /// The look of the item's state.
  void RefreshView();
  void ResetView();
  /// The restored look flies up from the broken one and settles, through the flow "Item_up" of `flyTweenGraph`,
  /// carrying `itemEffect` and then showing `itemEffectPlaced`. Tells the scene `ItemFix` and runs `complete`.
  void PlayCompleteAnim(TweenGraphView& flyTweenGraph, Node* itemEffect, Node* itemEffectPlaced, Action complete);
  void SetRedlightAnim(bool play);
  void PlayAppearAnim(Action complete);

 protected:
  void Build() override;

 private:
  void OnFlown(Node* itemEffect, Node* itemEffectPlaced, std::optional<Sorting> sorting, Action complete);

  int sceneId_, itemId_;
  Vec2 size_;
  StoryItem* item_ = nullptr;
  Node *before_ = nullptr, *after_ = nullptr, *finger_ = nullptr, *redlight_ = nullptr, *copyAfter_ = nullptr;
  /// What the glow fades: the glow itself.
  Node* redlightCg_ = nullptr;
  Easing path_;
  Tween tween_;
};

/// An item of the art with the id it stands for; -1 is an item that the art left without one.
struct StoryItemVisualPair {
  int Id = -1;
  StoryItemVisual* Visual = nullptr;
};

/// The root of a scene's art: the place before and after its restoration, and its items. The scene's layout comes
/// with its resources.
class StorySceneVisual : public Node {
 public:
  static constexpr Vec2 kArtSize{1080, 1920};

  /// Where an item stands in the art: its centre and size, y downwards as the art is drawn.
  struct Place {
    int id = 0;
    float x = 0, y = 0, w = 0, h = 0;
    FIELDS(Place, id, x, y, w, h)
  };

  StorySceneVisual(int sceneId, std::vector<Place> places) : sceneId_(sceneId), places_(std::move(places)) {}

  /// Registers the art's template once its layout has loaded; false when there is none.
  static bool Prepare(int sceneId, std::string address);

  void Init(StoryScene* scene, bool reFix);
  std::vector<StoryItemVisual*> GetItemVisuals() const;
  std::vector<StoryItemVisual*> GetItemVisuals(const std::vector<StoryItem*>& items) const;
  StoryItemVisual* GetItemVisual(const StoryItem* item) const;
  /// No visual only runs `complete`.
  void PlayItemCompleteAnim(StoryItemVisual* itemVisual, Action complete);
  /// These play on `itemVisual`, which nothing sets: they only run `complete`.
  void PlayItemCompleteAnim(Action complete);
  void PlayAppearAnim(Action complete);
  /// The restored place fades in over the broken one, through the flow "show"; `complete` runs a second later.
  void PlaySceneCompleteAnim(Action complete);
  void ShowBeforeView();
  void RefreshBgView();
  Node& BeforeImage() const { return *beforeImg_; }
  Node& AfterImage() const { return *afterImg_; }
  TweenGraphView* GetRedTweenGraph() const { return tweenGraph_; }

 protected:
  void Build() override;

 private:
  int sceneId_;
  std::vector<Place> places_;
  StoryScene* scene_ = nullptr;
  Node *beforeImg_ = nullptr, *afterImg_ = nullptr, *items_ = nullptr, *effects_ = nullptr;
  std::vector<StoryItemVisualPair> itemVisualPairs_;
  /// Lent to the item being restored: one flies with it, the other bursts where it lands.
  Node *itemEffect_ = nullptr, *itemEffectPlaced_ = nullptr;
  /// Holds the flows "Item_up" and "show".
  TweenGraphView* tweenGraph_ = nullptr;
  std::vector<std::pair<StoryItem*, StoryItemVisual*>> itemDic_;
  StoryItemVisual* itemVisual_ = nullptr;
};
