/*
 * Runs a visit in two taps, with clicks blocked while the box or the rewards fly. OnOpen borrows
 * the caller's box, holds coins and diamonds back from the counters and gives each reward a slot;
 * the box then flies in, the first tap spawns the visuals and the second sends them off. The last
 * landing closes the screen. The timers are tied to WhileOpen, pairs_ carries each reward from its
 * slot to its flight, and OnClose returns the box and releases whatever is still held.
 */
#include "economy/rewards/OpenGiftBoxUI.h"

#include "config/ItemId.h"
#include "core/Logging.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/rewards/HintDisplay.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(OpenGiftBoxUI, PanelLayer::PopFunc, PanelEffect::None);
PANEL_BACK_KEY(OpenGiftBoxUI, Refused, refusal::kPaid);

namespace {

constexpr Vec2 kBoxEndPoint{0, -190}, kSlotsCentre{0, 270}, kSlotPitch{220, 260};
constexpr float kButtonY = -490;
constexpr Seconds kItemCreateDelay = 0.22s, kItemCreateInterval = 0.1s;
constexpr Seconds kItemCollectInterval = 0.1s, kItemBombDelay = 0.05s;

// Also shrinks the slot pitch in BindRewards, so the spacing follows the size: four rewards stand
// 187 by 221 apart.
float ScaleFor(size_t count) { return count == 1 ? 1.4f : count <= 3 ? 1 : count <= 6 ? 0.85f : 0.62f; }

}  // namespace

OpenGiftBoxItemType OpenGiftBoxUI::GetType(int itemId) {
  if (itemId == ItemId::Coin) return OpenGiftBoxItemType::Coin;
  return itemId == ItemId::Diamond ? OpenGiftBoxItemType::Diamond : OpenGiftBoxItemType::Other;
}

std::vector<size_t> OpenGiftBoxUI::BindTargetPoint(const std::vector<Hint>& rewards,
                                                   const std::vector<OpenGiftBoxItemType>& slots) {
  const size_t unbound = slots.size();
  std::vector<size_t> bound(rewards.size(), unbound);
  // The first pass only matches types, so a reward without a slot of its own type can't take one
  // that a later reward fits. With the slots Coin, Other, Other, the rewards diamond, coin and a
  // third kind get 2, 0 and 1.
  for (const bool anyType : {false, true}) {
    for (size_t i = 0; i < rewards.size(); ++i) {
      for (size_t slot = 0; slot < slots.size() && bound[i] == unbound; ++slot) {
        const bool isFree = std::ranges::find(bound, slot) == bound.end();
        if (isFree && (anyType || slots[slot] == GetType(rewards[i].Id))) bound[i] = slot;
      }
    }
  }
  // With fewer slots than rewards, the leftover ones keep slots.size(), which is no valid index.
  return bound;
}

void OpenGiftBoxUI::Build() {
  mask_ = &Add("mask");
  kit::Veil(*mask_);
  kit::Rays(*mask_, 1100).SetPosition(kBoxEndPoint);
  AddClip(*mask_, "mask_chuxian", [this](Tween clip) { clip.Append(Tween::Fade(*mask_, 1, 0.35s)); });
  AddClip(*mask_, "mask2", [this](Tween clip) { clip.Append(Tween::Fade(*mask_, 0, 0.35s)); });
  boxContainer_ = &Add("boxCon");
  animContent_ = &Add("animContent");
  openBtn_ = &AddButton("open", "gift_open", "", [this] { OnOpenBtn(); });
  getBtn_ = &AddButton("claim", "reward_claim", "1", [this] { OnGetBtn(); });
}

