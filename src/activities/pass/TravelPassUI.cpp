/*
 * Draws the travel pass: the main screen with its progress bar and ladder, the buy screen and the
 * explain screen. The main screen passes a head row and the manager's stages to a recycling list,
 * whose rows bind to one stage at a time and set up their cells from it. Each time the list is set
 * up, a chain of steps compares the saved stage index with the current one and plays the stages
 * reached since, with touches off during an animation. Claims, purchases and the run's close
 * travel as TravelPassEvent messages, which the open screens answer by refreshing, unlocking or
 * closing.
 */
#include "activities/pass/TravelPassUI.h"

#include <algorithm>

#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityData.h"
#include "activities/core/Conditions.h"
#include "activities/pass/DTravelPass.h"
#include "activities/pass/TravelPassScoreCondition.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "config/ConfigTranslate.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/ObjectPool.h"
#include "core/Tools.h"
#include "economy/bag/RewardUtil.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "economy/rewards/RewardArrivals.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/MShopItem.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Templates.h"
#include "platform/Text.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/anim/MoveByPath.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Purchase.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/tips/AutoLayoutTipPanel.h"

REGISTER_PANEL(TravelPassUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);
REGISTER_PANEL(TravelPassBuyUI, PanelLayer::Pop, PanelEffect::TiledBlack);
REGISTER_PANEL(TravelPassExplainUI, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 flowLight{22, -22};
  Vec2 icon{0, 8};
  Vec2 count{0, 18};
  Vec2 lockObj{-6, -6};
  Vec2 rewardedObj{-6, -6};
  Vec2 lockObject2{-10, -10};
  Vec2 passFree{-170, 0};
  Vec2 passPremium{170, 0};
  Vec2 travelPassVisualFree{-170, 0};
  Vec2 travelPassVisualPay{170, 0};
  // The clip "show14" drops the marker to {0, 58} with the numbers written out, so a change here
  // needs the same change there.
  Vec2 reachStateObj{0, 58};
  Vec2 buyTip{40, -4};
  Vec2 boxPathMid{0, 200};
} kPlaces;

constexpr float kRowWidth = 600, kRowHeight = 150, kFinalRowHeight = 230, kCellSize = 120, kChestSize = 170;
constexpr float kListHeight = 700;
// kBarDuration is both the length of one fill in EaseBar and the gap between two fills in
// PlayProgressAddFullAnim; splitting them would let fills overlap or leave pauses.
constexpr Seconds kSlideTime = 0.5s, kStepTime = 1s, kBarDuration = 0.45s;
constexpr Seconds kUnlockStartDelay = 0.2s, kUnlockInterval = 0.12s, kUnlockSlideDelay = 0.3s;
// The big lock's clip "open" takes 0.55 s (0.3 s of shaking, then 0.25 s of fading), so the mask
// goes at 0.6 s, just after it. A longer clip needs a longer delay, or its end is cut off.
constexpr Seconds kBigLockCloseDelay = 0.6s, kLockMaskFade = 0.1s;
constexpr Seconds kBoxFlySpineDelay = 0.05s, kBoxJumpSpineDelay = 0.1s, kBoxOpenSpineDelay = 0.05s,
                  kBoxOpenParticleDelay = 0.15s;
/// The claim animation's layout: the width of one reward, the room between two, a row's most, and the wait between.
constexpr float kGetAnimationWidth = 70, kGetAnimationOffsetX = 8;
constexpr int kGetAnimationFlyItemRowMaxCount = 3, kGetAnimationPoolCapacity = 32;
constexpr Seconds kGetAnimationFlyInterval = 0.12s;

/// The pass's analytics go to the pipeline and Flurry only.
void LogPass(std::string_view name, Analysis::Params params = {}) {
  Analysis::Logger::Log(name, std::move(params), false, false, true);
}

Analysis::Params WithKeys(Analysis::Params params) {
  if (TravelPassManager::Instance().activityManager())
    params["pass_keys"] = TravelPassManager::Instance().GetScore();
  else
    params["pass_keys"] = nullptr;
  return params;
}

// A detail without a score condition counts as needing 0 points, so any score from 0 up reaches
// it.
int PassPoints(const ActivityDetail& detail) {
  const auto* condition = detail.GetCondition<TravelPassScoreCondition>();
  return condition ? condition->score : 0;
}

std::string LeftTime(const ActivityData* activity) {
  if (!activity) return {};
  return Tools::TimeLeftText(activity->DurCloseTime() - ActivityClock::Now());
}

std::string ItemImage(int id) {
  const auto* item = DataItem::Get(id);
  return item ? item->item_image_big : std::string();
}

/// A reached reward stays dressed as locked until the reveal has got to its stage.
bool IsRevealed(int stageId) {
  // With a saved index of 3, stages 0 to 2 count as revealed and stage 3 onwards do not. An index
  // below 1 holds nothing back, so every stage counts as revealed.
  const int showed = DTravelPass::Instance().LastGetLockShowedStageIdx();
  return showed < 1 || stageId < showed;
}

// The elements of the bubble tips and of the claim animation.

struct TravelPassTipText : Label {
  TravelPassTipText() : Label("", kit::Ink(30)) {
    EditStyle().wrap = true;
    Sized(360, 0);
  }
};

struct CommonTipItemVisual : kit::RewardCell {
  CommonTipItemVisual() : RewardCell(84) {}
};

/// One reward rising out of a claimed cell.
class TravelPassGetItemAnim : public Node {
 public:
  void Set(const Hint& reward) {
    icon_->SetPicture(ItemImage(reward.Id));
    count_->SetText(fmt::format("+{0}", reward.Num));
  }

 protected:
  void Build() override {
    Sized(kGetAnimationWidth, kGetAnimationWidth);
    main_ = &Add("main");
    icon_ = &kit::Icon(*main_, "icon", "", kGetAnimationWidth);
    count_ = &kit::Text(*main_, "count", "", kit::Light(26), kGetAnimationWidth + 30);
    count_->At(0, -kGetAnimationWidth / 2);
    // Poses the item unseen at its start with tweens of zero length. Items come back from the pool
    // faded out and 90 higher, as "show" left them, so this has to run before each use.
    AddClip(*this, "readyShow", [this](Tween clip) {
      clip.Append(Tween::Fade(*main_, 0, 0s)).Join(Tween::Scale(*main_, 0.4f, 0s)).Join(Tween::Move(*main_, {}, 0s));
    });
    // The rise lasts 0.8 s; the fade-out begins at 0.55 s and lasts 0.25 s, so both end together
    // and the item can go back to the pool at the clip's end.
    AddClip(*this, "show", [this](Tween clip) {
      clip.Append(Tween::Fade(*main_, 1, 0.15s))
          .Join(Tween::Scale(*main_, 1, 0.3s).SetEase(Ease::OutBack))
          .Join(Tween::Move(*main_, {0, 90}, 0.8s).SetEase(Ease::OutCubic))
          .Insert(0.55s, Tween::Fade(*main_, 0, 0.25s));
    });
  }

 private:
  Node* main_ = nullptr;
  Image* icon_ = nullptr;
  Label* count_ = nullptr;
};

// The tip panel and the object pool are given these elements by path alone, so a path used for a
// tip or a pool here must have its registration.
REGISTER_TEMPLATE(TravelPassTipText, GameDynamicRes::TravelPassTextTipPrefabPath);
REGISTER_TEMPLATE(CommonTipItemVisual, GameDynamicRes::TravelPassRewardTipPrefabPath);
REGISTER_TEMPLATE(TravelPassGetItemAnim, GameDynamicRes::TravelPassGetItemAnimPrefabPath);

/// A bubble at a cell of the ladder, kept inside the screen's frame and closed by a touch.
AutoLayoutTipPanel* OpenTip(TravelPassUI* ui, Node& target, Vec2 arrowOffset) {
  auto* tip = UI().ShowPanel<AutoLayoutTipPanel>();
  if (!tip) return nullptr;
  tip->SetBasic({.Padding = Insets::All(10),
                 .Spacing = 0,
                 .BgPath = std::string(GameDynamicRes::TravelPassTipBgPath),
                 .ArrowPath = std::string(GameDynamicRes::TravelPassTipArrowPath),
                 .ArrowTargetOffset = arrowOffset,
                 .BestDirection = AutoLayoutTipPanel::Direction::Top,
                 .Constraint = ui ? &ui->Constraint() : nullptr,
                 .TouchClose = true});
  // The tip has no content yet: the caller sets a text or rewards and then calls Apply. A null
  // return means that no panel was shown, and the callers give up quietly.
  tip->SetTarget(target);
  return tip;
}

void ShowTextTipAt(TravelPassUI* ui, Node& target, Vec2 arrowOffset, std::string_view key) {
  if (auto* tip = OpenTip(ui, target, arrowOffset)) {
    tip->SetTextTip({.Padding = Insets::All(10),
                     .Text = Tr(key),
                     .TextPath = std::string(GameDynamicRes::TravelPassTextTipPrefabPath)});
    tip->Apply();
  }
}

/// One step of a flat sequence: it starts, and calls what it is given when it is done. A step that ends the
/// sequence early calls the sequence's end itself instead.
using AnimationStep = std::function<void(Action next)>;

// Each step's callback holds the shared list, so the steps outlive the call that started them and
// can wait on timers. Reaching the end, or an empty list, calls done. A step that does not call
// its callback stops the chain there, which is how an early end works: the step calls the end
// itself and returns.
void RunStepsFrom(std::shared_ptr<const std::vector<AnimationStep>> steps, Action done, std::size_t index) {
  if (index == steps->size()) return done();
  (*steps)[index]([steps, done, index] { RunStepsFrom(steps, done, index + 1); });
}

