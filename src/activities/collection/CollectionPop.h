#pragma once

#include <vector>

#include "activities/core/ActivityViewManager.h"
#include "ui/panel/UIPanel.h"

class ActivityData;
class ActivityDetail;
namespace kit {
class TextButton;
}
namespace engine {
class Label;
class Image;
}  // namespace engine

/// The souvenir album: the time left, the album's grand prize, and a card for each collection with its souvenir, its
/// pieces and, once complete, a way to claim its reward.
class CollectionPop : public UIPanel, public IActivityDataView {
 public:
  void OnActivityRefresh(ActivityData& activityData) override;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;

 private:
  struct Card {
    ActivityDetail* detail = nullptr;
    Node* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Label* name = nullptr;
    engine::Label* progress = nullptr;
    Node* fresh = nullptr;
    kit::TextButton* claim = nullptr;
  };

  void RefreshTime();
  void Refresh();
  void RefreshCard(Card& card);
  /// Grants a step; a refused grant closes the album rather than leave a claim that does nothing.
  void Claim(ActivityDetail& detail);

  engine::Label *mTitle = nullptr, *mTimeText = nullptr, *mDesc = nullptr, *mHeadText = nullptr;
  kit::TextButton* mHeadClaim = nullptr;
  Node* mGrid = nullptr;
  std::vector<Card> cards_;
  ActivityData* mActivityData = nullptr;
};
