#pragma once

#include <map>
#include <vector>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"
#include "platform/Fields.h"

class StoryItem;
class StoryScene;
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

  void Init(StoryItem* item, bool reFix);
  void ShowBeforeView();
  /// The look of the item's state.
  void RefreshView();
  void ResetView();
  /// The restored look flies up from the broken one and settles.
  void PlayCompleteAnim(Action complete);
  void SetRedlightAnim(bool play);
  void PlayAppearAnim(Action complete);

 protected:
  void Build() override;

 private:
  int sceneId_, itemId_;
  Vec2 size_;
  StoryItem* item_ = nullptr;
  Node *before_ = nullptr, *after_ = nullptr, *finger_ = nullptr, *redlight_ = nullptr, *copyAfter_ = nullptr;
  Tween tween_;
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
  void PlayItemCompleteAnim(StoryItemVisual* itemVisual, Action complete);
  void PlaySceneCompleteAnim(Action complete);
  void ShowBeforeView();
  void RefreshBgView();

 protected:
  void Build() override;

 private:
  int sceneId_;
  std::vector<Place> places_;
  StoryScene* scene_ = nullptr;
  Node *beforeImg_ = nullptr, *afterImg_ = nullptr, *items_ = nullptr, *itemEffect_ = nullptr;
  std::vector<std::pair<StoryItem*, StoryItemVisual*>> itemDic_;
};