/// Runs the steps one after another, then `done`.
void RunSteps(std::vector<AnimationStep> steps, Action done) {
  RunStepsFrom(std::make_shared<const std::vector<AnimationStep>>(std::move(steps)), std::move(done), 0);
}

}  // namespace

// Gives each reward its x so that a row of rowMax fills first and the rest go back and forth over
// the same places. With width 70, offset 8, pivot 0.5 and a row of 3, five rewards stand at -78,
// 0, 78, 0, -78; two stand at -39 and 39. A count of 0 or less gives an empty list, and a rowMax
// below 1 is taken as 1.
std::vector<float> TravelPassGetAnimationXs(int count, int rowMax, float width, float offsetX, float pivotX) {
  std::vector<float> xs;
  if (count <= 0) return xs;
  const int m = std::max(rowMax, 1);
  const int k = std::min(count, m);
  float x = (width - (k * width + (k - 1) * offsetX)) / 2 + width * (pivotX - 0.5f);
  // With a row of one there is nowhere to go: the rewards rise one after another from the same place.
  if (m == 1) return std::vector<float>(count, x);
  // Without the return above, a row of one would make the next group 0 long, a size the counter
  // never meets, and the rewards would walk off to the left.
  float direction = 1;
  for (int index = 0, inGroup = 0, groupSize = k; index < count; ++index) {
    if (index > 0) x += direction * (width + offsetX);
    xs.push_back(x);
    if (++inGroup == groupSize) {
      direction = -direction;
      inGroup = 0;
      // The turning place is already taken by the last reward, so each later group is one shorter
      // than the row.
      groupSize = m - 1;
    }
  }
  return xs;
}

// A reward

TravelPassVisual::TravelPassVisual(bool isFree) : isFree_(isFree) {
  SetSizeDelta({kCellSize, kCellSize});
  getAnimContainer_ = &Add("get_anim");
  claimObj_ = &kit::Icon(*this, "claim", "Kit/glow", kCellSize * 1.9f).SetColor(kit::Gold.bottom);
  auto& button = Add<kit::Tappable>("button", Vec2{kCellSize, kCellSize}, [this] { OnBtn(); });
  button.SetSound("");
  btn_ = &button;
  freeBg_ = &kit::Plate(button, "free_bg", kit::Raised(kit::Slate, 24, 6), {kCellSize, kCellSize});
  payBg_ = &kit::Plate(button, "pay_bg", kit::Raised(kit::Gold, 24, 6), {kCellSize, kCellSize});
  flowLight_ = &kit::Icon(*payBg_, "flow_light", "Kit/sparkle", 44);
  flowLight_->SetAnchor(Align::TopLeft).SetPosition(kPlaces.flowLight);
  giftBg_ = &kit::Icon(button, "gift_bg", "Kit/rays", kCellSize * 0.95f).SetColor(kWhite.WithAlpha(0.6f));
  icon_ = &kit::Icon(button, "icon", "", kCellSize * 0.62f);
  icon_->SetPosition(kPlaces.icon);
  count_ = &kit::Text(button, "count", "", kit::Light(28), kCellSize - 10);
  count_->SetAnchor(Align::Bottom).SetPosition(kPlaces.count);
  lockObj_ = &kit::Icon(button, "lock", "Kit/lock", 48);
  lockObj_->SetAnchor(Align::TopRight).SetPosition(kPlaces.lockObj);
  rewardedObj_ = &kit::Icon(button, "rewarded", "Kit/check", 56).SetColor(kit::Green.bottom);
  rewardedObj_->SetAnchor(Align::TopRight).SetPosition(kPlaces.rewardedObj);
  // Its bubble's arrow points a little above the cell's top.
  tipTarget_ = &Add("tip_target");

  AddClip(*flowLight_, "show11", [this](Tween clip) {
    clip.Append(Tween::Fade(*flowLight_, 0, 0s))
        .Append(Tween::Fade(*flowLight_, 1, 0.4s))
        .Join(Tween::Rotate(*flowLight_, 90, 0.8s).SetRelative())
        .Append(Tween::Fade(*flowLight_, 0, 0.4s))
        .AppendInterval(1.2s)
        .SetLoops(-1);
  });
  AddClip(*payBg_, "daiji", [this](Tween clip) {
    // In steps of a hundredth of white, so that the frames between two steps are the same and need not be drawn again.
    clip.Append(Tween::Number(payBg_, 0, 0.12f, 0.9s,
                              [this](float flash) { payBg_->SetFlash(std::round(flash * 100) / 100); })
                    .SetEase(Ease::InOutSine))
        .SetLoops(-1, LoopType::Yoyo);
  });
  AddClip(*claimObj_, "show6", [this](Tween clip) {
    clip.Append(Tween::Fade(*claimObj_, 1, 0.3s).From(0))
        .Join(Tween::Scale(*claimObj_, 1, 0.45s).From(0.3f).SetEase(Ease::OutBack));
  });
  // The clip ends with the lock faded out and at 1.4 times its size. The callback hides it first
  // and then restores alpha and scale, so that a later SetActive(true) shows a normal lock.
  AddClip(*lockObj_, "show3", [this](Tween clip) {
    clip.Append(Tween::Rotate(*lockObj_, 18, 0.08s))
        .Append(Tween::Rotate(*lockObj_, -18, 0.12s))
        .Append(Tween::Rotate(*lockObj_, 0, 0.08s))
        .Append(Tween::Scale(*lockObj_, 1.4f, 0.15s))
        .Join(Tween::Fade(*lockObj_, 0, 0.2s))
        .AppendCallback([this] {
          lockObj_->SetActive(false);
          lockObj_->SetAlpha(1).SetScale(1);
        });
  });
  AddClip(button, "show16", [&button](Tween clip) { clip.Append(Tween::Punch(button, 0.12f, 0.3s)); });
  AddClip(button, "show7", [&button](Tween clip) {
    clip.Append(Tween::Scale(button, 0.88f, 0.08s)).Append(Tween::Scale(button, 1, 0.2s).SetEase(Ease::OutBack));
  });
}

Node& TravelPassVisual::BtnTransform() const { return *btn_; }

// Called for each showing of the row, also on a refresh. The fields are set before RefreshVisual
// and TryShowGuide, which read them; detail and ui are kept as pointers and must outlive the
// binding.
void TravelPassVisual::Setup(ActivityDetail& detail, TravelPassUI& ui, int stageId, bool isFree) {
  detail_ = &detail;
  ui_ = &ui;
  stageId_ = stageId;
  isFree_ = isFree;
  if (!isFree_) PlayFlowLightAnim();
  RefreshVisual();
  TryShowGuide();
}

void TravelPassVisual::PlayFlowLightAnim() {
  // A refresh runs Setup again; without this check it would start the loop over each time.
  if (!flowLight_->Get<Animator>()->IsPlaying("show11")) PlayClip(*flowLight_, "show11");
}

void TravelPassVisual::RefreshVisual() {
  freeBg_->SetActive(isFree_);
  payBg_->SetActive(!isFree_);
  if (!isFree_ && !payBg_->Get<Animator>()->IsPlaying("daiji")) PlayClip(*payBg_, "daiji");
  RefreshState();
  RefreshReward();
}

void TravelPassVisual::RefreshReward() {
  // The first reward stands for the whole detail. A gift shows no count, and has rays behind it
  // from quality 2 up.
  const auto& rewards = detail_->GetRewardInfo().AllRewards();
  isGift_ = false;
  giftBg_->SetActive(false);
  if (rewards.empty()) return;
  const auto* item = DataItem::Get(rewards[0].Id);
  isGift_ = item && item->type == EnumItemType::GIFT;
  icon_->SetPicture(ItemImage(rewards[0].Id));
  count_->SetText(isGift_ ? std::string() : kit::Times(rewards[0].Num));
  giftBg_->SetActive(isGift_ && item->quality > 1);
}

void TravelPassVisual::ResetState() {
  // Clears all three marks, so RefreshState has to switch on at most one and a recycled cell keeps
  // nothing of its former stage.
  lockObj_->SetActive(false);
  claimObj_->SetActive(false);
  rewardedObj_->SetActive(false);
}

// Turns the detail's status into marks: a check with a dimmed icon when taken, a glow when
// claimable and revealed, otherwise a lock on paid cells while the pass is not owned. A claimable
// reward whose stage the reveal has not reached falls through to the last line and looks the same
// as a locked one.
void TravelPassVisual::RefreshState(bool needPlayTween, bool isPurchaseTrigger) {
  if (!detail_) return;
  ResetState();
  const RewardStatus status = detail_->Status;
  icon_->SetColor(status == RewardStatus::Rewarded ? kWhite.WithAlpha(0.5f) : kWhite);
  if (status == RewardStatus::Rewarded) {
    rewardedObj_->SetActive(true);
    return;
  }
  if (status == RewardStatus::Claim && IsRevealed(stageId_)) {
    claimObj_->SetActive(true);
    // A purchase trigger with tweening on pops the glow on paid cells, while a free cell takes the
    // end pose at once. Without the trigger, needPlayTween decides for both kinds.
    const bool animate = needPlayTween && isPurchaseTrigger ? !isFree_ : needPlayTween;
    auto& animator = claimObj_->GetOrAdd<Animator>();
    // A running "show6" has to stop first, or it would go on moving the glow after the pose.
    animator.StopAll();
    if (animate) {
      animator.Play("show6");
    } else {
      animator.PoseAtEnd("show6");
    }
    return;
  }
  lockObj_->SetActive(!isFree_ && !TravelPassManager::Instance().IsPurchase());
}

