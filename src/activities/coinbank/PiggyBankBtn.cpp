/*
 * Shows the piggy bank as a button that can act out a level's coins going in, and opens the bank
 * panel when tapped. UpdatePiggyBankBtn sets the resting look, while OnShowPiggyBank plays a
 * chain: enter clip, then collect clip with the running count, then the caller's callback. The
 * chain carries its start count, its choice of effect and the callback in members, so a new show
 * overwrites those of the last. The guide is a separate path, asked for through CanShowGuide and
 * started by ShowGuide.
 */
#include "activities/coinbank/PiggyBankBtn.h"

#include <cmath>

#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/coinbank/CoinBankIds.h"
#include "activities/coinbank/CoinBankPanel.h"
#include "activities/core/ActivityClock.h"
#include "config/RemoteConfigManager.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/kit/Kit.h"

// What it looks like:
//
//   piggy_bank    the button: the piggy of the current bank level, and the coins in the bank beside it
//     fx_full     rays behind the piggy, when the bank was full before this level
//     fx          glints, when the level added coins
//     icon
//     full        the "Full" tag at its shoulder
//     coins_bg    the pill with the count

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 goFull{-70, 32};
  Vec2 textBg{-64, -14};
  Vec2 coin{22, 0};
  Vec2 textCoins{14, 0};
} kPlaces;

constexpr Vec2 kSize{250, 124};
constexpr float kIconSize = 116;
// The count starts this long after the collect clip and ends with it.
constexpr Seconds kCountDelay = 0.35s;
// JustFilled treats a bank filled less than this many seconds ago as filled by the level just
// played.
constexpr int64_t kJustFilledSeconds = 10;
constexpr auto kCollectClip = "PiggyBank_shouji";

ActivityCoinBank* Bank() { return ActivityManager::Instance().CoinBank(); }
DActivityCoinBank& Record() { return DActivityCoinBank::Instance(); }

}  // namespace

void PiggyBankBtn::Build() {
  SetSize(kSize);
  btn_ = &Add<kit::Tappable>("piggy_bank", kSize, [this] { OnClick(); });
  btn_->SetSound("");
  goEffectFull_ = &kit::Rays(*btn_, 220);
  goEffectFull_->SetName("fx_full");
  goEffectFull_->At(Align::Left, kIconSize / 2, 0);
  goFx_ = &kit::Twinkle(*btn_, {240, 130});
  goFx_->SetName("fx");
  icon_ = &kit::Icon(*btn_, "icon", GameDynamicRes::GetCoinBankSmallIconByLevel(1), kIconSize);
  icon_->At(Align::Left, kIconSize / 2, 0);
  goFull_ = &kit::Plate(*btn_, "full", kit::Raised(kit::Coral, ShapeStyle::kRound, 4), {96, 40});
  goFull_->SetAnchor(Align::Right).SetPosition(kPlaces.goFull).SetRotation(8);
  textFull_ = &kit::Text(*goFull_, "text", kit::Key("text_full"), kit::Light(26), 84);
  textBg_ = &kit::Plate(*btn_, "coins_bg", kit::Flat(kit::kInk.WithAlpha(0.78f), ShapeStyle::kRound), {140, 42});
  textBg_->SetAnchor(Align::Right).SetPosition(kPlaces.textBg);
  kit::Icon(*textBg_, "coin", "Kit/coin", 36).SetAnchor(Align::Left).SetPosition(kPlaces.coin);
  textCoins_ = &kit::Text(*textBg_, "coins", "", kit::Light(28), 88);
  textCoins_->SetPosition(kPlaces.textCoins);

  AddClip(
      *this, "OnInit",
      [this](Tween clip) {
        // Undoes what an interrupted clip may have left on icon and pill: a half-grown scale or a
        // tilt.
        clip.AppendCallback([this] {
          icon_->SetScale(1).SetRotation(0);
          textBg_->SetScale(1);
        });
      },
      1);
  AddClip(*this, "OnEnter", [this](Tween clip) {
    clip.Append(Tween::Scale(*icon_, 1, 0.4s).From(0.4f).SetEase(Ease::OutBack))
        .Join(Tween::Scale(*textBg_, 1, 0.3s).From(0).SetEase(Ease::OutBack));
  });
  AddClip(*this, kCollectClip, [this](Tween clip) {
    // Lasts 1.0 s, 0.6 s of shaking and 0.4 s of punch. OnEnterEnd measures this length to time
    // the count, so a change here also changes the count's pace.
    clip.Append(Tween::Shake(*icon_, {6, 0}, 0.6s, 6))
        .Join(Tween::Punch(*textBg_, 0.15f, 0.6s))
        .Append(Tween::Punch(*icon_, 0.18f, 0.4s));
  });
}

void PiggyBankBtn::OnEnable() {
  isPanelNextClicked_ = false;
  kit::SetCaption(*textFull_, kit::Key("text_full"));
  EventCenter::AddListener(CoinBankEventKeys::EventAfterFreeTakeCoin, WhileEnabled(),
                           [this] { SetCoins(Record().CurrentCoinBankCoin()); });
}

void PiggyBankBtn::OnDisable() {
  // The count would otherwise go on writing to the label of a hidden button.
  counting_.Kill();
  goFx_->SetActive(false);
  goEffectFull_->SetActive(false);
}

// Sets the look without the coin show, and hides the button when there is no activity or the bank
// need not be shown.
void PiggyBankBtn::UpdatePiggyBankBtn() {
  ActivityCoinBank* bank = Bank();
  const bool show = bank && bank->NeedShowCoinBank();
  SetActive(show);
  if (!show) return;
  PlayClip(*this, "OnInit");
  icon_->SetPicture(GameDynamicRes::GetCoinBankSmallIconByLevel(Record().CurrentCoinBankLevel()));
  // After a purchase the next bank level starts empty.
  goFull_->SetActive(bank->HasReachedCurLevel());
  SetCoins(Record().CurrentCoinBankCoin());
}

