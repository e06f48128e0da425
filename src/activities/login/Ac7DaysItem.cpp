/*
 * Draws one day of the seven-day login and keeps its look in step with the status of its
 * ActivityDetail. Build makes the parts, with extra ones for the wide form; Init then binds a day
 * and fills in its rewards, and RefreshUI repaints everything that depends on the status. The item
 * does not own the detail and reads it again at each refresh, so the detail must stay alive as
 * long as the item is used.
 */
#include "activities/login/Ac7DaysItem.h"

#include "activities/core/ActivityData.h"
#include "config/tables/ItemTables.h"
#include "engine/scene/Templates.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(Ac7DaysItem, "UIPrefab/Elements/Ac7Days/Ac7DaysItem");
REGISTER_TEMPLATE(Ac7DaysItemLast, "UIPrefab/Elements/Ac7Days/Ac7DaysItemLast");

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 highLight{60, -8};
  Vec2 backgroundDays{0, -20};
  Vec2 spineBox{60, -8};
  Vec2 goEffectBox{60, -8};
  Vec2 check{0, 3};
} kPlaces;

constexpr Vec2 kSize{136, 176}, kWideSize{290, 176};

// Skips the leading # and reads the rest as hexadecimal, so "#FBCF48" gives 0xFBCF48. std::stoul
// throws on text that is not a number, so pass only well-formed colours.
Color Html(const char* text) { return Color::Hex(static_cast<uint32_t>(std::stoul(text + 1, nullptr, 16))); }

}  // namespace

// The glow, the gift and the twinkle exist only in the wide form. Their pointers stay null
// otherwise, and the other methods test them before use.
void Ac7DaysItem::Build() {
  const Vec2 size = wide_ ? kWideSize : kSize;
  SetSize(size);
  canvasGroupBox_ = &Add("box").Stretch();
  if (wide_) {
    highLight_ = &kit::Icon(*canvasGroupBox_, "highLight", "Kit/glow", 210);
    highLight_->SetAnchor(Align::Left).SetPosition(kPlaces.highLight);
  }
  bg_ = &canvasGroupBox_->Add<Image>("Bg", GameDynamicRes::Ac7DayItemBgCommon, ImageMode::Stretch);
  bg_->Stretch();
  // In the wide form the glow was added before the background, so the background is moved to the
  // first place to lie beneath it.
  bg_->SetSiblingIndex(0);
  backgroundDays_ = &canvasGroupBox_->Add<Image>("BgDays", GameDynamicRes::Ac7DayItemDayBgLock, ImageMode::Stretch);
  backgroundDays_->Sized(112, 38).SetAnchor(Align::Top).SetPosition(kPlaces.backgroundDays);
  textDays_ = &kit::Text(*backgroundDays_, "TextDays", "", kit::Ink(24), 104);
  if (wide_) {
    spineBox_ = &kit::Icon(*canvasGroupBox_, "SpineBox", "Kit/gift_gold", 92);
    spineBox_->SetAnchor(Align::Left).SetPosition(kPlaces.spineBox);
    goEffectBox_ = &kit::Twinkle(*canvasGroupBox_, {130, 110});
    goEffectBox_->SetName("goEffectBox");
    goEffectBox_->SetAnchor(Align::Left).SetPosition(kPlaces.goEffectBox);
  }
  itemParent_ = &kit::Row(*canvasGroupBox_, 4).SetName("ItemParent");
  itemParent_->At(wide_ ? 56 : 0, -14);
  // Added to the item and not to the box, after it, so the mark is drawn over the day's contents.
  spineGet_ = &Add("SpineGet");
  kit::Plate(*spineGet_, "mark", kit::Raised(kit::Green, ShapeStyle::kRound, 5), {72, 72});
  kit::Icon(*spineGet_, "check", "Kit/check", 48).SetPosition(kPlaces.check);
  spineGet_->At(wide_ ? 60 : 0, -10);
  BuildClips();
}