void TravelPassVisual::TryShowGuide() {
  if (!DTravelPass::Instance().ShowExplainGuide() || !detail_ || detail_->Status != RewardStatus::Claim) return;
  if (!IsRevealed(stageId_) || !ui_) return;
  // The flag is cleared before the guide opens, so of all the cells set up in one refresh only the
  // first claimable and revealed one gets it.
  DTravelPass::Instance().SetShowExplainGuide(false);
  ui_->ShowWeakGuide(*this);
}

// Plays a cell's part of the unlock after a purchase. A free cell only refreshes. On a paid cell a
// lock still lit from before the purchase stays lit for "show3", and the state is read anew when
// the clip is over, so the glow appears after the lock has gone.
void TravelPassVisual::PlayUnlockAnim() {
  if (isFree_) return RefreshState(true, true);
  lockObj_->SetActive(lockObj_->IsActive() || (!TravelPassManager::Instance().IsPurchase()));
  PlayClip(*lockObj_, "show3", [this] { RefreshState(true, true); });
}

void TravelPassVisual::OnBtn() {
  if (!detail_) return;
  switch (detail_->Status) {
    case RewardStatus::Rewarded:
      ShowTextTip("pass_claimed");
      break;
    case RewardStatus::Claim:
      TryGetReward();
      break;
    case RewardStatus::Lock:
      PlayClip(*btn_, "show16");
      // A locked gift shows its contents whether free or paid, so this test comes before the one
      // that leads paid cells to the buy screen.
      if (isGift_) {
        ShowRewardTip();
      } else if (isFree_) {
        ShowTextTip("pass_free_unlocked");
      } else {
        TryShowBuyUI();
      }
      break;
  }
}

void TravelPassVisual::ShowTextTip(std::string_view key) { ShowTextTipAt(ui_, *tipTarget_, {0, 80}, key); }

void TravelPassVisual::ShowRewardTip() {
  const auto& rewards = detail_->GetRewardInfo().AllRewards();
  if (rewards.empty()) return;
  const auto* item = DataItem::Get(rewards[0].Id);
  if (!item || item->gift_id == 0) return;
  const std::vector<RewardItem> contents =
      RewardUtil::GetRewardsInGift(item->gift_id).value_or(std::vector<RewardItem>{});
  if (contents.empty()) return;
  auto* tip = OpenTip(ui_, *tipTarget_, {0, 80});
  if (!tip) return;
  // The callback owns a copy of contents, because the panel may fill its cells after this method
  // has returned. RewardCount is that copy's size, which keeps index within range.
  tip->SetRewardTip({.RewardCount = static_cast<int>(contents.size()),
                     .MaxRewardCountOneRow = 3,
                     .RewardPadding = Insets{25, 25, 10, 10},
                     .RewardSpacing = {10, 10},
                     .RewardPath = std::string(GameDynamicRes::TravelPassRewardTipPrefabPath),
                     .RewardCallBack = [contents](int index, Node& element) {
                       if (auto* cell = element.Get<kit::RewardCell>())
                         cell->Set(ItemImage(contents[index].Id), kit::Times(contents[index].Num));
                     }});
  tip->Apply();
}

// Opens the buy screen only where buying is what is missing. A score of 30 at a reward of 50 gives
// a bubble, worded by whether the pass is owned; at 50 or more the screen opens. With the store
// not ready a tap does nothing here but log.
void TravelPassVisual::TryShowBuyUI() {
  auto& pass = TravelPassManager::Instance();
  if (!pass.IsShopAndIapOk()) {
    TravelPassTool::Log("the store is not ready");
    return;
  }
  if (pass.GetScore() < PassPoints(*detail_)) {
    ShowTextTip(pass.IsPurchase() ? "pass_free_unlocked" : "pass_buy_needed");
    return;
  }
  LogPass("pass_buy_open", WithKeys({{"pass_source", "reward"}}));
  UI().ShowPanel<TravelPassBuyUI>();
}

void TravelPassVisual::TryGetReward() {
  if (detail_ && detail_->Status == RewardStatus::Claim) GetReward();
}

// The reward is taken from the detail first and the rest is show: a refused claim ends after the
// button's press. Received goes out last, as the main screen answers it by setting up its rows
// again, this cell included.
void TravelPassVisual::GetReward() {
  PlayClip(*btn_, "show7");
  ActivityDetail* detail = detail_;
  auto granted = detail->GetReward(true);
  if (!granted) return;
  std::vector<Hint> shown = *granted;
  // A gift opens at once: the player sees what was in it.
  if (isGift_) shown = RewardUtil::GetRewardsIfIncludeGiftsOpenRightNow(*granted, true, true, {}, "travel_pass");
  SoundManager::PlaySound("ind_check_01");
  DoGetRewardsAnim(shown);
  LogPass("pass_reward_claim", {{"pass_type", isFree_ ? "free" : "pass"}, {"pass_stage", stageId_}});
  RefreshState();
  EventCenter::Send(TravelPassEvent::Received);
}

void TravelPassVisual::DoGetRewardsAnim(const std::vector<Hint>& rewards) {
  const std::string_view address = GameDynamicRes::TravelPassGetItemAnimPrefabPath;
  // The pool is made at the first claim and then shared by the cells. An element that the pool
  // does not give, or gives as another type, is left out; the others keep the places worked out
  // for the full count.
  if (!Word::ObjectPool::HasPool(address)) Word::ObjectPool::CreatePool(address, kGetAnimationPoolCapacity);
  const std::vector<float> xs = TravelPassGetAnimationXs(
      static_cast<int>(rewards.size()), kGetAnimationFlyItemRowMaxCount, kGetAnimationWidth, kGetAnimationOffsetX);
  for (std::size_t index = 0; index < rewards.size(); ++index) {
    Node* node = Word::ObjectPool::Get(address);
    auto* item = node ? dynamic_cast<TravelPassGetItemAnim*>(node) : nullptr;
    if (!item) continue;
    item->SetParent(*getAnimContainer_).SetActive(true);
    item->At(xs[index], 0).SetScale(1);
    item->Set(rewards[index]);
    // Hides the item until its turn: the third reward starts 0.24 s after the first.
    PlayClip(*item, "readyShow");
    Timer::After(item, kGetAnimationFlyInterval * static_cast<float>(index), [item, address] {
      PlayClip(*item, "show", [item, address] { Word::ObjectPool::Set(static_cast<Node*>(item), address); });
    });
  }
}

// The final chest

TravelPassFinalRewardVisual::TravelPassFinalRewardVisual() {
  SetSizeDelta({kChestSize, kChestSize});
  boxParticle_ = &kit::Rays(*this, kChestSize * 1.5f);
  boxParticle_->SetName("particle");
  auto& button = Add<kit::Tappable>("button", Vec2{kChestSize, kChestSize}, [this] { OnBtnClicked(); });
  button.SetSound("");
  boxSpine_ = &kit::Icon(button, "chest", "Kit/gift_gold", kChestSize);
  lockObj_ = &kit::Icon(button, "lock", "Kit/lock", 60);
  lockObj_->SetAnchor(Align::TopRight).SetPosition(kPlaces.lockObject2);
  tipTarget_ = &Add("tip_target");
  tipTarget_->At(0, kChestSize / 2);
  // The chest that flies off to be opened; it is lent to the opening screen.
  flyBoxTransform_ = &Add("fly_box").Sized(kChestSize, kChestSize);
  flyBoxParticleLoop_ = &kit::Rays(*flyBoxTransform_, kChestSize * 2);
  flyBoxSpine_ = &kit::Icon(*flyBoxTransform_, "spine", "Kit/gift_gold", kChestSize);
  flyBoxParticleOpen_ = &flyBoxTransform_->Add("particle_open");
  flyBoxTransform_->SetActive(false);

  // Brings the chest upright and to full alpha, also from the swing of "kelingqu" and the 0.45
  // fade of "yilingqu", which an earlier status may have left.
  AddClip(*boxSpine_, "jingzhi", [this](Tween clip) {
    clip.Append(Tween::Rotate(*boxSpine_, 0, 0.1s)).Join(Tween::Fade(*boxSpine_, 1, 0.1s));
  });
  AddClip(*boxSpine_, "kelingqu", [this](Tween clip) {
    clip.Append(Tween::Fade(*boxSpine_, 1, 0s))
        .Append(Tween::Rotate(*boxSpine_, 6, 0.12s))
        .Append(Tween::Rotate(*boxSpine_, -6, 0.24s))
        .Append(Tween::Rotate(*boxSpine_, 0, 0.12s))
        .AppendInterval(0.9s)
        .SetLoops(-1);
  });
  AddClip(*boxSpine_, "yilingqu", [this](Tween clip) {
    clip.Append(Tween::Rotate(*boxSpine_, 0, 0s)).Append(Tween::Fade(*boxSpine_, 0.45f, 0.3s));
  });
  AddClip(*boxParticle_, "Particle", [this](Tween clip) {
    clip.AppendCallback([this] { boxParticle_->SetActive(true); })
        .Append(Tween::Fade(*boxParticle_, 0.8f, 0.3s).From(0))
        .Append(Tween::Fade(*boxParticle_, 0, 0.6s))
        .AppendCallback([this] { boxParticle_->SetActive(false); });
  });
  AddClip(button, "show16", [&button](Tween clip) { clip.Append(Tween::Punch(button, 0.1f, 0.3s)); });
  AddClip(*lockObj_, "show3", [this](Tween clip) {
    clip.Append(Tween::Rotate(*lockObj_, 18, 0.08s))
        .Append(Tween::Rotate(*lockObj_, -18, 0.12s))
        .Append(Tween::Rotate(*lockObj_, 0, 0.08s))
        .Append(Tween::Scale(*lockObj_, 1.4f, 0.15s))
        .Join(Tween::Fade(*lockObj_, 0, 0.2s))
        .AppendCallback([this] { lockObj_->SetAlpha(1).SetScale(1); });
  });
  // The flying chest's clips follow the opening screen's callbacks in TryGetReward: "feichu" in
  // flight, "tiaodong" after landing, "dakai" on opening, "boxspine" once the rewards are
  // collected.
  AddClip(*flyBoxSpine_, "feichu", [this](Tween clip) {
    clip.Append(Tween::Rotate(*flyBoxSpine_, 360, 0.5s).SetRelative().SetEase(Ease::OutCubic));
  });
  AddClip(*flyBoxSpine_, "tiaodong", [this](Tween clip) {
    clip.Append(Tween::Scale(*flyBoxSpine_, Vec2{1.08f, 0.92f}, 0.15s))
        .Append(Tween::Scale(*flyBoxSpine_, 1, 0.2s).SetEase(Ease::OutBack))
        .AppendInterval(0.5s)
        .SetLoops(-1);
  });
  AddClip(*flyBoxSpine_, "dakai", [this](Tween clip) {
    clip.Append(Tween::Scale(*flyBoxSpine_, 1.25f, 0.15s)).Append(Tween::Scale(*flyBoxSpine_, 1, 0.25s));
  });
  // Leaves the chest at alpha 0 and scale 0.6, which TryGetReward undoes before the next flight.
  AddClip(*flyBoxSpine_, "boxspine", [this](Tween clip) {
    clip.Append(Tween::Fade(*flyBoxSpine_, 0, 0.3s)).Join(Tween::Scale(*flyBoxSpine_, 0.6f, 0.3s));
  });
}