bool PiggyBankBtn::JustFilled() {
  const int64_t reached = Record().LastCoinBankReachTime();
  // Filled at 1000, it is true up to 1009 and false from 1010. A reach time of zero or less means
  // no fill on record.
  return reached > 0 && ActivityClock::Now() - reached < kJustFilledSeconds;
}

// Calls done exactly once at the end of an undisturbed show, and straight away when there is
// nothing to show, so a caller can chain its next step on it either way.
void PiggyBankBtn::OnShowPiggyBank(Action done) {
  ActivityCoinBank* bank = Bank();
  if (!bank || !bank->NeedShowCoinBank()) {
    if (done) done();
    return;
  }
  onPiggyBankShowComplete_ = std::move(done);
  const bool full = bank->HasReachedCurLevel();
  goFull_->SetActive(full);
  goFx_->SetActive(false);
  goEffectFull_->SetActive(false);
  // A bank not yet full has just taken coins, and so has one that filled moments ago. One that was
  // full before took none: its count stands still and it gets rays instead of glints.
  coinsAdded_ = !full || JustFilled();
  const int coins = Record().CurrentCoinBankCoin();
  // The record already includes the new coins, so the start is worked out backwards: 250 coins
  // with 30 configured start at 220, and 20 coins start at 0 instead of -10.
  startCount_ = coinsAdded_ ? std::max(0, coins - RemoteConfigManager::Instance().CoinBankCorssGetCoinNum()) : coins;
  // A bank that fills now shows its mark when the count arrives.
  if (coinsAdded_ && full) goFull_->SetActive(false);
  SetCoins(startCount_);
  PlayClip(*this, "OnEnter", [this] { OnEnterEnd(); });
}

void PiggyBankBtn::OnEnterEnd() {
  (coinsAdded_ ? goFx_ : goEffectFull_)->SetActive(true);
  auto* animator = Get<Animator>();
  const Seconds length = animator->Length(kCollectClip);
  PlayClip(*this, kCollectClip, [this] { OnCollectEnd(); });
  const int end = Record().CurrentCoinBankCoin();
  // An earlier count still running would write to the same label as the new one.
  counting_.Kill();
  counting_ = Tween::Sequence(this).AppendInterval(kCountDelay).AppendCallback([] {
    SoundManager::PlaySound(SOUND_NAME::PiggyBankCoinsCollect);
  });
  // With a collect clip of 1.0 s the count takes 0.65 s. A clip no longer than the delay leaves no
  // time to count, and the number jumps to its end.
  const Seconds countTime = length - kCountDelay;
  if (countTime > 0s) {
    // Rounded up, a rising count moves at once: 220.1 already reads 221.
    counting_.Append(Tween::Number(this, static_cast<float>(startCount_), static_cast<float>(end), countTime,
                                   [this](float value) { SetCoins(static_cast<int>(std::ceil(value))); }));
  }
  counting_.AppendCallback([this, end] {
    SetCoins(end);
    if (JustFilled()) {
      goFull_->SetActive(true);
      kit::Sparkle(*this, goFull_->WorldPosition(), 8, 120);
    }
  });
}

void PiggyBankBtn::OnCollectEnd() {
  // The count ends with the clip; what follows it sees the count arrived.
  if (counting_.IsPlaying()) counting_.Complete();
  goFx_->SetActive(false);
  goEffectFull_->SetActive(false);
  // The member is emptied before the call, so the callback may start another show and set a new
  // one without losing it, and it cannot run twice.
  if (auto done = std::exchange(onPiggyBankShowComplete_, {})) done();
}

void PiggyBankBtn::SetCoins(int coins) { textCoins_->SetText(std::to_string(coins)); }

bool PiggyBankBtn::CanShowGuide() {
  if (isPanelNextClicked_) return false;
  ActivityCoinBank* bank = Bank();
  // ShowGuide later uses the same two flags to decide which guide to record as seen.
  return bank && bank->NeedShowGuide(isFirstGuide_, isFullGuide_);
}

void PiggyBankBtn::ShowGuide() {
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  // Without a guide panel the flags and the record stay untouched, so the guide is not marked as
  // seen.
  if (!guide) return;
  // The tap opens the coin-bank panel at once, so the veil goes at once too.
  std::vector<Node*> parts{textBg_};
  if (goFull_->IsActive()) parts.push_back(goFull_);
  guide->Guide(btn_, {.subTargets = parts, .owner = this});
  guide->SetGuideCloseWithoutTween();
  // Each flag is cleared as it is read, and the record is written only for the guide that was due.
  if (std::exchange(isFirstGuide_, false)) Record().SetHasGuideFirstCoinBank(true);
  if (std::exchange(isFullGuide_, false)) Record().SetHasGuideFullCoinBank(true);
}

void PiggyBankBtn::SetBtnClickState(bool interactable) { btn_->SetInteractable(interactable); }

void PiggyBankBtn::OnClick() {
  // A guide pointing at this button is done once it is tapped, so it goes before the bank panel
  // opens.
  if (auto* guide = UI().GetPanel<GuidePanelTool>(); guide && guide->IsGuiding()) UI().HidePanel(guide);
  SoundManager::PlaySound("button_click");
  // The single flag marks the opening as coming from the level-complete screen; the absent second
  // one reads as false and leaves the level-up rays off.
  UI().ShowPanel<CoinBankPanel>(std::vector<bool>{true});
}
