#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class ActivityDetail;
namespace engine {
class Image;
class Label;
}  // namespace engine

/// One day of the seven-day login: its number, its rewards, and how far it is, from locked to claimed. The last day
/// is wide, with a gift that sways until it is claimed.
class Ac7DaysItem : public Node {
 public:
  static constexpr const char* FontColor1 = "#FFFFFF";
  static constexpr const char* FontColor2 = "#832E1E";
  static constexpr const char* LastItemBg1 = "#FBCF48";
  static constexpr const char* LastItemBg2 = "#A5E510";
  static constexpr const char* LastItemBg3 = "#FFFFFF";
  static constexpr const char* LastItemHightLight1 = "#FFFFFF";
  static constexpr const char* LastItemHightLight2 = "#FFF843";

  explicit Ac7DaysItem(bool last = false) : wide_(last) {}

  void Init(ActivityDetail& detail, int index, bool isLast);
  void RefreshUI();
  bool CanClaim() const;
  /// The check mark drops onto the day.
  void OnClaimComplete();
  ActivityDetail* Detail() const { return acDetail_; }
  int Index() const { return index_; }

 protected:
  void Build() override;

 private:
  void BuildClips();

  bool wide_;
  ActivityDetail* acDetail_ = nullptr;
  int index_ = 0;
  bool isLast_ = false;
  Node *itemParent_ = nullptr, *canvasGroupBox_ = nullptr, *spineGet_ = nullptr, *highLight_ = nullptr;
  Node *goEffectBox_ = nullptr, *spineBox_ = nullptr;
  engine::Image *bg_ = nullptr, *backgroundDays_ = nullptr;
  engine::Label* textDays_ = nullptr;
  std::vector<Node*> items_;
};

/// The wide last day.
class Ac7DaysItemLast : public Ac7DaysItem {
 public:
  Ac7DaysItemLast() : Ac7DaysItem(true) {}
};