void TravelPassFinalRewardVisual::SetDetail(TravelPassUI& ui, ActivityDetail& detail, int stageId) {
  ui_ = &ui;
  detail_ = &detail;
  stageId_ = stageId;
  RefreshState();
}

// Shows the chest by its status. The lock and the burst are off before the switch, so a case turns
// on only what it needs and nothing stays from an earlier status.
void TravelPassFinalRewardVisual::RefreshState() {
  if (!detail_) return;
  const bool bought = TravelPassManager::Instance().IsPurchase();
  lockObj_->SetActive(false);
  boxParticle_->SetActive(false);
  switch (detail_->Status) {
    case RewardStatus::Rewarded:
      PlayClip(*boxSpine_, "yilingqu");
      PlayClip(*boxParticle_, "Particle");
      break;
    case RewardStatus::Claim:
      // A claimable chest swings once its stage is revealed, or once the last stage's reveal has
      // started in this run; until then it stands still like a locked one.
      if (IsRevealed(stageId_) || DTravelPass::Instance().LastStageAnimShowed()) {
        PlayClip(*boxSpine_, "kelingqu");
      } else {
        PlayClip(*boxSpine_, "jingzhi");
        lockObj_->SetActive(!bought);
      }
      break;
    case RewardStatus::Lock:
      lockObj_->SetActive(!bought);
      PlayClip(*boxSpine_, "jingzhi");
      break;
  }
}

void TravelPassFinalRewardVisual::PlayUnlockAnim() {
  if (lockObj_->IsActive()) PlayClip(*lockObj_, "show3");
  RefreshState();
}

void TravelPassFinalRewardVisual::OnBtnClicked() {
  if (!detail_) return;
  LogPass("pass_final_chest_click");
  switch (detail_->Status) {
    case RewardStatus::Rewarded:
      PlayShowTipAnim("pass_final_lock_claimed");
      break;
    case RewardStatus::Claim:
      TryGetReward();
      break;
    case RewardStatus::Lock: {
      PlayClip(*Find("button"), "show16");
      auto& pass = TravelPassManager::Instance();
      const bool reached = pass.GetScore() >= PassPoints(*detail_);
      // Names what is missing. At a chest of 500 points, an owner with 320 is told of the stage, a
      // player with 500 and no pass is told of the pass, and one with 320 and no pass is told of
      // both.
      PlayShowTipAnim(pass.IsPurchase() ? "pass_final_lock_stage"
                      : reached         ? "pass_final_lock_pass"
                                        : "pass_final_lock_both");
      break;
    }
  }
}

void TravelPassFinalRewardVisual::PlayShowTipAnim(std::string_view key) {
  ShowTextTipAt(ui_, *tipTarget_, {0, 0}, key);
}

// Takes the reward and opens a gift in it before any animation starts, so what follows only shows
// what is already granted and is skipped when there is no screen. The screen then lends its path
// and this chest to OpenGiftBoxUI and closes itself.
void TravelPassFinalRewardVisual::TryGetReward(bool ignoreGetRewardRule) {
  auto granted = detail_->GetReward(true, ignoreGetRewardRule);
  if (!granted) return;
  const std::vector<Hint> rewards =
      RewardUtil::GetRewardsIfIncludeGiftsOpenRightNow(*granted, true, true, {}, detail_->GetRewardSource());
  LogPass("pass_final_chest_open");
  LogPass("pass_reward_claim", {{"pass_type", "pass"}, {"pass_stage", stageId_}});
  RefreshState();
  if (!ui_) return;

  // The chest flies from its place on the ladder to the middle of the screen, where it is opened.
  flyBoxTransform_->SetActive(true).SetAlpha(1);
  flyBoxSpine_->SetAlpha(1).SetScale(1);
  flyBoxParticleLoop_->SetActive(false);
  flyBoxParticleOpen_->SetActive(false);
  MoveByPath& path = ui_->BoxMoveByPath();
  path.pfItem = flyBoxTransform_;
  // The path's first point is this chest, so the flight starts where it stands on the ladder.
  // Build leaves that slot null; front() on an empty list would be undefined, hence the push.
  // FixedPath comes after the slot is filled.
  if (path.param.movePath.empty())
    path.param.movePath.push_back(flyBoxTransform_);
  else
    path.param.movePath.front() = flyBoxTransform_;
  path.FixedPath();

  // The callbacks copy these node pointers instead of this, and run while the opening screen is
  // up, after the pass's screen has been told to close.
  Node* flyBox = flyBoxTransform_;
  Node* spine = flyBoxSpine_;
  Node* loop = flyBoxParticleLoop_;
  Node* open = flyBoxParticleOpen_;
  OpenGiftBoxUIArgs args;
  args.owner = flyBox;
  args.boxTransform = flyBox;
  args.boxMoveByPath = &path;
  args.rewards = rewards;
  if (Node* coin = ShopBtnBase::coinAnimTransform.Get()) args.coinPoint = coin->WorldPosition();
  if (Node* diamond = ShopBtnBase::diamondAnimTransform.Get()) args.diamondPoint = diamond->WorldPosition();
  if (Node* countDown = RewardLanding::homeAnimTransform.Get()) args.otherPoint = countDown->WorldPosition();
  args.onBoxFlyAnimStart = [spine](OpenGiftBoxUI& screen) {
    // The pass's screen makes way for the box, which is opened over a veil of its own.
    screen.PlayShowBg();
    Timer::After(spine, kBoxFlySpineDelay, [spine] { PlayClip(*spine, "feichu"); });
  };
  args.onBoxFlyAnimEnd = [spine](OpenGiftBoxUI&) {
    Timer::After(spine, kBoxJumpSpineDelay, [spine] { PlayClip(*spine, "tiaodong"); });
  };
  args.onBoxOpenAnim = [spine](OpenGiftBoxUI&) {
    Timer::After(spine, kBoxOpenSpineDelay, [spine] { PlayClip(*spine, "dakai"); });
  };
  args.onOpenBtnClick = [loop, open, spine](OpenGiftBoxUI&) {
    loop->SetActive(true);
    Timer::After(spine, kBoxOpenParticleDelay, [open] {
      open->SetActive(true);
      kit::Sparkle(*open, open->WorldPosition(), 16, 240);
    });
    EventCenter::Send(TravelPassEvent::Received);
  };
  args.onGetBtnClick = [loop, open, spine](OpenGiftBoxUI& screen) {
    screen.PlayHideBg();
    loop->SetActive(false);
    open->SetActive(false);
    PlayClip(*spine, "boxspine");
  };
  // The arrivals are counted through a shared pointer, as copies of the callback have to share one
  // count. The popup queue is tried once, when the count meets the number of rewards: for three
  // rewards, at the third landing.
  const auto total = rewards.size();
  auto arrived = std::make_shared<std::size_t>(0);
  args.onItemFlyArrvied = [total, arrived, refresh = RewardArrivals()](OpenGiftBoxItemType type) {
    refresh(type);
    if (++*arrived == total) PopOperationManager::Instance().TryShow(true);
  };
  UI().ShowPanel<OpenGiftBoxUI>(args);
  // True keeps OnClose from trying the popup queue; the last arrival above does it instead, so the
  // queue waits for the chest.
  ui_->CloseUI(true);
}

// A row

