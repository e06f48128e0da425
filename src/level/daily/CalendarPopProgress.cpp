/*
 * Shows how many suns a month has collected as a bar with gift boxes along it, and lets the player
 * open the boxes that the bar has reached. ShowDetails places the boxes and marks each as taken or
 * locked. The bar then makes locked ones claimable as its drawn value passes them, so
 * RefreshProgressValue or TrySetAndShowItemSpine has to follow ShowDetails. A tap on a claimable
 * box opens a pop-up, whose rewards come back to OnRewarded to be recorded and put in the bag.
 */
#include "level/daily/CalendarPopProgress.h"

#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/RewardUtil.h"
#include "economy/rewards/BoxFlyPop.h"
#include "economy/rewards/GiftBox.h"
#include "engine/anim/Animator.h"
#include "level/daily/DailyCalendarPanel.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/panel/UIManager.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 sun{32, 10};
  Vec2 progressText{32, -36};
} kPlaces;

/// Where the boxes stand along the bar, as shares of its length; the last one ends it.
constexpr float kRewardsPosition[] = {0.2f, 0.45f, 0.72f, 1.0f};
constexpr const char* kBoxLooks[] = {"Kit/gift_green", "Kit/gift_blue", "Kit/gift_purple", "Kit/gift_gold"};
constexpr float kBoxSize = 76, kBarHeight = 34;
constexpr Seconds kFillTime = 1.2s;

DailyPuzzleManager& Manager() { return DailyPuzzleManager::Instance(); }

// The first four boxes take their places from the table. Any later one gets an even share, so the
// fifth of five stands at 5 / 5 = 1.
float BoxPosition(size_t index, size_t count) {
  return index < std::size(kRewardsPosition)
             ? kRewardsPosition[index]
             : static_cast<float>(index + 1) / static_cast<float>(std::max<size_t>(count, 1));
}

}  // namespace

// ---- A box

void CalendarProgressItem::Build() {
  Sized(kBoxSize, kBoxSize + 30);
  mClaimLook = &kit::Icon(*this, "glow", "Kit/glow", 1.7f * kBoxSize);
  mClaimLook->SetActive(false);
  mBoxBtn = &Add<kit::Tappable>("box", Vec2{kBoxSize, kBoxSize}, [this] { TryGetReward(); });
  mBox = &mBoxBtn->Face().Add<GiftBox>("gift", kBoxSize, kBoxLooks[0]);
  mCompleted = &kit::Icon(*this, "taken", "Kit/check", 0.6f * kBoxSize);
  mCompleted->SetColor(kit::Green.bottom).SetActive(false);
  mValueLab = &kit::Text(*this, "threshold", "", kit::Ink(24));
  mValueLab->At(0, -kBoxSize / 2 - 12);
  // The clip loops without end, so whatever takes a box out of the claimable look has to stop it
  // and set the rotation back to 0, as it may stop in mid-swing.
  AddClip(*mBoxBtn, "kelingqu3", [this](Tween clip) {
    clip.Append(Tween::Rotate(*mBoxBtn, 8, 0.15s))
        .Append(Tween::Rotate(*mBoxBtn, -8, 0.3s))
        .Append(Tween::Rotate(*mBoxBtn, 0, 0.15s))
        .AppendInterval(0.6s)
        .SetLoops(-1);
  });
}

void CalendarProgressItem::SetDetail(int index, int threshold, int rewardId, RewardStatus state, DateTime month) {
  // The look depends on the index, so a new index needs a new GiftBox. The same index keeps the
  // old one unless it is gone.
  if (boxIndex_ != index || !mBox) {
    if (mBox) mBox->Destroy();
    // Boxes past the fourth share the last look.
    mBox = &mBoxBtn->Face().Add<GiftBox>("gift", kBoxSize, kBoxLooks[std::min<size_t>(index, 3)]);
  }
  boxIndex_ = index;
  mValueLab->SetText(std::to_string(threshold));
  curRewardId_ = rewardId;
  mState = state;
  curDateTime_ = month;
  SetName(fmt::format("box_{}", index + 1));
  UpdateStatus();
}

// Brings the look in line with mState. It stops the wobble but doesn't start it;
// TrySetAndShowClaimSpine does that.
void CalendarProgressItem::UpdateStatus() {
  const bool rewarded = mState == RewardStatus::Rewarded, claim = mState == RewardStatus::Claim;
  mBoxBtn->SetActive(!rewarded);
  mCompleted->SetActive(rewarded);
  mClaimLook->SetActive(claim);
  if (!claim) {
    mBoxBtn->GetOrAdd<Animator>().StopAll();
    mBoxBtn->SetRotation(0);
  }
}

