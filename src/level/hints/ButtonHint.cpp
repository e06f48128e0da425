/*
 * Shows one hint as an icon with either the owned count or a price, and animates changes to both.
 * UpdateHintButton sets the type that the rest goes by: events for other types are ignored, and
 * counts and prices are looked up with it. UpdateHintShow then picks the badge or the price. The
 * longer animations, the count-up and the price countdown, are chains in which each step starts
 * the next, so OnDisable and OnEnable put back what a broken chain leaves behind.
 */
#include "level/hints/ButtonHint.h"

#include "config/GameSettingManager.h"
#include "config/WzAttachedPropManager.h"
#include "config/topics/QvConfigManager.h"
#include "economy/bag/BagManager.h"
#include "level/hints/HintBtnManager.h"
#include "level/hints/HintPurchaseManager.h"
#include "puzzle/assist/GameStuckCheckManager.h"
#include "resources/GameDynamicRes.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 count{-10, -10};
  Vec2 sale{0, 2};
  Vec2 offer{0, 0};
  Vec2 coin{16, 0};
  Vec2 cost{13, 0};
  Vec2 add{34, 12};
} kPlaces;

constexpr float kSize = 92, kIconSize = 66, kLockedAlpha = 0.5f;
/// The icon makes way for a price.
constexpr Vec2 kNormalPosition{0, 0}, kPurchasePosition{0, 7};
constexpr Seconds kAfterShakeWindow = 10s, kPriceStepTime = 0.1s;
constexpr int kPriceSteps = 10;
// Clips that take turns on the same parts share a track: the two tips, the two count punches and
// the two price swells.
enum Track { kTipTrack, kCountTrack, kSaleTrack, kPriceTrack, kCollectTrack };

struct Icons {
  const char *button, *glow;
};
/// By `HINT_BTN_TYPE`.
constexpr Icons kIcons[] = {{"game_btn_itm_01", GameDynamicRes::Hint1GrowIconPath},
                            {"game_btn_itm_02", GameDynamicRes::Hint2GrowIconPath},
                            {"game_btn_itm_03", GameDynamicRes::Hint3GrowIconPath},
                            {"game_btn_itm_04", GameDynamicRes::Hint4GrowIconPath}};

void LogStage(std::string_view event) { Analysis::Logger::Log(event, {{"stage", DPlayData::Instance().TopLevel()}}); }

}  // namespace

ButtonHint::ButtonHint() : Tappable({kSize, kSize}, [this] { OnTap(); }) { SetSound(""); }

void ButtonHint::Build() {
  kit::Backing(Face(), kit::Glass());
  iconRoot_ = &Face().Add("icon_root");
  hintGrowImage_ = &kit::Icon(*iconRoot_, "glow", "", 2.1f * kSize);
  hintGrowImage_->SetColor(kit::Gold.top).SetAlpha(0);
  hintImage_ = &kit::Icon(*iconRoot_, "icon", "", kIconSize);
  BuildPrice();
  countObject_ = &Face().Add<kit::Badge>("owned", kit::Green);
  countObject_->SetAnchor(Align::TopRight).SetPosition(kPlaces.count);
  saleObject_ = &Face().Add<kit::Badge>("sale", kit::Coral);
  saleObject_->SetAnchor(Align::Top).SetPosition(kPlaces.sale).SetActive(false);
  // Neither count nor price is known yet, so both stay hidden until UpdateHintShow.
  OnlyShowIcon();
  AddClips();
}

void ButtonHint::BuildPrice() {
  // Parent of both the price tag and the plus, so that one switch hides the whole offer and the
  // price clips scale it together. ShowPrice chooses which of the two is seen.
  coinObject_ = &Face().Add("offer").SetAnchor(Align::Bottom).SetPosition(kPlaces.offer);
  priceTag_ = &kit::Plate(*coinObject_, "price_tag", kit::SmokedGlass(ShapeStyle::kRound), {96, 34});
  kit::Icon(*priceTag_, "coin", "Kit/coin", 32).SetAnchor(Align::Left).SetPosition(kPlaces.coin);
  costText_ = &kit::Text(*priceTag_, "price", "", kit::Light(24), 56);
  costText_->SetPosition(kPlaces.cost);
  coinAddObject_ = &coinObject_->Add<kit::Badge>("add", kit::Green).Sized(38, 38).SetPosition(kPlaces.add);
  kit::Icon(*coinAddObject_, "plus", "Kit/plus", 22);
}