TravelPassStageVisual::TravelPassStageVisual() {
  // A row builds the parts of every kind, road, titles, cells, marker and chest, because the list
  // recycles it for any stage; InitView shows the parts that fit. The road is stretched over the
  // row's full height, whatever that is.
  progressObj_ = &Add("road").SetAnchors({0.5f, 0}, {0.5f, 1}).SetSizeDelta({16, 0});
  kit::Plate(*progressObj_, "bg", kit::Flat(kit::kFadedInk.WithAlpha(0.35f), 8), {16, kRowHeight}).Stretch();
  progressBar_ = &kit::Plate(*progressObj_, "fill", kit::Flat(kit::Gold.bottom, 8), {16, kRowHeight});
  // Hung from the top edge with its pivot there, the fill grows downwards, in the order of the
  // stages.
  progressBar_->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
  titleObj_ = &Add("title");
  kit::Text(*titleObj_, "free", kit::Key("pass_free"), kit::Headline(34, kit::Slate), 200)
      .SetPosition(kPlaces.passFree);
  kit::Text(*titleObj_, "paid", kit::Key("pass_premium"), kit::Headline(34), 200).SetPosition(kPlaces.passPremium);
  rewardObj_ = &Add("rewards");
  travelPassVisualFree_ = &rewardObj_->Add<TravelPassVisual>("free", true);
  travelPassVisualFree_->SetPosition(kPlaces.travelPassVisualFree);
  travelPassVisualPay_ = &rewardObj_->Add<TravelPassVisual>("pay", false);
  travelPassVisualPay_->SetPosition(kPlaces.travelPassVisualPay);
  auto& stone = kit::Plate(*rewardObj_, "stage", kit::Raised(kit::Blue, ShapeStyle::kRound, 4), {64, 64});
  reachStageText_ = &kit::Text(stone, "number", "", kit::Light(32), 56);
  reachStateObj_ = &Add("reach");
  kit::Icon(*reachStateObj_, "marker", "Kit/star", 56);
  reachStateObj_->SetPosition(kPlaces.reachStateObj);
  finalRewardObj_ = &Add("final");
  travelPassFinalRewardVisual_ = &finalRewardObj_->Add<TravelPassFinalRewardVisual>("chest");

  // The clip shrinks and fades the marker. Its callback puts the scale back; alpha stays at 0
  // until SetStageLockView or PlayStageLockAnim raises it.
  AddClip(*reachStateObj_, "show13", [this](Tween clip) {
    clip.Append(Tween::Scale(*reachStateObj_, 1.4f, 0.2s))
        .Append(Tween::Scale(*reachStateObj_, 0.2f, 0.25s))
        .Join(Tween::Fade(*reachStateObj_, 0, 0.25s))
        .AppendCallback([this] { reachStateObj_->SetScale(1); });
  });
  AddClip(*reachStateObj_, "show14", [this](Tween clip) {
    clip.Append(Tween::Move(*reachStateObj_, {0, 58}, 0.35s).From(Vec2{0, 140}).SetEase(Ease::OutBounce))
        .Join(Tween::Scale(*reachStateObj_, 1, 0.35s).From(0.6f));
  });
  AddClip(*reachStateObj_, "show15", [this](Tween clip) { clip.Append(Tween::Punch(*reachStateObj_, 0.2f, 0.35s)); });
}

void TravelPassStageVisual::OnEnable() {
  Node::OnEnable();
  // Both last only while the row is enabled, so a row put aside does not react. Hiding concerns
  // all rows; showing only the one whose stage index the event carries.
  EventCenter::AddListener(TravelPassEvent::HideStageLock, WhileEnabled(), [this] { SetStageLockView(false); });
  EventCenter::AddListener(TravelPassEvent::ShowStageLock, WhileEnabled(), [this](const EventObj& event) {
    if (data_ && event.Param1.Or(-1) == data_->idx) SetStageLockView(true);
  });
}

void TravelPassStageVisual::Setup(ATravelPassStage& data, TravelPassUI& ui) {
  // A row shows one stage at a time: the stage it showed before no longer has it.
  if (data_ && data_ != &data && data_->ui == this) data_->ui = nullptr;
  // Row and stage now point at each other. RowOf relies on both ends agreeing, so one must not be
  // set without the other.
  data_ = &data;
  ui_ = &ui;
  data.ui = this;
  InitView();
}

// Switches off all the parts but the road, then turns on those of the stage's kind. Head and tail
// rows carry no reward and end in the switch; the other stages are told apart by their class.
void TravelPassStageVisual::InitView() {
  if (!data_ || !ui_) return;
  progressObj_->SetActive(true);
  titleObj_->SetActive(false);
  rewardObj_->SetActive(false);
  reachStateObj_->SetActive(false);
  finalRewardObj_->SetActive(false);
  const auto fill = [this](float part) { progressBar_->SetSizeDelta({0, Size().y * part}); };
  switch (data_->visualType) {
    case TravelPassStageVisualType::Tail:
      return fill(0);
    case TravelPassStageVisualType::Head:
      titleObj_->SetActive(true);
      return fill(1);
    case TravelPassStageVisualType::Stage:
      break;
  }
  if (auto* common = dynamic_cast<CommonTravelPassStage*>(data_)) {
    rewardObj_->SetActive(true);
    if (common->free) travelPassVisualFree_->Setup(*common->free, *ui_, data_->idx, true);
    if (common->pay) travelPassVisualPay_->Setup(*common->pay, *ui_, data_->idx, false);
    reachStageText_->SetText(std::to_string(data_->idx + 1));
    bool isLast = false;
    const int i = ui_->GetNextLockStageInfo(isLast).first;
    // The row before b holds the half-filled road and the marker. With a next lock of 4, rows 0 to
    // 2 are full, 3 is half and 4 onwards empty; when 4 is the last stage, b is 5, so 3 is full
    // and 4 half.
    const int b = isLast ? i + 1 : i;
    fill(data_->idx < b - 1 ? 1.0f : data_->idx == b - 1 ? 0.5f : 0.0f);
    // While the reveal runs, it moves the marker itself, and a row refreshed meanwhile must not
    // bring it back early.
    if (!ui_->unlockStageSliding()) SetStageLockView(data_->idx == b - 1);
  } else if (auto* final = dynamic_cast<FinalTravelPassStage*>(data_)) {
    progressObj_->SetActive(false);
    finalRewardObj_->SetActive(true);
    if (final->detail) travelPassFinalRewardVisual_->SetDetail(*ui_, *final->detail, data_->idx);
  }
}

void TravelPassStageVisual::SetStageLockView(bool show) {
  reachStateObj_->SetAlpha(show ? 1 : 0);
  reachStateObj_->SetActive(show);
}

void TravelPassStageVisual::PlayUnlockAnim(bool isFree) {
  if (dynamic_cast<FinalTravelPassStage*>(data_)) return travelPassFinalRewardVisual_->PlayUnlockAnim();
  (isFree ? travelPassVisualFree_ : travelPassVisualPay_)->PlayUnlockAnim();
}

void TravelPassStageVisual::PlayStageUnlockAnim(Action onDone) {
  // The sequence goes on when the clip should have ended, even if the row has been recycled in between.
  ATravelPassStage* shown = data_;
  const Seconds length = reachStateObj_->GetOrAdd<Animator>().Length("show13");
  PlayClip(*reachStateObj_, "show13");
  // The wait hangs on the screen being open, not on the row, so that the next step still comes
  // when the row scrolls off.
  Timer::After(ui_ ? ui_->WhileOpen() : WhileEnabled(), length, [this, shown, onDone = std::move(onDone)] {
    // By now the row may show another stage, whose marker is not this sequence's to hide.
    if (data_ == shown) {
      reachStateObj_->SetAlpha(0);
      reachStateObj_->SetActive(false);
    }
    if (onDone) onDone();
  });
}

void TravelPassStageVisual::PlayStageLockAnim(Action onDone) {
  ATravelPassStage* shown = data_;
  reachStateObj_->SetActive(true);
  // The marker stays unseen for the first 0.1 s, while "show14" takes it to its starting height of
  // 140.
  reachStateObj_->SetAlpha(0);
  Timer::After(WhileEnabled(), 0.1s, [this, shown] {
    if (data_ == shown) reachStateObj_->SetAlpha(1);
  });
  const Seconds length = reachStateObj_->GetOrAdd<Animator>().Length("show14");
  PlayClip(*reachStateObj_, "show14");
  Timer::After(ui_ ? ui_->WhileOpen() : WhileEnabled(), length, [this, shown, onDone = std::move(onDone)] {
    // The closing nudge is skipped for a row that has gone or shows another stage, but onDone is
    // called in either case.
    if (data_ == shown && IsActiveInHierarchy()) PlayClip(*reachStateObj_, "show15");
    if (onDone) onDone();
  });
}

void TravelPassStageVisual::RefreshStateOnUnLockTweenEnd() {
  if (dynamic_cast<FinalTravelPassStage*>(data_)) return travelPassFinalRewardVisual_->RefreshState();
  // Paid cells ask for the tween only when the pass is owned, free ones in any case; RefreshState
  // then plays it just on a claimable reward.
  travelPassVisualPay_->RefreshState(TravelPassManager::Instance().IsPurchase());
  travelPassVisualFree_->RefreshState(true);
}

// The list

void TravelPassListAdapter::InitAdapter(std::vector<ATravelPassStage*> infos, TravelPassUI& ui,
                                        Action onSetupDataFinish) {
  // Holds pointers to stages owned by the manager and to the screen's head row, so these must live
  // until the next call replaces them.
  infos_ = std::move(infos);
  ui_ = &ui;
  onSetupDataFinish_ = std::move(onSetupDataFinish);
  SetupData();
}

// Rebuilds the rows from infos_ and reports the end, which the main screen answers with the
// opening reveal. Besides InitAdapter, the purchase's unlock calls it to run that reveal again on
// the same stages.
void TravelPassListAdapter::SetupData() {
  SetRows({.count = static_cast<int>(infos_.size()),
           .length =
               [this](int index) {
                 return dynamic_cast<FinalTravelPassStage*>(infos_[index]) ? finalRewardSize : defaultItemSize;
               },
           .create = [](int, Node& parent) { return &parent.Add<TravelPassStageVisual>("row"); },
           .show =
               [this](int index, Node& row) {
                 // Named as numbered on screen: the head row, then "stage_1" for the first stage.
                 row.SetName(index == 0 ? std::string("head") : fmt::format("stage_{0}", index));
                 if (auto* visual = dynamic_cast<TravelPassStageVisual*>(&row)) visual->Setup(*infos_[index], *ui_);
               },
           .head = 14,
           .tail = 14});
  // The rows must stand before the callback, because the reveal looks them up.
  PlaceRows();
  if (onSetupDataFinish_) onSetupDataFinish_();
}

