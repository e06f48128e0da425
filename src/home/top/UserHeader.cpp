#include "home/top/UserHeader.h"

#include "economy/bag/BagManager.h"
#include "resources/GameDynamicRes.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

namespace {

int Crowns() { return BagManager::Instance().GetItemNum(ItemId::Crown); }

/// The quotient cut off after `digits` digits, and the unit.
std::string CountFormat(int digits, int count, float baseCount, std::string_view unit) {
  std::string text;
  for (const char character : fmt::format("{}", static_cast<float>(count) / baseCount)) {
    if (digits == 0) break;
    text += character;
    if (character != '.') --digits;
  }
  return text.append(unit);
}

}  // namespace

UserHeader::UserHeader() : Counter("", [this] { OnBtnClick(); }) {}

std::string UserHeader::UnitConversion(int count) {
  if (count > 999'999) return CountFormat(3, count, 1e6f, "M");
  return count > 9'999 ? CountFormat(3, count, 1e3f, "K") : std::to_string(count);
}

void UserHeader::Build() {
  Sized(150, Size().y);
  ShowPlus(false);  // TODO(decoration): SetInteractable(true) after this, once a tap has the fix tip to open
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
  GetIcon().SetPicture(GameDynamicRes::GetGameWinImagePath(0));  // TODO(widgets): IconStyleManager::GetIconStyle() - 1
}

void UserHeader::SetInspiration(int count) { GetLabel().SetText(UnitConversion(count)); }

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
  if (!IsActiveInHierarchy()) return;
  Bump();
  kit::Sparkle(*this, GetIcon().WorldPosition(), 10, 140);
}

void UserHeader::OnBtnClick() {
  Analysis::Logger::Log("home_inspiration_bt");
  // TODO(decoration): open DecorationFixTipUI with DecorationFixTipUIType::Tip
  onBtn();
}
