#pragma once

#include "level/screen/BasePlayGround.h"
#include "puzzle/model/GamePlayType.h"

struct EventObj;

/// What the screens of the daily puzzle and of the story add alike to the base: a back button in the bar, the point
/// that their collectibles fly to, and a level clock that stands while the game is paused. Neither shows a level
/// caption.
class ModePlayGround : public BasePlayGround {
 public:
  /// Where the mode's collectibles land; it carries the clip "collet_item".
  Node& CollectItemPoint() const { return *collectItemPoint_; }

 protected:
  void Build() override;
  void OnEnable() override;

  /// The mode, as the level-time statistics know it.
  virtual GamePlayType ModeType() const = 0;
  virtual void OnClickBack() = 0;
  /// Whether a pause stops the level's clock now.
  virtual bool CountsPause() const { return true; }

 private:
  void OnUIPause(const EventObj& event);

  Node* collectItemPoint_ = nullptr;
};