void TravelPassListAdapter::ScrollToIdx(int idx, Seconds time, Action onDone) {
  TravelPassTool::Log(fmt::format("scroll to {0}", idx));
  // Row 0 is the head and row 1 the first stage, so both mean the top of the list.
  if (idx < 2) idx = 0;
  // The row stands in the middle, with the one before it in view above.
  const float align = idx == 0 ? 0.0f : 0.5f;
  // The rows are placed for the new distance before anyone looks for them.
  if (time > 0s) {
    return ScrollToRow(idx, time, align, [this, onDone = std::move(onDone)] {
      PlaceRows();
      if (onDone) onDone();
    });
  }
  ScrollToRow(idx, 0s, align);
  PlaceRows();
  if (onDone) onDone();
}

TravelPassStageVisual* TravelPassListAdapter::RowOf(const ATravelPassStage* stage) const {
  // A stage has a row only while the row shows that very stage and is active. Null is a normal
  // answer for a stage out of view, and the callers skip their animation.
  if (!stage || !stage->ui || stage->ui->Data() != stage || !stage->ui->IsActiveInHierarchy()) return nullptr;
  return stage->ui;
}

// The main screen

void TravelPassUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("pass_title"), {.width = 680, .onClose = [this] {
                                                             SoundManager::PlayButtonClick();
                                                             CloseUI();
                                                           }});
  Node& top = kit::Row(body, 20);
  timeObj_ = &top;
  timeText_ = &kit::TimeTag(top, "time");
  clock_ = timeText_->Parent()->Find("icon");
  kit::IconButton(
      top, "explain", "Kit/info", [this] { OnExplainBtn(); }, 64);
  Node& buy = body.Add("buy").Sized(kit::kButtonSize.x, kit::kButtonSize.y);
  buyBtn_ = &kit::Button(buy, "buy_btn", kit::Green, kit::Key("pass_button_activate"), [this] { OnBuyBtn(); });
  buyBtn_->SetSound("");
  buyTip_ = &kit::Plate(buy, "buy_tip", kit::Raised(kit::Coral, ShapeStyle::kRound, 4), {110, 52});
  buyTip_->SetAnchor(Align::TopRight).SetPosition(kPlaces.buyTip);
  buyTipText_ = &kit::Text(*buyTip_, "text", "", kit::Light(28), 100);
  buyFinishBtn_ = &kit::Plate(buy, "bought", kit::Raised(kit::Gold, ShapeStyle::kRound, 6), kit::kButtonSize);
  kit::Text(*buyFinishBtn_, "text", kit::Key("pass_bought"), kit::Brown(36), kit::kButtonSize.x - 40);
  Node& progress = kit::Row(body, 16);
  stageStone_ = &kit::Plate(progress, "stage", kit::Raised(kit::Blue, ShapeStyle::kRound, 4), {72, 72});
  reachStageText_ = &kit::Text(*stageStone_, "number", "", kit::Light(34), 60);
  progressBar_ = &progress.Add<kit::Bar>("bar", Vec2{420, 44}, kit::Gold);
  progressText_ = &progressBar_->GetLabel();
  kit::Icon(progress, "key", "UIImage/dynamic/display_nopack/itm_19", 64);

  Node& ladder = body.Add("ladder_frame").Sized(kRowWidth + 20, kListHeight);
  adapter_ = &ladder.Add<TravelPassListAdapter>("ladder");
  adapter_->SetSize({kRowWidth + 20, kListHeight}).SetClip(true, {0, 14});
  // The premium rewards shine and flash again and again: the dialog above the ladder stays one picture.
  adapter_->AddComponent<engine::Restless>();
  adapter_->finalRewardSize = kFinalRowHeight;
  adapter_->defaultItemSize = kRowHeight;
  // Tips stay inside the ladder's frame.
  constraint_ = &ladder.Add("constraint").Stretch();
  // The chest flies through the middle of the screen on its way to being opened.
  Node& boxPathMid = Add("box_path_mid").SetPosition(kPlaces.boxPathMid);
  boxMoveByPath_ = &Add("box_path").AddComponent<MoveByPath>();
  // Null holds the place of the start, which TravelPassFinalRewardVisual::TryGetReward replaces
  // with its own chest; the second point is where the flight ends.
  boxMoveByPath_->param.movePath = {nullptr, &boxPathMid};
  boxMoveByPath_->param.pathType = MoveByPathParam::Kind::CatmullRom;
  boxMoveByPath_->param.pathTime = 0.7s;
  boxMoveByPath_->param.pathCurve = Ease::InOutCubic;

  // Shown over the ladder while a purchase unlocks it.
  bigLockMask_ =
      &kit::Plate(ladder, "big_lock", kit::Flat(kit::kNight.WithAlpha(0.55f), 24), {kRowWidth + 20, kListHeight});
  bigLockMask_->SetHitTarget(true);
  Node& bigLock = kit::Icon(*bigLockMask_, "lock", "Kit/lock", 220);
  AddClip(bigLock, "open", [&bigLock](Tween clip) {
    clip.Append(Tween::Shake(bigLock, {14, 0}, 0.3s, 6))
        .Append(Tween::Scale(bigLock, 1.3f, 0.2s))
        .Join(Tween::Fade(bigLock, 0, 0.25s))
        .AppendCallback([&bigLock] { bigLock.SetAlpha(1).SetScale(1); });
  });
  bigLockMask_->SetActive(false);

  AddClip(ladder, "show8", [&ladder](Tween clip) {
    clip.Append(Tween::Fade(ladder, 1, 0.3s).From(0)).Join(Tween::Shift(ladder, {0, 0}, 0s));
  });
  AddClip(*stageStone_, "show2", [this](Tween clip) { clip.Append(Tween::Punch(*stageStone_, 0.25f, 0.3s)); });
  AddClip(*buyFinishBtn_, "show12",
          [this](Tween clip) { clip.Append(Tween::Scale(*buyFinishBtn_, 1, 0.4s).From(0.4f).SetEase(Ease::OutBack)); });
  AddClip(*clock_, "biao", [this](Tween clip) {
    clip.Append(Tween::Rotate(*clock_, 8, 0.1s))
        .Append(Tween::Rotate(*clock_, -8, 0.2s))
        .Append(Tween::Rotate(*clock_, 0, 0.1s))
        .AppendInterval(2s)
        .SetLoops(-1);
  });
}

// The listeners stand before Init, which sets up the list and may go through the reveal at once.
// They are tied to the opening, so each opening adds its own.
void TravelPassUI::OnOpen(const PanelData&) {
  EventCenter::AddListener(TravelPassEvent::ProductSucceed, WhileOpen(), [this] { OnProductSucceed(); });
  EventCenter::AddListener(TravelPassEvent::ActivityClose, WhileOpen(), [this] { CloseUI(); });
  EventCenter::AddListener(TravelPassEvent::OnBuyRewardUIClose, WhileOpen(), [this] { OnBuyRewardUIClose(); });
  EventCenter::AddListener(TravelPassEvent::Received, WhileOpen(), [this] { RefreshRows(); });
  Timer::Every(WhileOpen(), kStepTime, [this] { RefreshTimeText(); });
  // An earlier opening may have been closed in the middle of an unlock, so the cached lock and the
  // mask are cleared.
  isGetNextLockStageInfo_ = false;
  bigLockMask_->SetActive(false);
  PlayClip(*Find("ladder_frame"), "show8");
  Init();
}

void TravelPassUI::OnActivityRefresh(ActivityData& activityData) { activityData_ = &activityData; }

void TravelPassUI::OnClose(const PanelData& data) {
  auto& saved = DTravelPass::Instance();
  // A reveal cut short counts as seen.
  if (saved.LastGetLockStageIdx() != saved.LastGetLockShowedStageIdx())
    saved.SetLastGetLockShowedStageIdx(saved.LastGetLockStageIdx());
  // The next opening jumps to its place instead of gliding.
  osaScrollInited_ = false;
  // Ends the running tweens and timers of the reveal and makes a pending glide's answer count for
  // nothing.
  sequence_.Renew();
  // The stages belong to the manager and live on after the screen closes, so their links to its
  // rows are cut.
  for (auto& stage : TravelPassManager::Instance().RewardStages()) stage->ui = nullptr;
  // A leading true, as CloseUI(true) sends, means that the caller looks after the popup queue.
  if (const auto* flags = data.If<std::vector<bool>>(); flags && !flags->empty() && flags->front()) return;
  PopOperationManager::Instance().TryShow(true);
}

void TravelPassUI::CloseUI(bool keepPopQueue) {
  UI().HidePanel(this, keepPopQueue ? PanelData(std::vector<bool>{true}) : PanelData());
}

void TravelPassUI::Init() {
  activityData_ = TravelPassManager::Instance().GetCurrentActivity();
  unlockStageSliding_ = false;
  isGetNextLockStageInfo_ = false;
  InitView();
}

void TravelPassUI::InitView() {
  PlayClockAnim();
  RefreshBuyBtn();
  RefreshTimeText();
  InitProgressView();
  head_.visualType = TravelPassStageVisualType::Head;
  std::vector<ATravelPassStage*> shown{&head_};
  for (const auto& stage : TravelPassManager::Instance().RewardStages()) shown.push_back(stage.get());
  // Idle has to be set before InitAdapter: its setup starts the reveal, which sets states of its
  // own that this would undo.
  SetState(State::Idle);
  adapter_->InitAdapter(std::move(shown), *this, [this] { OnAdapterSetupDataFinish(); });
}