Node& OpenGiftBoxUI::AddButton(std::string name, std::string captionId, const std::string& clipSuffix, Action onClick) {
  Node& button = kit::Button(*this, std::move(name), kit::Green, kit::Key(std::move(captionId)), std::move(onClick),
                             kit::kLargeButtonSize);
  // The button is switched on as the clip starts, since OnOpen leaves both buttons inactive.
  AddClip(button, "button_Appear" + clipSuffix,
          [&button](Tween clip) { clip.Append(kit::PopIn(button.SetActive(true))); });
  AddClip(button, "button_disappear" + clipSuffix, [&button](Tween clip) {
    clip.Append(kit::PopOut(button)).AppendCallback([&button] { button.SetActive(false); });
  });
  return button.At(0, kButtonY);
}

void OpenGiftBoxUI::OnOpen(const PanelData& data) {
  // A fade still running on the mask would overwrite the alpha set next.
  mask_->GetOrAdd<Animator>().StopAll();
  mask_->SetAlpha(0);
  boxContainer_->SetAlpha(1);
  openBtn_->SetActive(false);
  getBtn_->SetActive(false);
  const auto* args = data.If<OpenGiftBoxUIArgs>();
  if (!args) return Close();
  args_ = *args;
  if (args_.rewards.empty()) {
    Logging::Warn("OpenGiftBoxUI: there are no rewards to show");
    return CloseUI();
  }
  if (Node* box = args_.boxTransform.Get()) {
    // The parent is noted before the move, as afterwards it would be boxContainer_.
    boxHome_ = box->Parent();
    box->SetParent(*boxContainer_, /*keepWorldPose=*/true);
  }
  // Granted already, they reach the counters with the flight that Claim starts.
  for (const Hint& reward : args_.rewards) {
    if (GetType(reward.Id) == OpenGiftBoxItemType::Other || reward.Num < 1) continue;
    ShopBtnBase::HoldBack(reward.Id, reward.Num);
    heldBack_.push_back(reward);
  }
  BindRewards();
  PlayBoxFlyAnim();
}

void OpenGiftBoxUI::OnClose(const PanelData&) {
  // Taken out first, so that onClose below runs from a local copy even if it opens the screen
  // again and refills args_.
  const OpenGiftBoxUIArgs args = std::exchange(args_, {});
  // The box has to leave before boxContainer_ destroys its children; one that the caller has
  // already moved elsewhere is left alone.
  if (args.boxTransform && boxHome_ && args.boxTransform->IsWithin(*this)) {
    args.boxTransform->SetActive(false).SetParent(*boxHome_, /*keepWorldPose=*/true);
  }
  boxContainer_->DestroyChildren();
  animContent_->DestroyChildren();
  pairs_.clear();
  // Closed before all had flown, the counters show the bag again.
  for (const Hint& reward : std::exchange(heldBack_, {})) ShopBtnBase::LetGo(reward.Id, reward.Num);
  if (args.onClose && args.owner.IsAlive()) args.onClose(*this);
}

void OpenGiftBoxUI::CloseUI() { UI().HidePanel(this, {}, PanelTween::None, args_.OnCloseHideEffectPanel); }

Vec2 OpenGiftBoxUI::GetBoxPosition() const { return ToWorld(kBoxEndPoint); }

void OpenGiftBoxUI::Notify(const OpenGiftBoxUIArgs::Callback& callback) {
  // A copy, since it may close the screen and so clear the original.
  if (const auto call = callback; call && args_.owner.IsAlive()) call(*this);
}

void OpenGiftBoxUI::LetGo(const Hint& reward) {
  // One entry goes per landing, so two rewards of 50 coins are released one by one. Removing it
  // from the list keeps OnClose from releasing it again.
  const auto held = std::ranges::find_if(
      heldBack_, [&reward](const Hint& other) { return other.Id == reward.Id && other.Num == reward.Num; });
  if (held == heldBack_.end()) return;
  heldBack_.erase(held);
  ShopBtnBase::LetGo(reward.Id, reward.Num);
}

