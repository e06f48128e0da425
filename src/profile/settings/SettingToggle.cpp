#include "profile/settings/SettingToggle.h"

#include "ui/kit/Motion.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 mark{-14, -14}; } kPlaces;

constexpr float kPadSize = 126, kLip = 7, kPadRise = 14, kCrowdedScale = 0.8f;
// A caption may reach into the gap beside its toggle, so that a long word such as "Reminders" keeps its size.
constexpr float kCaptionOverhang = 30;

}  // namespace

SettingToggle::SettingToggle(std::string_view icon, const kit::Caption& caption) {
  pad_ = &kit::Plate(Face(), "pad", {}, {kPadSize, kPadSize + kLip});
  kit::Icon(*pad_, "icon", icon, kPadSize * 0.56f).At(0, kLip / 2);
  mark_ = &kit::Plate(*pad_, "mark", kit::Paper(ShapeStyle::kRound), {46, 46})
               .SetAnchor(Align::TopRight)
               .SetPosition(kPlaces.mark);
  kit::Icon(*mark_, "check", "Kit/check", 28).SetColor(kit::Green.bottom);
  text_ = &kit::Text(Face(), "label", caption, kit::Ink(25));
  OnShowValue.Add(this, [this](bool on) { ShowValue(on); });
  ShowValue(IsOn());
  SetLayoutByGroupCount(1);
}

void SettingToggle::SetLayoutByGroupCount(int count) {
  const bool crowded = count == 4;
  const float width = crowded ? 124 : 140;
  Sized(width, crowded ? 146 : 184);
  pad_->SetScale(crowded ? kCrowdedScale : 1).At(0, kPadRise);
  text_->Sized(width + kCaptionOverhang, 0).At(0, kPadRise - (crowded ? 74 : 92));
}

void SettingToggle::ShowValue(bool on) {
  pad_->Style() = kit::Raised(on ? kit::Green : kit::Slate, ShapeStyle::kRound, kLip);
  pad_->Style().gloss = 0;
  mark_->SetActive(on);
  if (on && IsActiveInHierarchy()) kit::PopIn(*mark_);
}