void CalendarProgressItem::TrySetAndShowClaimSpine() {
  if (mState == RewardStatus::Rewarded) return;
  // UpdateBar calls this again on each step of the fill once the bar has passed the box. The old
  // state, taken in the exchange, makes the wobble start on the first of these calls and not
  // restart on the rest.
  const bool wasClaim = std::exchange(mState, RewardStatus::Claim) == RewardStatus::Claim;
  UpdateStatus();
  if (!wasClaim) PlayClip(*mBoxBtn, "kelingqu3");
}

// Ends the glow and the wobble but leaves mState at Claim, so the box can still be opened. The
// wobble starts anew only after SetDetail has put the state back to Lock.
void CalendarProgressItem::CloseSpine() {
  if (mState != RewardStatus::Claim) return;
  mClaimLook->SetActive(false);
  mBoxBtn->GetOrAdd<Animator>().StopAll();
  mBoxBtn->SetRotation(0);
}

void CalendarProgressItem::SetAlpha(float alpha) {
  // A claimable box stays opaque while the bar fades; only its glow follows the alpha.
  Node::SetAlpha(IsClaim() ? 1 : alpha);
  if (IsClaim()) mClaimLook->SetAlpha(alpha);
}

void CalendarProgressItem::TryGetReward() {
  // mOpening keeps further taps from loading the box again while its pop-up is up. The timer below
  // clears it once the pop-up is no longer shown.
  if (mState != RewardStatus::Claim || mOpening) return;
  const DataItem* item = DataItem::Get(curRewardId_);
  if (!item) {
    Logging::Error("The daily box {} names the item {}, which the table lacks", boxIndex_ + 1, curRewardId_);
    return;
  }
  auto* pop = UI().ShowPanel<DailyBoxFlyPop>();
  if (!pop) return;
  mOpening = true;
  pop->LoadBox(this, mBox, item->gift_id, [this](const std::vector<Hint>& rewards) { OnRewarded(rewards); });
  // Closing the pop-up before the tap leaves the box as it was.
  Timer::When(
      this, [] { return !UI().IsPanelShow<DailyBoxFlyPop>(); }, [this] { mOpening = false; });
}

void CalendarProgressItem::OnRewarded(const std::vector<Hint>& rewards) {
  // Stored first: the box is taken once however the rest of the opening goes.
  if (Manager().GetDailyRewardState(curDateTime_.Year(), curDateTime_.Month(), boxIndex_) != 0) return;
  // The flag is kept by year, month and box index, and ShowDetails reads it to show the box as
  // taken on the next visit.
  Manager().SetDailyRewardState(curDateTime_.Year(), curDateTime_.Month(), boxIndex_, 1);
  Analysis::Logger::Log("daily_puzzle_pro_reward_click",
                        {{"num", boxIndex_ + 1}, {"d_month", std::to_string(curDateTime_.Month())}}, false, false,
                        true);
  RewardUtil::AddRewardsToBag(rewards, true, 0, "daily_puzzle");
  mState = RewardStatus::Rewarded;
  UpdateStatus();
}

// ---- The bar

void CalendarPopProgress::Build() {
  Sized(kLength + 110, kBoxSize + 40);
  sun_ = &kit::Icon(*this, "sun", "UIImage/dailypuzzle/sun", 64);
  sun_->SetAnchor(Align::Left).SetPosition(kPlaces.sun);
  progressValueText_ = &kit::Text(*this, "count", "0", kit::Ink(26), 80);
  progressValueText_->SetAnchor(Align::Left).SetPosition(kPlaces.progressText);
  progress_ = &Add<kit::Bar>("bar", Vec2{kLength, kBarHeight}, kit::Gold);
  progress_->At(Align::Left, 80 + kLength / 2, 0);
  progress_->GetLabel().SetActive(false);
  // Same length and centre as the bar, so a share of kLength marks the same point on both.
  mRewardsCon = &Add("boxes").Sized(kLength, kBoxSize).At(Align::Left, 80 + kLength / 2, 8);
}

void CalendarPopProgress::SetScreenFitRatio(float ratio) { SetScale(ratio); }

// Turns a count of suns into a share of the bar, evenly between neighbouring boxes though their
// thresholds are not evenly spaced. With thresholds 5, 10, 20 and 28, a count of 8 lies 3/5 of the
// way from 0.2 to 0.45, which gives 0.35. A count equal to a threshold gives the place of its box,
// and 28 or more fills the bar.
float CalendarPopProgress::GetOptimizeTargetProgressValue(int count, const std::vector<int>& thresholds) {
  if (thresholds.empty() || count <= 0) return 0;
  if (count >= thresholds.back()) return 1;
  float lastPosition = 0;
  int lastValue = 0;
  for (size_t i = 0; i < thresholds.size(); ++i) {
    const float pos = BoxPosition(i, thresholds.size());
    if (count < thresholds[i]) {
      const int span = std::max(1, thresholds[i] - lastValue);
      return lastPosition + (pos - lastPosition) * static_cast<float>(count - lastValue) / static_cast<float>(span);
    }
    lastPosition = pos;
    lastValue = thresholds[i];
  }
  return 1;
}