void ButtonHint::AddClips() {
  const auto add = [this](const char* name, Track track, Animator::Builder builder) {
    AddClip(*this, name, std::move(builder), track);
  };
  add("appear", kTipTrack, [this](Tween clip) {
    clip.Append(Tween::Scale(*hintImage_, 1.3f, 0.25s).From(1).SetEase(Ease::OutBack))
        .Join(Tween::Fade(*hintGrowImage_, 1, 0.25s).From(0));
    // The swings shrink and end at 0, so the icon is upright when it scales back and when the loop
    // starts over.
    for (const float degrees : {14.0f, -14.0f, 10.0f, -10.0f, 0.0f})
      clip.Append(Tween::Rotate(*hintImage_, degrees, 0.09s));
    clip.Append(Tween::Scale(*hintImage_, 1, 0.3s))
        .Join(Tween::Fade(*hintGrowImage_, 0, 0.7s).SetEase(Ease::InQuad))
        .AppendInterval(0.4s)
        .SetLoops(-1);
  });
  add("disappear", kTipTrack, [this](Tween clip) { clip.Append(Tween::Fade(*hintGrowImage_, 0, 0.25s).From(0.5f)); });
  add("show1", kCountTrack, [this](Tween clip) { clip.Append(Tween::Punch(*countObject_, 0.3f, 0.16s)); });
  add("show2", kCountTrack, [this](Tween clip) {
    clip.Append(Tween::Punch(*countObject_, 0.55f, 0.45s)).Join(Tween::Punch(*iconRoot_, 0.25f, 0.45s));
    clip.InsertCallback(0s, [this] { kit::Sparkle(*this, countObject_->WorldPosition(), 10, 160); });
  });
  add("sale_show", kSaleTrack,
      [this](Tween clip) { clip.Append(Tween::Rotate(*saleObject_, 8, 0.6s).From(-30).SetEase(Ease::OutElastic)); });
  // Leaves the offer enlarged while the price counts down; "price_second" brings it back to 1.
  add("price_first", kPriceTrack, [this](Tween clip) { clip.Append(Tween::Scale(*coinObject_, 1.25f, 0.2s).From(1)); });
  add("price_second", kPriceTrack,
      [this](Tween clip) { clip.Append(Tween::Scale(*coinObject_, 1, 0.3s).SetEase(Ease::OutBack)); });
  add("collect", kCollectTrack,
      [this](Tween clip) { clip.Append(Tween::Scale(*this, 1.2f, 0.3s)).Append(Tween::Scale(*this, 1, 0.3s)); });
}

void ButtonHint::OnEnable() {
  // Makes the next UpdateHintShow hide a sale badge left from the last time the button was shown.
  inited_ = false;
  // A countdown cut off by disabling leaves the offer at up to 1.25.
  coinObject_->SetScale(1);
  EventCenter::AddListener(EventKeys::EventItemNumChange, WhileEnabled(),
                           [this](const EventObj& event) { OnItemNumChange(event); });
  EventCenter::AddListener(GameStuckCheckEventKeys::TipAppointedHint, WhileEnabled(),
                           [this](const EventObj& event) { TryTipUseButton(event); });
  EventCenter::AddListener(GameStuckCheckEventKeys::CancelTipAppointedHint, WhileEnabled(),
                           [this](const EventObj& event) { TryCancelTipUseButton(event); });
}