// The check mark has three clips: hidden, at rest and dropping in. The resting one sets both
// opacity and scale, because the drop animates both and may have been cut short.
void Ac7DaysItem::BuildClips() {
  AddClip(*spineGet_, "kongbai", [this](Tween clip) { clip.Append(Tween::Fade(*spineGet_, 0, 0.01s)); });
  AddClip(*spineGet_, "jingzhidonghua", [this](Tween clip) {
    clip.Append(Tween::Fade(*spineGet_, 1, 0.01s)).Join(Tween::Scale(*spineGet_, 1, 0.01s));
  });
  AddClip(*spineGet_, "dagoudonghua", [this](Tween clip) {
    clip.Append(Tween::Scale(*spineGet_, 1, 0.3s).From(2.4f).SetEase(Ease::OutBack))
        .Join(Tween::Fade(*spineGet_, 1, 0.2s).From(0));
  });
  if (!spineBox_) return;
  AddClip(*spineBox_, "meiling", [this](Tween clip) {
    clip.Append(Tween::Rotate(*spineBox_, 8, 0.35s).From(-8).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo));
  });
  // The sway loops without end and can be interrupted at any angle, so this clip first of all
  // turns the gift back to 0.
  AddClip(*spineBox_, "lingle", [this](Tween clip) {
    clip.Append(Tween::Rotate(*spineBox_, 0, 0.2s)).Join(Tween::Scale(*spineBox_, 0.9f, 0.2s));
  });
}

// Can be called again for another day: the old reward cells are destroyed and their pointers
// dropped before new ones are made. isLast picks the way RefreshUI colours the day, while the
// parts available were settled by wide_ at construction.
void Ac7DaysItem::Init(ActivityDetail& detail, int index, bool isLast) {
  acDetail_ = &detail;
  index_ = index;
  isLast_ = isLast;
  kit::SetCaption(*textDays_, kit::Key("accumlogin_day", index + 1));
  for (Node* item : items_) WzResTool::Destroy(item);
  items_.clear();
  const auto& rewards = detail.GetRewardInfo().AllRewards();
  // A single reward gets a 76 icon; two or more get 54 each to share the row.
  const float iconSize = rewards.size() > 1 ? 54 : 76;
  for (const RewardItem& reward : rewards) {
    auto& cell = itemParent_->Add<kit::RewardCell>("reward", iconSize);
    const auto* row = DataItem::Get(reward.Id);
    // An item id missing from the table still gets its cell and count, with an empty picture name.
    cell.Set(row ? row->image : "", kit::Times(reward.Num));
    items_.push_back(&cell);
  }
  RefreshUI();
}

bool Ac7DaysItem::CanClaim() const { return acDetail_ && acDetail_->Status == RewardStatus::Claim; }

void Ac7DaysItem::RefreshUI() {
  if (!acDetail_) return;
  const RewardStatus status = acDetail_->Status;
  const bool rewarded = status == RewardStatus::Rewarded;
  SetAlpha(rewarded ? 0.5f : 1);
  canvasGroupBox_->SetAlpha(1);
  PlayClip(*spineGet_, rewarded ? "jingzhidonghua" : "kongbai");
  if (!isLast_) {
    const bool claim = status == RewardStatus::Claim;
    bg_->SetPicture(claim ? GameDynamicRes::Ac7DayItemBgClaim : GameDynamicRes::Ac7DayItemBgCommon);
    backgroundDays_->SetPicture(status == RewardStatus::Lock ? GameDynamicRes::Ac7DayItemDayBgLock
                                                             : GameDynamicRes::Ac7DayItemDayBgCommon);
    const Color text = Html(status == RewardStatus::Lock ? FontColor2 : FontColor1);
    textDays_->SetColor(text);
    for (Node* item : items_) item->Get<kit::RewardCell>()->GetLabel().SetColor(claim ? Html(FontColor1) : text);
    // An ordinary day is finished here. What follows is for the last day, which tints its one
    // background by status where the others swap pictures.
    return;
  }
  bg_->SetColor(Html(status == RewardStatus::Lock    ? LastItemBg1
                     : status == RewardStatus::Claim ? LastItemBg2
                                                     : LastItemBg3));
  if (highLight_) {
    highLight_->SetActive(!rewarded);
    highLight_->SetColor(Html(status == RewardStatus::Claim ? LastItemHightLight2 : LastItemHightLight1));
  }
  if (spineBox_) PlayClip(*spineBox_, rewarded ? "lingle" : "meiling");
  if (goEffectBox_) goEffectBox_->SetActive(!rewarded);
}

// Plays the drop without reading or changing the status; the dimming of a claimed day comes with
// the next RefreshUI.
void Ac7DaysItem::OnClaimComplete() { PlayClip(*spineGet_, "dagoudonghua"); }