void TravelPassUI::PlayClockAnim() { PlayClip(*clock_, "biao"); }

void TravelPassUI::RefreshRows() {
  // The cached lock goes first, since the rows ask for it as they are set up again. Outside Idle
  // the bar belongs to the running animation and is left alone.
  isGetNextLockStageInfo_ = false;
  adapter_->RefreshRows();
  if (state_ == State::Idle) RefreshProgressView();
}

void TravelPassUI::RefreshBuyBtn() {
  auto& pass = TravelPassManager::Instance();
  buyBtn_->SetCaption(kit::Key(pass.IsShopAndIapOk() ? "pass_button_activate" : "pass_initialize_fail"));
  buyTipText_->SetText(fmt::format("+{0}", TravelPassManager::QvScorePurchase()));
  // Button and badge exclude each other. The points tip shows until the button is first tapped in
  // a run; the reset at a run's close clears that mark.
  const bool bought = pass.IsPurchase();
  buyBtn_->SetActive(!bought);
  buyFinishBtn_->SetActive(bought);
  const auto* manager = pass.activityManager();
  buyTip_->SetActive(!bought && manager && !manager->ClickedActive());
}

void TravelPassUI::RefreshTimeText() {
  if (!activityData_ || activityData_->IsOver()) return;
  timeText_->SetText(LeftTime(activityData_));
}

void TravelPassUI::InitProgressView() { progressBar_->SetValue(0); }

void TravelPassUI::RefreshProgressView() {
  auto& pass = TravelPassManager::Instance();
  // GetProgress is not const, and the manager's fields are read after it here and in
  // PlayProgressAddAnim; keep that order.
  progressBar_->SetValue(pass.GetProgress());
  progressText_->SetText(fmt::format("{0}/{1}", pass.currStageProgress, pass.currStageTotalProgress));
  reachStageText_->SetText(std::to_string(pass.nextReachStageIdx + 1));
}

// Links state and touch: taps and the back key work in Idle only. Each step of the reveal that
// follows an animation returns to Idle before it goes on, so that an early end leaves the screen
// open to touch.
void TravelPassUI::SetState(State state) {
  TravelPassTool::Log(fmt::format("state {0}", static_cast<int>(state)));
  state_ = state;
  SetTouch(state == State::Idle);
}

void TravelPassUI::SetTouch(bool open) {
  open ? ResumeUIClick() : DisableUIClick();
  nativeBack_ = open;
}

std::pair<int, ATravelPassStage*> TravelPassUI::GetNextLockStageInfo(bool& isLast) {
  // The visible rows ask for this during a refresh, so the manager is asked once and the answer
  // kept until the flag is cleared. Code that changes the score or the purchase has to clear it
  // before refreshing rows.
  if (!isGetNextLockStageInfo_) {
    nextLockStageInfo_ = TravelPassManager::Instance().GetNextLockStageInfo(nextLockStageIsLast_);
    isGetNextLockStageInfo_ = true;
  }
  isLast = nextLockStageIsLast_;
  return nextLockStageInfo_;
}

TravelPassStageVisual* TravelPassUI::RowOfStage(int idx) const {
  return adapter_->RowOf(TravelPassManager::Instance().GetStage(idx));
}

void TravelPassUI::OnAdapterSetupDataFinish() { PlayOpenUnlockAnim(); }

void TravelPassUI::EaseBar(float to, Action onArrive) {
  // Each fill starts from empty, whatever the bar showed. The tween belongs to sequence_, so
  // renewing the sequence stops it.
  progressBar_->SetValue(0);
  Tween::Number(&sequence_, 0, to, kBarDuration, [this](float value) { progressBar_->SetValue(value); })
      .SetEase(Ease::OutCubic)
      .OnComplete(std::move(onArrive));
}

// Marks the stages below next as revealed, which IsRevealed reads, so it has to come before cells
// are refreshed. After a purchase it also drops the cached lock, once.
void TravelPassUI::RestoreStep(bool diffShown, int next) {
  if (diffShown) DTravelPass::Instance().SetLastGetLockShowedStageIdx(next);
  if (isWaitRefreshGetNextLockStageInfo_) {
    isGetNextLockStageInfo_ = false;
    isWaitRefreshGetNextLockStageInfo_ = false;
  }
}

// Starts the reveal anew and cuts off one still running. For a saved index of 2 and a current one
// of 5 that is not the last, the list goes to stage 1, the bar fills through the stages since, the
// marker leaves stage 1, the list glides on, stages 2 to 4 refresh and the marker lands on stage
// 4.
void TravelPassUI::PlayOpenUnlockAnim(Action onDone) {
  sequence_.Renew();
  auto& pass = TravelPassManager::Instance();
  auto& saved = DTravelPass::Instance();
  bool isLast = false;
  const int next = pass.GetNextLockStageInfo(isLast).first;
  const int last = saved.LastGetLockStageIdx();
  std::vector<ATravelPassStage*> diff = pass.GetDiffIntervalStages(last, next);
  // Saved before anything is shown, while the shown index follows in RestoreStep or at the
  // screen's close. Between the two, IsRevealed keeps the new rewards looking locked.
  if (!diff.empty()) saved.SetLastGetLockStageIdx(next);
  // What the steps share: the stages reached before and now, and the row that shows the next lock.
  struct Run {
    bool isLast;
    int next, last, reach;
    std::vector<ATravelPassStage*> diff;
    bool diffShown = false;
    TravelPassStageVisual* target = nullptr;
  };
  // The fourth value, reach, is the stage that wore the marker last time: the one before the saved
  // lock, or the last stage itself once its reveal has been shown. The flag is read here, before
  // the second step sets it.
  const auto run = std::make_shared<Run>(
      Run{isLast, next, last, isLast && saved.LastStageAnimShowed() ? last : last - 1, std::move(diff)});
  const auto finish = [this, onDone] {
    unlockStageSliding_ = false;
    if (onDone) onDone();
  };
  RunSteps(std::vector<AnimationStep>{
               // The list glides to the stage reached before. The head row stands before the stages, so a stage's place
               // in the list is one further on.
               [this, run](Action step) { PlaySlideAnim(run->reach + 1, osaScrollInited_ ? kSlideTime : 0s, step); },
               // The bar fills through each stage reached since.
               [this, run, finish](Action step) {
                 auto& saved = DTravelPass::Instance();
                 osaScrollInited_ = true;
                 bool needed = false;
                 // The last stage's reveal plays once in a run, even when no new stage was reached
                 // since the last look. The flag is set as it starts, so closing early does not
                 // bring it back.
                 if (run->isLast && !saved.LastStageAnimShowed()) {
                   saved.SetLastStageAnimShowed(true);
                   needed = true;
                 }
                 if (!needed && (run->last == 0 || run->diff.empty())) {
                   // Nothing to show step by step (the first look of a run shows what is reached at once).
                   RefreshProgressView();
                   RestoreStep(!run->diff.empty(), run->next);
                   SetState(State::Idle);
                   // The rows read the lock again after the shown index is saved. finish is called
                   // instead of step, so the remaining steps are skipped.
                   isGetNextLockStageInfo_ = false;
                   adapter_->RefreshRows();
                   return finish();
                 }
                 // A stage that needs 0 points has no bar to fill and would show 0/0. If no stage
                 // is left, the fill step answers at once and the shown index stays as it is.
                 std::erase_if(run->diff, [](const ATravelPassStage* stage) { return stage->needScores == 0; });
                 run->diffShown = !run->diff.empty();
                 EventCenter::Send(TravelPassEvent::ShowStageLock, run->reach);
                 // From here InitView leaves the marker to the reveal; finish gives it back.
                 unlockStageSliding_ = true;
                 SetState(State::ProgressAddAnimation);
                 PlayProgressAddFullAnim(run->diff, step);
               },
               // The stage reached before opens its lock.
               [this, run, finish](Action step) {
                 SetState(State::Idle);
                 TravelPassStageVisual* reached = RowOfStage(run->reach);
                 if (!reached) {
                   // The row is out of view: the reveal stops, but the stages it filled through
                   // still count as shown.
                   RestoreStep(run->diffShown, run->next);
                   return finish();
                 }
                 reached->SetStageLockView(true);
                 SetState(State::PlayUnlockAnim);
                 reached->PlayStageUnlockAnim(step);
               },
               // The list glides on to the next stage to reach.
               [this, run](Action step) {
                 SetState(State::Idle);
                 if (TravelPassStageVisual* row = RowOfStage(run->reach)) row->SetStageLockView(false);
                 SetState(State::PlaySlideAnim);
                 PlaySlideAnim(run->next + 1, kSlideTime, step);
               },
               // The rows between refresh, and the next stage shows its lock.
               [this, run, finish](Action step) {
                 SetState(State::Idle);
                 // The same row that InitView marks: next - 1, or next when that is the last
                 // stage.
                 run->target = RowOfStage(run->next + (run->isLast ? 1 : 0) - 1);
                 RestoreStep(run->diffShown, run->next);
                 // These rows were dressed as locked until RestoreStep moved the shown index to
                 // next, hence the order. Rows out of view are skipped; they read the new index
                 // when they are next set up.
                 for (int idx = run->last; idx < run->next; ++idx)
                   if (TravelPassStageVisual* row = RowOfStage(idx)) row->RefreshStateOnUnLockTweenEnd();
                 if (!run->target) return finish();
                 run->target->SetStageLockView(false);
                 SetState(State::PlayLockAnim);
                 run->target->PlayStageLockAnim(step);
               },
               [this, run](Action step) {
                 SetState(State::Idle);
                 if (run->target->IsActiveInHierarchy()) run->target->SetStageLockView(true);
                 step();
               },
           },
           finish);
}

