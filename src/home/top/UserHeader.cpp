/*
 * Keeps the crown count in the header, which comes either from the bag or from an event that
 * carries a number of its own. Such an event also sets a mark, and while it is set, being enabled
 * refreshes the icon but leaves the count alone; an event without a number clears the mark and
 * goes back to the bag. A tap is logged, leads to restoring, the crown tip or the achievements,
 * and then raises `onBtn`.
 */
#include "home/top/UserHeader.h"

#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnBase.h"
#include "home/decoration/DecorationFixListUI.h"
#include "home/decoration/DecorationManager.h"
#include "profile/profile/AchievementPop.h"
#include "resources/GameDynamicRes.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/Controls.h"

namespace {

int Crowns() { return BagManager::Instance().GetItemNum(ItemId::Crown); }

}  // namespace

UserHeader::UserHeader() : Counter("", [this] { OnBtnClick(); }) {}

void UserHeader::Build() {
  Sized(150, Size().y);
  ShowPlus(false);
  SetInteractable(true);
  iconTrans_ = &GetIcon();
  EventCenter::AddListener(EventKeys::EventRefreshInspiration, this, &UserHeader::RefreshInspiration);
  EventCenter::AddListener(EventKeys::EventRefreshCrown, this, &UserHeader::RefreshCrown);
  EventCenter::AddListener(UserHeaderEvent::OnFeedback, this, &UserHeader::OnFeedback);
}

void UserHeader::OnEnable() {
  SetIcon();
  if (!isHomeEffectReadyMark_) SetInspiration(std::max(Crowns(), 0));
}

void UserHeader::SetIcon() {
  // Styles count from 1 but the path is asked for from 0, so style 1 asks for 0.
  GetIcon().SetPicture(GameDynamicRes::GetGameWinImagePath(IconStyleManager::Instance().GetIconStyle() - 1));
}

void UserHeader::SetInspiration(int count) { GetLabel().SetText(ShopBtnBase::UnitConversion(count)); }

ShapeStyle UserHeader::ReplaceBg(ShapeStyle style) {
  return std::exchange(Find<Shape>("pill")->Style(), std::move(style));
}

void UserHeader::RefreshInspiration(const EventObj& event) {
  isHomeEffectReadyMark_ = !event.Param1.IsEmpty();
  SetInspiration(std::max(event.Param1.Or(Crowns()), 0));
}

void UserHeader::RefreshCrown(const EventObj& event) {
  const int* count = event.Param1.If<int>();
  isHomeEffectReadyMark_ = count != nullptr;
  SetInspiration(count ? *count : Crowns());
}

void UserHeader::OnFeedback() {
  // The listener is added in Build and not tied to being enabled, so the event can reach a hidden
  // header.
  if (!IsActiveInHierarchy()) return;
  Bump();
  kit::Sparkle(*this, GetIcon().WorldPosition(), 10, 140);
}

void UserHeader::OnBtnClick() {
  Analysis::Logger::Log("home_inspiration_bt");
  if (DecorationManager::Switch()) {
    // Crowns that could restore something now are better spent than told how to earn more.
    if (onRestore_ && DecorationManager::Instance().CanFixNow()) {
      onRestore_();
    } else {
      UI().ShowPanel<DecorationFixTipUI>(DecorationFixTipUIType::Tip);
    }
  } else {
    UI().ShowPanel<AchievementPop>();
  }
  onBtn();
}