void CalendarPopProgress::ShowDetails(DateTime month, DailyCalendarPanel&) {
  curDateTime_ = month;
  const std::vector<int> thresholds = Manager().DailyPuzzleV2ItemCollectProgress();
  const std::vector<int> rewards = QvConfigManager::Instance().DailyRewardList();
  for (size_t i = 0; i < thresholds.size() && i < DailyPuzzleManager::RewardBoxCount; ++i) {
    if (i >= rewards.size()) {
      Logging::Error("The daily box {} has a threshold but no reward, and is left out", i + 1);
      continue;
    }
    // The fill at which the bar reaches this box, from the same function that sets the bar's
    // target, so the two can be compared. For the thresholds 5, 10, 20 and 28 the keys are 0.2,
    // 0.45, 0.72 and 1 in each month, which is how the boxes get reused.
    const float key = GetOptimizeTargetProgressValue(thresholds[i], thresholds);
    const int index = static_cast<int>(i);
    // Only the taken state is stored. A box that is already earned starts as Lock too, until the
    // bar's value is compared with its key.
    const RewardStatus state = Manager().GetDailyRewardState(month.Year(), month.Month(), index) != 0
                                   ? RewardStatus::Rewarded
                                   : RewardStatus::Lock;
    CalendarProgressItem*& item = items_[key];
    if (!item) {
      item = &mRewardsCon->Add<CalendarProgressItem>(fmt::format("box_{}", index + 1));
      item->At(Align::Left, BoxPosition(i, thresholds.size()) * kLength, 0);
    }
    item->SetDetail(index, thresholds[i], rewards[i], state, month);
  }
}

void CalendarPopProgress::RefreshProgressValue(bool isShowTween, int count, bool showSpine) {
  count = std::max(count, 0);
  curMonthCollectValue_ = count;
  canShowSpine_ = showSpine;
  realValue_ = GetOptimizeTargetProgressValue(count, Manager().DailyPuzzleV2ItemCollectProgress());
  RefreshProgressValueText(count);
  // An older fill left running would go on overwriting showValue_.
  timer_.Cancel();
  if (!isShowTween) {
    showValue_ = realValue_;
    return UpdateBar();
  }
  // Starting from the drawn value lets a refresh during a fill carry on from where the bar stands.
  // From 0.2 to 0.45, half of the fill time gives 0.325.
  const float start = showValue_;
  timer_ = Timer::Register(this, kFillTime,
                           {.onComplete =
                                [this] {
                                  showValue_ = realValue_;
                                  UpdateBar();
                                },
                            .onUpdate =
                                [this, start](float elapsed) {
                                  showValue_ = start + elapsed / Seconds(kFillTime).count() * (realValue_ - start);
                                  UpdateBar();
                                }});
}

void CalendarPopProgress::RefreshProgressValueText(int count) { progressValueText_->SetText(std::to_string(count)); }

// Moves the number on by one and leaves the bar alone. The next RefreshProgressValue replaces the
// count with the one it is given.
void CalendarPopProgress::AddSingleSunProgressValue() { RefreshProgressValueText(++curMonthCollectValue_); }

void CalendarPopProgress::UpdateBar() {
  // The values are kept up to date while the node is inactive, but nothing is drawn and no box
  // becomes claimable.
  if (!IsActive()) return;
  progress_->SetValue(showValue_);
  progressValueText_->SetText(std::to_string(curMonthCollectValue_));
  if (!canShowSpine_) return;
  for (auto& [key, item] : items_) {
    // The small margin keeps a rounding error in the fill from leaving a box locked that the bar
    // has just reached.
    if (key <= showValue_ + 1e-4f) item->TrySetAndShowClaimSpine();
  }
}

// Does the box step of UpdateBar whatever canShowSpine_ says, for a refresh that held it back. It
// goes by the drawn value, so during a fill it reaches only the boxes passed so far.
void CalendarPopProgress::TrySetAndShowItemSpine() {
  for (auto& [key, item] : items_) {
    if (key <= showValue_ + 1e-4f) item->TrySetAndShowClaimSpine();
  }
}

// The sun icon and the count keep their own alpha.
void CalendarPopProgress::SetAlpha(float alpha) {
  progress_->SetAlpha(alpha);
  for (auto& [key, item] : items_) item->SetAlpha(alpha);
}

void CalendarPopProgress::CloseSpine() {
  for (auto& [key, item] : items_) item->CloseSpine();
}