void OpenGiftBoxUI::BindRewards() {
  const size_t count = args_.rewards.size();
  const std::vector<Vec2> points = RewardSlots(static_cast<int>(count), kSlotPitch * ScaleFor(count));
  std::vector<OpenGiftBoxItemType> types(count, OpenGiftBoxItemType::Other);
  // The first slot, at the upper left, prefers coins; diamonds match no slot type here and take
  // what the second pass leaves. front() needs at least one reward, which OnOpen has checked.
  types.front() = OpenGiftBoxItemType::Coin;
  const std::vector<size_t> slots = BindTargetPoint(args_.rewards, types);
  pairs_.resize(count);
  for (size_t i = 0; i < count; ++i) pairs_[slots[i]] = {args_.rewards[i], ToWorld(kSlotsCentre + points[slots[i]])};
}

void OpenGiftBoxUI::PlayBoxFlyAnim() {
  const auto land = [this] {
    SetState(State::Idle);
    PlayClip(*openBtn_, "button_Appear");
    Notify(args_.onOpenBtnShow);
    Notify(args_.onBoxFlyAnimEnd);
  };
  SetState(State::Anim);
  Notify(args_.onBoxFlyAnimStart);
  MoveByPathExtensionPro::PlayMoveByPathTo(WhileOpen(), args_.boxMoveByPath.Get(), GetBoxPosition(), land);
}

void OpenGiftBoxUI::OnOpenBtn() {
  PlayClip(*openBtn_, "button_disappear");
  PlayShowRewardAnim();
  SoundManager::PlaySound(SOUND_NAME::CommonRewardV1);
  Notify(args_.onBoxOpenAnim);
  Notify(args_.onOpenBtnClick);
}

void OpenGiftBoxUI::PlayShowRewardAnim() {
  SetState(State::Anim);
  const Action showGetButton = [this] {
    SetState(State::Idle);
    PlayClip(*getBtn_, "button_Appear1");
    Notify(args_.onGetBtnShow);
  };
  for (size_t i = 0; i < pairs_.size(); ++i) {
    // Three rewards start at 0.22, 0.32 and 0.42 s. They spread for the same time, so the last to
    // start is the last to settle, and it alone brings up the claim button.
    Timer::After(WhileOpen(), kItemCreateDelay + kItemCreateInterval * i, [this, i, showGetButton] {
      // These names refer into pairs_[i], so setting visual stores it for Collect.
      auto& [reward, point, visual] = pairs_[i];
      visual = &animContent_->Add<OpenGiftBoxItemVisual>("item");
      visual->SetWorldPosition(args_.rewardStartPoint.value_or(GetBoxPosition()));
      visual->Setup(reward, ScaleFor(pairs_.size()));
      visual->PlaySpreadAnim(point, i + 1 == pairs_.size() ? showGetButton : Action());
    });
  }
}

void OpenGiftBoxUI::OnGetBtn() {
  PlayClip(*getBtn_, "button_disappear1");
  SetState(State::Anim);
  arrived_ = 0;
  Tween::Sequence(WhileOpen()).Append(kit::FadeOut(*boxContainer_));
  for (size_t i = 0; i < pairs_.size(); ++i) {
    Timer::After(WhileOpen(), kItemCollectInterval * i, [this, i] { Collect(pairs_[i]); });
  }
  Notify(args_.onGetBtnClick);
}

void OpenGiftBoxUI::Collect(const Binding& binding) {
  const OpenGiftBoxItemType type = GetType(binding.reward.Id);
  if (type == OpenGiftBoxItemType::Coin) SoundManager::PlaySound(SOUND_NAME::ComFlyCoins);
  const auto arrive = [this, type, reward = binding.reward] {
    // Released before the callback, so a counter that it refreshes already includes the reward.
    LetGo(reward);
    if (const auto call = args_.onItemFlyArrvied; call && args_.owner.IsAlive()) call(type);
    // If the callback has closed the screen, pairs_ is empty and the count, now at least 1, can't
    // match its size.
    if (++arrived_ == pairs_.size()) CloseUI();
  };
  Timer::After(WhileOpen(), type == OpenGiftBoxItemType::Other ? 0s : kItemBombDelay,
               [=, this, visual = binding.visual] { visual->PlayCollectAnim(type, args_.TargetOf(type), arrive); });
}