void ButtonHint::OnDisable() {
  StopAllTipTween();
  GetOrAdd<Animator>().StopAll();
  SetScale(1);
  iconRoot_->SetScale(1);
  // A count-up that is stopped halfway may not get to the step that clears its flag, and OnTap
  // would go on ignoring taps.
  hintNumTweening_ = isGuiding_ = false;
}

void ButtonHint::UpdateHintButton(HINT_BTN_TYPE type, HintBtnEvent onTap) {
  hintType_ = type;
  if (onTap) onTap_ = std::move(onTap);
  // NONE has no entry in the table, so it must not be used as an index; it borrows the first
  // button's picture and has no glow.
  const Icons icons = type == HINT_BTN_TYPE::NONE ? Icons{kIcons[0].button, ""} : kIcons[static_cast<int>(type)];
  hintImage_->SetPicture(GameDynamicRes::GetGameButton(false, icons.button));
  hintGrowImage_->SetPicture(icons.glow);
}

void ButtonHint::OnTap() {
  if (hintNumTweening_) return;
  if (onTap_) onTap_(hintType_);
  // The tap counts as an answer to the wriggle only while the 10 s window is open. Cancelling it
  // below logs one wriggle at most once.
  if (!afterShakeTimer_.IsRunning()) return;
  afterShakeTimer_.Cancel();
  LogStage("shake_after_use");
}

// ---- The count and the price

void ButtonHint::OnItemNumChange(const EventObj& event) {
  // The event is sent for bag items of other kinds too, so the item's id is first turned into a
  // hint type.
  if (ItemIdConvertUtil::ItemId2HintType(event.Param1.As<int>()) == hintType_) UpdateHintShow();
}

void ButtonHint::UpdateHintShow() {
  if (!IsActiveInHierarchy()) return;
  const auto& rules = HintBtnManager::Instance();
  SetAlpha(isGuiding_ || rules.IsUnlock(hintType_) ? 1 : kLockedAlpha);
  // ShowPrice may have raised the icon; it is lowered here first, so an owned hint or one with a
  // plus has it centred.
  iconRoot_->SetPosition(kNormalPosition);

  const int count = rules.GetHintCount(hintType_);
  const bool owned = count >= 1;
  // An owned hint has no use for a sale badge. For one not owned, the badge survives only after
  // `inited_` is set, by an earlier owned count or by a finished price countdown.
  if (owned || !inited_) saleObject_->SetActive(false);
  countObject_->SetActive(owned);
  coinObject_->SetActive(!owned && IsSoldForCoins());
  if (owned) {
    countObject_->SetText(std::to_string(count));
    inited_ = true;
  } else if (IsSoldForCoins()) {
    ShowPrice();
  }
}

void ButtonHint::ShowPrice() {
  // When coins are taken at the moment of use, the tag shows the price and the icon moves up 7 to
  // make room. Otherwise a plus takes the tag's place and the icon stays centred.
  const bool paidAtUse = HintBtnManager::Instance().NewCurrencyHint(hintType_);
  costText_->SetText(std::to_string(paidAtUse ? QvConfigManager::Instance().GetHintCost(hintType_).price : HintCost()));
  priceTag_->SetActive(paidAtUse);
  coinAddObject_->SetActive(!paidAtUse);
  if (paidAtUse) iconRoot_->SetPosition(kPurchasePosition);
}

void ButtonHint::OnlyShowIcon() {
  countObject_->SetActive(false);
  coinObject_->SetActive(false);
}

bool ButtonHint::IsSoldForCoins() const {
  return HintPurchaseManager::Instance().CanPurchaseByVirtualCurrency(hintType_);
}

int ButtonHint::HintCost(bool withoutRatio) const {
  return IsSoldForCoins() ? GameSettingManager::Instance().HintCost(hintType_, !withoutRatio) : 0;
}

void ButtonHint::ShowHintSale() {
  if (!IsSoldForCoins()) return;
  // The ratio is the part still to be paid: 0.75 gives "-25%".
  saleObject_->SetText(fmt::format("-{:g}%", (1 - WzAttachedPropManager::Instance().HintCostRatio()) * 100));
  saleObject_->SetActive(true);
  PlayClip(*this, "sale_show");
}

