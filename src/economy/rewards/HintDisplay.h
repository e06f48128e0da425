#pragma once

#include "config/tables/Hint.h"
#include "ui/kit/Parts.h"

/// Shows any item as its icon with a count or, for airship time, with how long it lasts.
class HintDisplay : public kit::RewardCell {
 public:
  explicit HintDisplay(float iconSize = 110, bool onDark = false) : RewardCell(iconSize, onDark) {}

  /// Nothing changes for an item that the table lacks.
  void SetHintShow(Hint hint, std::string_view countPrefix = {}, bool hideCount = false);
  /// Any picture, without the item table.
  void SetHintShowInfo(std::string_view spritePath, int count, std::string_view countPrefix = {},
                       bool hideCount = false);
  Node& IconTrans() const { return GetIcon(); }

  static bool NeedShowTime(int itemId);
  static int64_t GetTimeSeconds(int itemId, int count);
};

/// Where `count` rewards go around a common centre: in rows as even as can be, `pitch` apart, from the upper left.
std::vector<Vec2> RewardSlots(int count, Vec2 pitch);

/// Several rewards that come out of one point, one after another, and spread over their slots.
class PackedHintDisplay : public Node {
 public:
  /// The point of the world where they start.
  void InitPosition(Vec2 world) { hintInitPosition_ = world; }
  /// They stay unseen until the show.
  void RefreshHints(const std::vector<Hint>& hints);
  /// Ignored while a show runs.
  void DoShowTween();
  void DoHideTween();

 protected:
  void OnDisable() override;

 private:
  std::vector<HintDisplay*> hintDisplays_;
  std::vector<Vec2> slots_;
  Vec2 hintInitPosition_;
  float scale_ = 1;
  Tween motion_;
  bool tweening_ = false;
};
