/*
 * Fills, places and animates one bubble shared by the chests. ShowRewards decides whether a tap
 * opens, closes or moves it; Show then sizes the background, fills the row and lays it out before
 * the clip starts. mDetail is set in Show and cleared only once the hide clip has ended, so it
 * still names the old chest while the bubble is leaving.
 */
#include "activities/dailygoals/DailyGoalsRewardsPreView.h"

#include "activities/core/ActivityData.h"
#include "config/tables/ItemTables.h"
#include "engine/scene/Templates.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 tip{0, -2};
  Vec2 displayContainer{0, 4};
  Vec2 displayContainerBackground{0, 0};
} kPlaces;

constexpr float kBubbleHeight = 150, kBubblePadding = 72;
/// How far inside the panel's sides the bubble stays.
constexpr float kPanelMargin = 10;

}  // namespace

void DailyGoalsRewardDisplay::Build() {
  SetSize({96, 120});
  cell_ = &Add<kit::RewardCell>("reward", 70.0f);
}

void DailyGoalsRewardDisplay::SetReward(const RewardItem& reward) {
  const auto* row = DataItem::Get(reward.Id);
  cell_->Set(row ? row->image : "", fmt::format("{0}", reward.Num));
}

void DailyGoalsRewardsPreView::Build() {
  mPanel = &Add("bubble");
  mDisplayContainerBg = &kit::Plate(*mPanel, "bg", kit::Paper(28), {200, kBubbleHeight});
  kit::Plate(*mDisplayContainerBg, "tip", kit::Paper(4), {30, 30})
      .SetAnchor(Align::Bottom)
      .SetPosition(kPlaces.tip)
      .SetRotation(45)
      .SetSiblingIndex(0);
  mDisplayContainer = &kit::Row(*mDisplayContainerBg, mSpacing).SetName("rewards");
  mDisplayContainer->SetPosition(kPlaces.displayContainer);
  AddClip(*mPanel, "show_rewards", [this](Tween clip) { clip.Append(kit::PopIn(*mPanel)); });
  AddClip(*mPanel, "hide_rewards", [this](Tween clip) { clip.Append(kit::PopOut(*mPanel)); });
  SetActive(false);
}

void DailyGoalsRewardsPreView::ShowRewards(ActivityDetail& detail, Node& target) {
  // Clips under way are brought to their end first, since a hide still running would leave the old
  // chest in mDetail for the tests below.
  for (const char* clip : {"show_rewards", "hide_rewards"})
    if (Tween playing = mPanel->GetOrAdd<Animator>().Current(clip); playing.IsPlaying()) playing.Complete();
  if (!mDetail) return Show(detail, target);
  if (mDetail == &detail) return HideRewards();
  // Both detail and target are held by reference until the hide clip ends, so they must outlive
  // it.
  HideRewards([this, &detail, &target] { Show(detail, target); });
}

void DailyGoalsRewardsPreView::Show(ActivityDetail& detail, Node& target) {
  mDetail = &detail;
  SetActive(true);
  const auto rewards = detail.GetRewardInfo().Rewards();
  const auto count = static_cast<float>(rewards.size());
  // Three rewards give 96 * 3 + 30 * 2 + 72 = 420. With none, the max keeps the gaps at 0 instead
  // of -30.
  mDisplayTotalWidth = mDisplayWidth * count + mSpacing * std::max(count - 1, 0.0f) + kBubblePadding;
  mDisplayContainerBg->Sized(mDisplayTotalWidth, kBubbleHeight);
  LoadRewards(rewards);
  AutoLayout(target);
  PlayClip(*mPanel, "show_rewards");
}

void DailyGoalsRewardsPreView::LoadRewards(const std::vector<RewardItem>& rewards) {
  // Displays are reused and never removed: after four rewards, a chest with two leaves the last
  // two hidden.
  while (mDisplayList.size() < rewards.size())
    mDisplayList.push_back(&mDisplayContainer->Add<DailyGoalsRewardDisplay>("display"));
  for (std::size_t i = 0; i < mDisplayList.size(); ++i) {
    mDisplayList[i]->SetActive(i < rewards.size());
    if (i < rewards.size()) mDisplayList[i]->SetReward(rewards[i]);
  }
}

void DailyGoalsRewardsPreView::AutoLayout(Node& target) {
  mPanel->SetWorldPosition(target.WorldPosition() + Vec2{0, kBubbleHeight / 2});
  // Drops the shift from the last showing, or x below would include it.
  mDisplayContainerBg->SetPosition(kPlaces.displayContainerBackground);
  // Within the panel, which is this node's parent, less the margin.
  const Rect panel = Parent()->WorldRect();
  const float half = mDisplayTotalWidth / 2 * mPanel->WorldScale().x;
  const float x = mDisplayContainerBg->WorldPosition().x;
  const float left = panel.min.x + kPanelMargin + half, right = panel.max.x - kPanelMargin - half;
  // Turns world distances into the bubble's own units; the floor keeps the divisions below from
  // dividing by zero.
  const float scale = std::max(mPanel->WorldScale().x, 0.01f);
  // With the panel from -300 to 300, a scale of 1 and a width of 420, left is -300 + 10 + 210 =
  // -80. A chest at -220 then pushes the background right by 140, and the tip moves back by as
  // much.
  if (left - x > 0) {
    mDisplayContainerBg->At((left - x) / scale, 0);
  } else if (x - right > 0) {
    mDisplayContainerBg->At(-(x - right) / scale, 0);
  }
  // The tip stays over the chest.
  mDisplayContainerBg->Find("tip")->At(Align::Bottom, -mDisplayContainerBg->Position().x, -2);
}

void DailyGoalsRewardsPreView::HideRewards(Action callback) {
  if (!mDetail) {
    if (callback) callback();
    return;
  }
  PlayClip(*mPanel, "hide_rewards", [this, callback = std::move(callback)] {
    // Cleared and hidden before the callback, which may call Show: in the other order the new
    // chest would be wiped at once.
    mDetail = nullptr;
    SetActive(false);
    if (callback) callback();
  });
}