void ButtonHint::ShowHintCostRatioAnim() {
  if (!IsSoldForCoins()) return;
  PlayClip(*this, "price_first");
  // A countdown still under way would write its own prices into the same label.
  priceTimer_.Cancel();
  const int full = HintCost(true);
  // From 100 down to 80 the step is 2. Without a sale the step is 0 and the price stands still for
  // all the steps.
  StepPriceDown(static_cast<float>(full), static_cast<float>(full - HintCost()) / kPriceSteps, kPriceSteps);
}

void ButtonHint::StepPriceDown(float shown, float step, int stepsLeft) {
  // Rounding down keeps the price whole, and can bring it to the sale's price in fewer steps.
  shown = std::floor(shown - step);
  const auto real = static_cast<float>(HintCost());
  costText_->SetText(fmt::format("{:g}", std::max(shown, real)));
  // With 100, 80 and a step of 2, the tenth call shows 80 and still goes on. The eleventh reaches
  // 78, shows 80 because of the maximum above, and ends the countdown. Falling below the real
  // price is thus the sign that there is a sale.
  if (real <= shown && stepsLeft > 0) {
    priceTimer_ =
        Timer::After(WhileEnabled(), kPriceStepTime, [=, this] { StepPriceDown(shown, step, stepsLeft - 1); });
    return;
  }
  PlayClip(*this, "price_second");
  if (real <= shown) return;  // there is no sale
  // The badge comes up before `inited_` is set, and the flag then keeps later updates from hiding
  // it while no hint is owned.
  ShowHintSale();
  inited_ = true;
}

void ButtonHint::DoPurchaseSuccessTween(const Hint& bought) {
  hintNumTweening_ = true;
  const int owned = BagManager::Instance().GetItemNum(bought.Id);
  // With 8 owned after buying 3 the badge runs through 6, 7 and 8. The minimum keeps the start
  // from passing the end when the amount bought is 0.
  CountUp(std::min(owned - bought.Num + 1, owned), owned);
}

void ButtonHint::CountUp(int value, int end) {
  countObject_->SetText(std::to_string(value));
  if (value < end) {
    // The next number waits for this punch to end, so the count takes longer the more was bought.
    PlayClip(*this, "show1", [=, this] { CountUp(value + 1, end); });
    return;
  }
  // Taps work again as soon as the final number stands, while its larger punch still plays.
  hintNumTweening_ = false;
  PlayClip(*this, "show2");
}

void ButtonHint::ShowCollectEffect() {
  PlayClip(*this, "collect");
  kit::Sparkle(*this, WorldPosition());
}

// ---- Drawing the eye

void ButtonHint::TryTipUseButton(const EventObj& event) {
  if (event.Param1.As<HINT_BTN_TYPE>() != hintType_) return;
  // A repeated tip starts from an upright icon at its normal size, not from the middle of the last
  // wriggle.
  StopAllTipTween();
  PlayClip(*this, "appear");
  LogStage("item_1_shake");
  afterShakeTimer_.Cancel();
  // Nothing happens when it runs out: OnTap only asks whether it is still running.
  afterShakeTimer_ = Timer::After(this, kAfterShakeWindow, [] {});
}

void ButtonHint::TryCancelTipUseButton(const EventObj& event) {
  if (event.Param1.As<HINT_BTN_TYPE>() != hintType_) return;
  // The window for "shake_after_use" is left open, so a tap soon after the tip is withdrawn still
  // counts.
  StopAllTipTween();
  PlayClip(*this, "disappear");
}

void ButtonHint::StopAllTipTween() {
  // Killing a clip leaves the parts where they were, hence the reset below.
  for (const char* clip : {"appear", "disappear"}) GetOrAdd<Animator>().Current(clip).Kill();
  hintImage_->SetScale(1).SetRotation(0);
  hintGrowImage_->SetScale(1).SetAlpha(0);
}
