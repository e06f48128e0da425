/*
 * Shows one toast at a time on its own panel. ShowTip opens the panel, fits the toast to its
 * wrapped text and starts a chain: slide in, stay for a second, slide out, close. The animPlaying_
 * flag turns further texts away until OnClose clears it, so a visit has to end in Close.
 */
#include "ui/tips/TipsManager.h"

#include "engine/Engine.h"
#include "services/device/Devices.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(TipsPanel, .Layer = PanelLayer::Top, .PauseCoverPanel = false);

namespace {

constexpr Seconds kStayTime = 1s;
constexpr float kBorder = 44, kTopGap = 90, kOriginY = -30;
constexpr float kOneLineHeight = 96, kFontSize = 32;
constexpr Insets kTextInsets{28, 28, 12, 12};

}  // namespace

void TipsManager::ShowTip(const std::string& tipContent) { UI().ShowPanel<TipsPanel>()->ShowTip(tipContent); }

void TipsManager::ShowTipByTransId(std::string_view translateId) { Instance().ShowTip(Tr(translateId)); }

void TipsManager::HideTip() {
  // Looks the panel up without opening it, so hiding with no panel there does nothing.
  if (auto* panel = UI().GetPanel<TipsPanel>()) panel->HideTip();
}

void TipsPanel::Build() {
  content_ = &Add("toast").SetAnchor(Align::Top).SetPivot(Align::Top).SetAlpha(0);
  kit::Backing(*content_, kit::Paper(32));
  TextStyle style = kit::Ink(kFontSize);
  style.wrap = true;
  text_ = &kit::Text(*content_, "tip", "", style);

  AddClip(*this, "tip_show", [this](Tween clip) { clip.Append(kit::SlideIn(*content_, {0, 60})); });
  AddClip(*this, "tip_hide", [this](Tween clip) { clip.Append(kit::SlideOut(*content_, {0, 40})); });
}

void TipsPanel::ShowTip(const std::string& tipContent) {
  if (std::exchange(animPlaying_, true)) return;
  const float width = Screen::CanvasSize().x - 2 * kBorder;
  // Height 0 leaves the text free to wrap at this width, so that its natural height can be
  // measured next.
  text_->SetText(tipContent).Sized(width - kTextInsets.left - kTextInsets.right, 0);
  // Rounding absorbs small differences in measured height, and an empty text still counts as one
  // line. Three lines make a toast 96 + 2 * 32 = 160 high.
  const float lines = std::max(std::round(text_->PreferredSize().y / (kFontSize * Font::kLineHeight)), 1.0f);
  content_->Sized(width, kOneLineHeight + (lines - 1) * kFontSize)
      .At(0, kOriginY - kTopGap - Devices::GetRawSafeArea().top / Screen::ScaleFactor());
  text_->Sized(text_->Size().x, content_->Size().y - kTextInsets.top - kTextInsets.bottom);

  PlayClip(*this, "tip_show", [this] {
    // Bound to this opening: after an early HideTip the old timer must not hide the next toast.
    Timer::After(WhileOpen(), kStayTime, [this] { PlayClip(*this, "tip_hide", [this] { Close(); }); });
  });
}

void TipsPanel::OnClose(const PanelData&) {
  // HideTip can close the panel in the middle of a clip, so the clips are stopped before the toast
  // is made transparent again.
  Get<Animator>()->StopAll();
  content_->SetAlpha(0);
  animPlaying_ = false;
}
