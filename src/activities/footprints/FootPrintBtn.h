#pragma once

#include "core/EventCenter.h"
#include "ui/kit/Buttons.h"

/// The home page's way into the album, which shows how far the player is through the card in play.
///
/// After a level it first shows the value from before that level, and counts up when the footprints have flown in.
class FootPrintBtn : public kit::Tappable {
 public:
  static constexpr Vec2 kSize{500, 96};

  FootPrintBtn();

  /// Listens for `EventRefreshFootPrint` while the page shows.
  void RegisterEvents();
  void RemoveEvents();
  /// Where the footprints fly to.
  Node& Icon() const { return *icon_; }

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void RefreshProgress(const EventObj& event);
  void ShowProgressBeforeLevel(bool endedLevelGroup);
  void ShowProgress(bool countUp);
  void OnBtnClicked();

  Node* icon_ = nullptr;
  kit::Bar* progress_ = nullptr;
  Tween countUp_;
  Owner listening_;
  /// The bar shows the card that has just been finished, one level short of full.
  bool levelGroupProgressFlag_ = false;
  /// Footprints are about to fly in, and the bar waits for them.
  bool isHomeEffectReadyMark_ = false;
};
