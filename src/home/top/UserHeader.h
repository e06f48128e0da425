#pragma once

#include "core/EventCenter.h"
#include "ui/kit/Buttons.h"

enum class UserHeaderEvent { OnFeedback };

/// The count of the player's crowns at the top of the screen, where won crowns land.
class UserHeader : public kit::Counter {
 public:
  UserHeader();

  /// The icon of the header built last; null while there is none.
  static Node* IconTrans() { return iconTrans_.Get(); }

  void SetInspiration(int count);
  /// Restyles the pill behind the count, and answers the style it had.
  ShapeStyle ReplaceBg(ShapeStyle style);

  /// What a tap does while the crowns can pay for a fix of the current place (DecorationManager::CanFixNow): the
  /// screen that shows the header leads to the restore list. Unset, or without enough crowns, the crown tip opens.
  void SetRestoreAction(Action action) { onRestore_ = std::move(action); }

  /// After every tap.
  Signal<> onBtn;

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void OnBtnClick();
  void SetIcon();
  void RefreshInspiration(const EventObj& event);
  void RefreshCrown(const EventObj& event);
  void OnFeedback();

  static inline Weak<Node> iconTrans_;
  Action onRestore_;
  /// The count shown came from a flight that is still to land, so being enabled must not replace it.
  bool isHomeEffectReadyMark_ = false;
};