void TravelPassUI::PlayProgressAddFullAnim(std::vector<ATravelPassStage*> stages, Action onDone) {
  if (stages.empty()) return onDone();
  const int lastIndex = stages.back()->idx;
  for (std::size_t k = 0; k < stages.size(); ++k) {
    ATravelPassStage* stage = stages[k];
    // Three stages start at 0, 0.45 and 0.9 s. The last, told by its idx, hands over to
    // PlayProgressAddAnim at 1.35 s, which brings the bar to the present score by 1.8 s.
    const Seconds start = kBarDuration * static_cast<float>(k);
    Timer::After(&sequence_, start, [this, stage, lastIndex, onDone] {
      progressText_->SetText(fmt::format("{0}/{1}", stage->needScores, stage->needScores));
      reachStageText_->SetText(std::to_string(stage->idx + 1));
      EaseBar(1, [this, stage, lastIndex, onDone] {
        PlayClip(*stageStone_, "show2");
        if (stage->idx == lastIndex) PlayProgressAddAnim(onDone);
      });
    });
  }
}

void TravelPassUI::PlayProgressAddAnim(Action onDone) {
  auto& pass = TravelPassManager::Instance();
  const float progress = pass.GetProgress();
  progressText_->SetText(fmt::format("{0}/{1}", pass.currStageProgress, pass.currStageTotalProgress));
  reachStageText_->SetText(std::to_string(pass.nextReachStageIdx + 1));
  EaseBar(progress, std::move(onDone));
}

void TravelPassUI::PlaySlideAnim(int toIndex, Seconds time, Action onDone) {
  // A glide cut short still answers; a sequence that has been replaced meanwhile is not taken further.
  const OwnerRef current(&sequence_);
  adapter_->ScrollToIdx(toIndex, time, [current, onDone = std::move(onDone)] {
    if (current.IsAlive() && onDone) onDone();
  });
}

void TravelPassUI::OnProductSucceed() {
  // Only the button changes now. The paid cells play their unlock after the contents' screen has
  // closed and can no longer cover it; the flag has the cached lock dropped in the reveal that
  // follows.
  isWaitRefreshGetNextLockStageInfo_ = true;
  RefreshBuyBtn();
}

void TravelPassUI::OnBuyRewardUIClose() {
  // Touches stay off until PlayBuyUnlockAnim has set the list up again and the reveal comes back
  // to Idle.
  SetState(State::BuyUnlockAnimation);
  bigLockMask_->SetActive(true).SetAlpha(0);
  Tween::Fade(*bigLockMask_, 1, kLockMaskFade).SetDelay(0.1s);
  PlayClip(*bigLockMask_->Find("lock"), "open");
  Timer::After(WhileOpen(), kBigLockCloseDelay, [this] {
    bigLockMask_->SetAlpha(1);
    bigLockMask_->SetActive(false);
    PlayBuyUnlockAnim();
  });
}

void TravelPassUI::PlayBuyUnlockAnim() {
  PlayClip(*buyFinishBtn_, "show12");
  // The paid cells in view open one after another, from the top of the list down.
  std::vector<TravelPassStageVisual*> rows;
  // Only rows in view take part, and the head is left out. The order of VisibleIndices is not
  // relied on: the sort by height puts the top first, a larger y being higher.
  for (const int index : adapter_->VisibleIndices()) {
    auto* row = dynamic_cast<TravelPassStageVisual*>(adapter_->VisibleRow(index));
    if (row && row->IsActive() && row->Data() && row->Data()->visualType == TravelPassStageVisualType::Stage)
      rows.push_back(row);
  }
  std::ranges::sort(rows, [](const Node* a, const Node* b) { return a->Position().y > b->Position().y; });
  for (std::size_t k = 0; k < rows.size(); ++k) {
    TravelPassStageVisual* row = rows[k];
    ATravelPassStage* shown = row->Data();
    Timer::After(WhileOpen(), kUnlockStartDelay + kUnlockInterval * static_cast<float>(k), [row, shown] {
      // The row may have been given to another stage in the meantime, which must not play this.
      if (row->Data() == shown) row->PlayUnlockAnim(false);
    });
  }
  // With four rows they open at 0.2, 0.32, 0.44 and 0.56 s, and the list is set up again at 0.98
  // s.
  const Seconds setup = kUnlockStartDelay + kUnlockInterval * static_cast<float>(rows.size()) + kUnlockSlideDelay;
  Timer::After(WhileOpen(), setup, [this] {
    isGetNextLockStageInfo_ = false;
    // Setting up again makes the reveal run for stages that the purchase's points have reached.
    adapter_->SetupData();
  });
}

void TravelPassUI::OnBuyBtn() {
  SoundManager::PlayButtonClick();
  // The tap hides the tip for the rest of the run, also when the pass turns out to be owned.
  buyTip_->SetActive(false);
  auto& pass = TravelPassManager::Instance();
  if (auto* manager = pass.activityManager()) manager->SetClickedActive(true);
  if (pass.IsPurchase()) return;
  LogPass("pass_buy_open", WithKeys({{"pass_source", "active"}}));
  UI().ShowPanel<TravelPassBuyUI>();
}

void TravelPassUI::OnExplainBtn() {
  SoundManager::PlayButtonClick();
  UI().ShowPanel<TravelPassExplainUI>();
}

void TravelPassUI::ShowWeakGuide(TravelPassVisual& cell) {
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  if (!guide) return;
  guide->Guide(&cell.BtnTransform(), {.owner = WhileOpen(), .clickCallBack = [this] { LogWeekGuide(); }});
  guide->SetGuideCloseWithoutTween();
  guide->TipWithArrow()
      .SetGotButtonVisibleAndCallBack(false)
      .SetTipPanelLanguageKey("pass_claim_by_order")
      .SetTipPanelPosition(0, -500)
      .SetArrowTarget(cell.BtnTransform(), GuidePanelTipWithArrow::ArrowDirection::Bot)
      .SetArrowOffset(cell.IsFree() ? -12.5f : 12.5f, 50);
}

void TravelPassUI::LogWeekGuide() { LogPass("guide_show", {{"pass_step", 2}}); }

// The buy screen

void TravelPassBuyUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("pass_buy_title"), {.width = 640, .onClose = [this] {
                                                                 SoundManager::PlayButtonClick();
                                                                 Close();
                                                               }});
  timeText_ = &kit::TimeTag(body, "time");
  kit::Paragraph(body, kit::Key("pass_buy_text"), 30);
  items_ = &kit::Row(body, 20);
  buyBtn_ = &kit::Button(body, "buy", kit::Green, "", [this] { OnBuyBtn(); });
  buyBtn_->SetSound("");
  kit::MarkPurchase(*buyBtn_);
  price_ = &buyBtn_->GetLabel();
}

void TravelPassBuyUI::OnOpen(const PanelData&) {
  // Leaves before a listener is added. InitView reads the shop item without a check and depends on
  // this one.
  if (!TravelPassManager::Instance().ShopItem()) return Close();
  EventCenter::AddListener(TravelPassEvent::ProductSucceed, WhileOpen(), [this] { BuySuccess(); });
  EventCenter::AddListener(TravelPassEvent::ActivityClose, WhileOpen(), [this] { Close(); });
  // The purchase's contents show over this screen; it makes way once they are collected.
  EventCenter::AddListener(TravelPassEvent::OnBuyRewardUIClose, WhileOpen(), [this] { Close(); });
  Timer::Every(WhileOpen(), kStepTime, [this] { RefreshTimeText(); });
  InitView();
}

void TravelPassBuyUI::InitView() {
  auto& pass = TravelPassManager::Instance();
  const MShopItem* item = pass.ShopItem();
  // Opening the screen again would otherwise add a second set of cells.
  items_->DestroyChildren();
  for (const auto& [id, num] : item->Contents()) {
    items_->Add<kit::RewardCell>("item", 100.0f).Set(ItemImage(id), kit::Times(Text::ParseInt(num).value_or(0)));
  }
  // The points come from QvScorePurchase and not from the shop item's contents, so they get a cell
  // of their own.
  auto& keys = items_->Add<kit::RewardCell>("keys", 100.0f);
  keys.Set("UIImage/dynamic/display_nopack/itm_19", kit::Times(TravelPassManager::QvScorePurchase()));
  keys.GetIcon().SetRotation(-15);
  buyBtn_->SetCaption(pass.IsShopAndIapOk() ? kit::Caption(item->LocalizedPriceString())
                                            : kit::Key("pass_initialize_fail"));
  RefreshTimeText();
}

void TravelPassBuyUI::RefreshTimeText() {
  timeText_->SetText(LeftTime(TravelPassManager::Instance().GetCurrentActivity()));
}

// Asks the store and returns; success comes back as ProductSucceed, which OnOpen listens for. With
// the store not ready or the item gone, a tap only makes its sound.
void TravelPassBuyUI::OnBuyBtn() {
  SoundManager::PlayButtonClick();
  auto& pass = TravelPassManager::Instance();
  if (!pass.IsShopAndIapOk()) return;
  const MShopItem* item = pass.ShopItem();
  if (!item) return;
  TravelPassTool::Log(fmt::format("buy {0}", item->GetConfShopItem().product_id));
  IAPManager::Instance().Purchase(item->ProductID());
}

void TravelPassBuyUI::BuySuccess() {
  // The shop has granted the purchase and shows what it put into the bag.
  TravelPassTool::Log("bought");
}

// The explain screen

void TravelPassExplainUI::Build() {
  // Holds fixed texts that do not depend on the run, so there is nothing to refresh at opening.
  auto& body = kit::Dialog(*this, kit::Key("pass_explain_title"), {.width = 620, .onClose = [this] { Close(); }});
  kit::Paragraph(body, kit::Key("pass_explain_text"), 30);
}
