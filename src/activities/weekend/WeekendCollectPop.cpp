/*
 * Shows the weekend collection as reward boxes along a progress bar, with one of three buttons
 * below for claiming, playing on or closing. OnActivityRefresh supplies the activity; the bar then
 * places one box per frame and sets its fill when the last is in place. A tap on a box and the
 * claim button meet in TryGetReward, which opens the box pop-up, and the manager is told when the
 * box is opened. The activity's steps are held as plain pointers that the panel does not own, so
 * pending loading must be stopped when the panel closes.
 */
#include "activities/weekend/WeekendCollectPop.h"

#include <algorithm>

#include "activities/core/ActivityData.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectViews.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "economy/rewards/BoxFlyPop.h"
#include "economy/rewards/GiftBox.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Templates.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/notice/NoticeManager.h"
#include "ui/panel/HomeRoute.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/widgets/Progress.h"

REGISTER_PANEL(WeekendCollectPop, PanelLayer::PopFunc, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 topViewNode{0, 24};
  Vec2 boxBtn{0, 24};
  Vec2 completed{0, 24};
  Vec2 value{0, 18};
  Vec2 track{50, 10};
  Vec2 rewardsContainer{50, 10};
  Vec2 scene{0, 0};
} kPlaces;

// The template is registered under this path, and the bar creates its boxes from the path the view
// manager names.
constexpr std::string_view kBoxTemplate = "UIPrefab/Elements/WeekendCollection/WeekendBox";
constexpr float kBoxSize = 96, kBarHeight = 30;
constexpr Seconds kEnterDelay = 1s;
/// The boxes' wrappings, from the first to the last.
constexpr std::string_view kBoxLooks[] = {"Kit/gift_green", "Kit/gift_blue", "Kit/gift_purple", "Kit/gift_gold"};

WeekendCollectionManager* Weekend() {
  return NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
}

// Used for analytics here; -1 stands for no manager.
int PhaseTime() {
  const WeekendCollectionManager* weekend = Weekend();
  return weekend ? weekend->CurOpenIndex() : -1;
}

// A step without an item condition counts as target 0.
int TargetOf(const ActivityDetail& detail) {
  const auto* condition = detail.GetCondition<ItemCondition>();
  return condition ? condition->Target() : 0;
}

}  // namespace

REGISTER_TEMPLATE(WeekendCollectProgressItem, std::string(kBoxTemplate));

// One box

void WeekendCollectProgressItem::Build() {
  Sized(kBoxSize, kBoxSize + 60);
  mTopViewNode = &Add("top");
  mTopViewNode->SetPosition(kPlaces.topViewNode);
  mBoxBtn = &Add<kit::Tappable>("box", Vec2{kBoxSize, kBoxSize}, [this] { OnBoxClicked(); });
  mBoxBtn->SetPosition(kPlaces.boxBtn);
  mBoxBtn->SetSound("");
  // Every look is built once and hidden. SetDetail then turns on a single one, so a box can change
  // its look without being rebuilt.
  for (std::size_t i = 0; i < std::size(kBoxLooks); ++i) {
    Node& look = mBoxBtn->Face().Add(fmt::format("look_{0}", i));
    // The glow must stay the first child of the look: CheckStatus reaches it as Child(0).
    kit::Icon(look, "glow", "Kit/glow", kBoxSize * 1.6f).SetColor(kit::Gold.top.WithAlpha(0.8f));
    look.Add<GiftBox>("gift", kBoxSize * 0.8f, std::string(kBoxLooks[i]));
    look.SetActive(false);
    boxList.push_back(&look);
  }
  mCompleted = &kit::Icon(*this, "opened", "Kit/check", 56);
  mCompleted->SetColor(kit::Green.bottom).SetPosition(kPlaces.completed);
  Node& value = kit::Plate(*this, "value", kit::Flat(kit::kInk, ShapeStyle::kRound), {72, 36});
  value.SetAnchor(Align::Bottom).SetPosition(kPlaces.value);
  mValueLab = &kit::Text(value, "target", "", kit::Light(24), 64);
}

// Can be called again on the same box with another step. It switches off the earlier look, takes
// the new one, then draws the status and renews the listeners.
void WeekendCollectProgressItem::SetDetail(ActivityDetail& detail, int index) {
  mValueLab->SetText(fmt::format("{0}", TargetOf(detail)));
  if (goBox) goBox->SetActive(false);
  // More boxes than designed looks: the later ones look like the last.
  goBox = boxList[std::min<std::size_t>(index, boxList.size() - 1)];
  // Keeps the real index, not the one limited to the looks. With four looks, index 5 wears the
  // last one but is still logged as number 6.
  boxIndex = index;
  mShowBox = goBox->Find<GiftBox>("gift");
  goBox->SetActive(true);
  mDetail = &detail;
  CheckStatus();
  // Comes after mDetail is set, because the notice key is built from it.
  BindNotice(true);
}

// Takes the refreshed step without binding again, so it suits the same step and not a different
// one, whose notice key would differ.
void WeekendCollectProgressItem::OnDetailRefresh(ActivityDetail& detail) {
  mDetail = &detail;
  CheckStatus();
}

// Draws the three states: a rewarded step swaps its box for the check mark, a claimable one glows
// and plays the ready animation, and others stand still. Hiding the button also ends the tapping
// of a rewarded box.
void WeekendCollectProgressItem::CheckStatus() {
  if (!mDetail || !goBox) return;
  const RewardStatus status = mDetail->Status;
  mCompleted->SetActive(status == RewardStatus::Rewarded);
  mBoxBtn->SetActive(status != RewardStatus::Rewarded);
  goBox->Child(0).SetActive(status == RewardStatus::Claim);
  if (mShowBox) mShowBox->Play(status == RewardStatus::Claim ? GiftBox::kReady : GiftBox::kStill);
}

// Builds a dotted key from the root, activity type, activity id and step id. It is empty without a
// step.
std::string WeekendCollectProgressItem::GetStepNotice() const {
  if (!mDetail) return {};
  const ActivityData& activity = mDetail->GetActivityData();
  return fmt::format("{0}.{1}.{2}.{3}", kActivityNoticeRoot, activity.ActivityType, activity.ActivityId,
                     mDetail->DetailId);
}

void WeekendCollectProgressItem::BindNotice(bool bind) {
  // Drops the earlier bindings first; otherwise a box set twice would answer to its old step as
  // well.
  mNotice.Renew();
  if (!bind || !mDetail) return;
  NoticeManager::Instance().BindCallBack(
      GetStepNotice(), &mNotice, [this] { CheckStatus(); }, true);
  // A step's status also changes without its dot, when it is claimed.
  const auto refresh = [this](const EventObj& event) {
    // These events are raised for steps in general, so the pointer is compared and the others are
    // ignored. The type is tested before the value is read.
    if (event.Param1.If<ActivityDetail*>() && event.Param1.As<ActivityDetail*>() == mDetail) CheckStatus();
  };
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, &mNotice, refresh);
  EventCenter::AddListener(EventKeys::EventOnActivityDetailConditionChange, &mNotice, refresh);
}

// Taps on a locked step do nothing and are not logged.
void WeekendCollectProgressItem::OnBoxClicked() {
  if (!mDetail || mDetail->Status != RewardStatus::Claim) return;
  TryGetReward();
  Analysis::Logger::Log("las_vegas_reward_click", {{"num", boxIndex + 1}, {"phasetime", PhaseTime()}});
}

// Checks the status again because the panel's claim button comes here without passing
// OnBoxClicked.
void WeekendCollectProgressItem::TryGetReward() {
  if (mDetail && mDetail->Status == RewardStatus::Claim) OpenBoxPop();
}

void WeekendCollectProgressItem::OpenBoxPop() {
  auto* pop = UI().ShowPanel<BoxFlyPop>();
  WeekendCollectionManager* weekend = Weekend();
  if (!pop || !weekend) return;
  // The bar may be gone by the time the box is opened; the step is found again then.
  const int detailId = mDetail->DetailId;
  // The pop-up gets two callbacks: one for the opened box, which passes the rewards on with the
  // step, and one that tells the manager whether the rewards were shown on this screen. Both
  // capture the manager and not this item, which may be destroyed first.
  pop->LoadBox(
      weekend, mShowBox, WeekendCollectionManager::LoadGiftId(mDetail),
      [weekend, detailId](const std::vector<Hint>& rewards) {
        if (ActivityDetail* detail = weekend->GetActivityDetail(detailId)) weekend->OnGiftOpen(rewards, *detail);
      },
      [weekend](bool shown) {
        if (shown)
          weekend->OwnScreenShown();
        else
          weekend->OwnScreenMissed();
      });
}

// The bar

void WeekendCollectProgress::Build() {
  SetSize({kWidth, kBoxSize + 110});
  // The fill runs along the same length as the boxes stand on, so that it reaches each box at its count.
  constexpr float kLength = kWidth - 120;
  // The bar stands at x = 50 from the middle, so its left end is at 50 - kLength / 2, where the
  // counter is placed. Changing kPlaces.track means changing the counter too.
  Node& track =
      kit::Plate(*this, "track", kit::Flat(kit::kNight.WithAlpha(0.35f), ShapeStyle::kRound), {kLength, kBarHeight});
  track.SetPosition(kPlaces.track);
  mProgress = &track.Add<FillMaskProgress>("fill");
  mProgress->Sized(kLength, kBarHeight);
  mProgress->AddFill(
      kit::Plate(*mProgress, "gold", kit::Raised(kit::Gold, ShapeStyle::kRound, 3), {kLength, kBarHeight}));
  Node& counter = kit::Plate(*this, "counter", kit::Raised(kit::Gold, ShapeStyle::kRound, 5), {84, 84});
  // At the start of the fill.
  counter.At(50 - kLength / 2, 10);
  mCountLab = &kit::Text(counter, "count", "0", kit::Headline(36), 72);
  mRewardsCon = &Add("rewards").Sized(kWidth - 120, 0);
  mRewardsCon->SetPosition(kPlaces.rewardsContainer);
  mRewardsPosArr = {120, 230, 340, 450};
  // The boxes' container was added after the counter and would otherwise be drawn over it.
  counter.BringToFront();
}

void WeekendCollectProgress::ShowDetails(const std::vector<std::unique_ptr<ActivityDetail>>& details) {
  const WeekendCollectionManager* weekend = Weekend();
  // An empty list leaves the present display untouched, and the calls to front and back below
  // depend on this check.
  if (!weekend || details.empty()) return;
  const int count = weekend->GetCurCollectItemCount();
  mCountLab->SetText(fmt::format("{0}", count));
  // Sized for the new list with zeros; LoadDetails fills in one target per frame.
  mProgressArr.assign(details.size(), 0);
  IActivityViewManager* views = weekend->ViewManager();
  // The path found for the first step is used for every box of the bar.
  goPrefab = views ? views->GetDetailUrlByDetailId(details.front()->DetailId) : "";
  // Taken from the last step without a search, so the steps are expected in order of rising
  // target.
  mMaxCondition = TargetOf(*details.back());
  std::vector<ActivityDetail*> steps;
  for (const auto& detail : details) steps.push_back(detail.get());
  // A new showing replaces one still under way.
  loading_.Renew();
  Timer::NextFrame(&loading_, [this, steps = std::move(steps), count] { LoadDetails(steps, 0, count); });
}

// Places one step per call and schedules the next for the following frame, which spreads the cost
// of creating the boxes. With four steps the fill is set on the fifth call, when their targets are
// all in mProgressArr.
void WeekendCollectProgress::LoadDetails(std::vector<ActivityDetail*> details, std::size_t next, int count) {
  if (next >= details.size()) {
    mProgress->SetPercent(std::clamp(GetOptimizeTargetProgressValue(count), 0.0f, 1.0f));
    return;
  }
  mProgressArr[next] = TargetOf(*details[next]);
  LoadDetail(*details[next], static_cast<int>(next), static_cast<int>(details.size()));
  // The list is moved into the closure, so nothing after this line may read it; the step was
  // loaded above for that reason.
  Timer::NextFrame(&loading_,
                   [this, details = std::move(details), next, count] { LoadDetails(details, next + 1, count); });
}

void WeekendCollectProgress::LoadDetail(ActivityDetail& detail, int index, int count) {
  if (goPrefab.empty()) return;
  // A box already made for this step is reused and keeps its position; only its step, look and
  // status are renewed.
  if (const auto found = mItems.find(detail.DetailId); found != mItems.end()) {
    found->second->SetDetail(detail, index);
    return;
  }
  auto* item = WzResTool::InstantiateSync<WeekendCollectProgressItem>(goPrefab, *mRewardsCon);
  if (!item) return;
  item->At(Align::Left, MarkerPosition(index, count), 30);
  item->SetDetail(detail, index);
  mItems[detail.DetailId] = item;
}

WeekendCollectProgressItem* WeekendCollectProgress::GetDailyGoalsItem(int detailId) const {
  const auto found = mItems.find(detailId);
  return found == mItems.end() ? nullptr : found->second;
}

void WeekendCollectProgress::Release() {
  // Stops loading first. A pending frame would otherwise create boxes again after the map has been
  // emptied.
  loading_.Renew();
  // The map does not own the boxes: they are destroyed here, and the pointers are cleared right
  // after.
  for (const auto& [id, item] : mItems) WzResTool::Destroy(item);
  mItems.clear();
}

// The panel

void WeekendCollectPop::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 690, .tone = kit::Purple, .onClose = [this] { OnClosed(); }});
  title_ = Find<Label>("title");
  mCloseBtn = Find("close");
  spineParent = &body.Add("spine").Sized(600, 250);
  auto& about = kit::Row(body, 16);
  about.SetName("about");
  icon = &kit::Icon(about, "icon", GameDynamicRes::WeekendCollectProgressPath_1, 72);
  TextStyle description = kit::Ink(28);
  description.wrap = true;  // the longer languages take two lines rather than a tiny one
  mDesLab = &kit::Text(about, "description", "", description, 480);
  mRewardsProgress = &body.Add<WeekendCollectProgress>("progress");
  // The three buttons share one slot, and RefreshBtnState shows one of them at a time.
  Node& buttons = body.Add("buttons").Sized(kit::kButtonSize.x, kit::kButtonSize.y);
  mClaimBtn = &kit::Button(buttons, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnClaim(); });
  mClaimBtn->SetSound("");
  mContinueBtn =
      &kit::Button(buttons, "continue", kit::Green, kit::Key("weekend_collect_play"), [this] { OnContinue(); });
  mContinueBtn->SetSound("");
  mCloseBtn1 = &kit::Button(buttons, "ok", kit::Blue, kit::Key("weekend_collect_ok"), [this] { OnClosed(); });
  mCloseBtn1->SetSound("");
}

void WeekendCollectPop::OnOpen(const PanelData&) {
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, WhileOpen(), [this](const EventObj& event) {
    const auto* detail = event.Param1.If<ActivityDetail*>();
    // The event also comes for other activities, whose rewards must neither refresh this panel nor
    // play its sound.
    if (!detail || !*detail || (*detail)->GetActivityData().ActivityType != NewActivityType::TYPE_WEEK_COLLECT) return;
    RefreshBtnState(true);
    SoundManager::PlaySound("ind_check_01");
  });
  // Newly collected items change the count, the distance to the next box and perhaps a step's
  // status, so both the buttons and the bar are redrawn.
  EventCenter::AddListener(WeekendCollectEvent::WeekendCollectItem, WhileOpen(), [this] {
    RefreshBtnState();
    if (mActivityData) mRewardsProgress->ShowDetails(mActivityData->Details);
  });
  Analysis::Logger::Log("las_vegas_activity_show", {{"phasetime", PhaseTime()}});
  WeekendCollectionManager* weekend = Weekend();
  mActivityData = weekend ? weekend->GetNearlyActivity() : nullptr;
  // Without an activity the panel opens with neither icon nor theme.
  if (!mActivityData) return;
  icon->SetPicture(WeekendAcViewManager::WeekendCollectProgressIcon(mActivityData->ActivityId));
  InitSpine(*mActivityData);
}

void WeekendCollectPop::OnClose(const PanelData&) {
  TimerManager::Instance().RemoveCountDownListener(std::string(WeekendPopCountTime));
  mRewardsProgress->Release();
  spineParent->DestroyChildren();
  // The panel only borrows the activity; clearing the pointer keeps later calls from using one
  // that may no longer exist.
  mActivityData = nullptr;
}

void WeekendCollectPop::InitSpine(const ActivityData& data) {
  spineParent->DestroyChildren();
  const WeekendCollectionManager* weekend = Weekend();
  IActivityViewManager* views = weekend ? weekend->ViewManager() : nullptr;
  const std::string path = views ? views->GetInnerPanelUrlByActivityId(data.ActivityId) : "";
  if (path.empty()) return;
  // Read now and captured by value, since the scene arrives later and the reference to the
  // activity should not be kept until then.
  const int64_t closeTime = data.DurCloseTime();
  WzResTool::InstantiateAsync(WhileOpen(), path, *spineParent, [this, closeTime, path](Node* scene) {
    if (!scene) return;
    scene->SetPosition(kPlaces.scene).SetScale(1).SetRotation(0);
    auto* time = scene->Find<LeftTimeShow>("left_time_show");
    if (!time) return Logging::Error("The weekend panel's theme {0} has no LeftTimeShow", path);
    // Hidden until the first countdown text arrives, so the theme's placeholder is not seen.
    time->SetActive(false);
    TimerManager::Instance().AddCoundDownListener(WhileOpen(), std::string(WeekendPopCountTime), closeTime,
                                                  [time = Weak<LeftTimeShow>(time)](const std::string& left) {
                                                    if (!time) return;
                                                    time->CountDownText().SetText(left);
                                                    time->SetActive(true);
                                                  });
  });
}

void WeekendCollectPop::OnActivityRefresh(ActivityData& data) {
  // Set before RefreshBtnState, which reads it. The buttons change at once, while the bar fills
  // over the next frames.
  mActivityData = &data;
  kit::SetCaption(*title_, kit::Key(data.ActivityName));
  mRewardsProgress->ShowDetails(data.Details);
  RefreshBtnState();
}

// No activity counts as all rewarded, so the panel then offers the plain closing button.
bool WeekendCollectPop::IsAllRewarded() const { return !mActivityData || mActivityData->IsAllRewarded(); }

ActivityDetail* WeekendCollectPop::GetFirstRewardDetail() const {
  if (!mActivityData) return nullptr;
  for (const auto& detail : mActivityData->Details)
    if (detail->Status == RewardStatus::Claim) return detail.get();
  return nullptr;
}

// Counts the items still needed for the first locked step: target 30 with 18 collected gives 12.
// Rewarded steps are passed over, and a claimable step met first gives 0.
int WeekendCollectPop::GetDiff2TargetBox() const {
  const WeekendCollectionManager* weekend = Weekend();
  if (!mActivityData || !weekend) return 0;
  for (const auto& detail : mActivityData->Details) {
    if (detail->Status == RewardStatus::Claim) return 0;
    // The limit at 0 covers a step still marked locked although the count has already passed its
    // target.
    if (detail->Status == RewardStatus::Lock) return std::max(0, TargetOf(*detail) - weekend->GetCurCollectItemCount());
  }
  return 0;
}

// The flag is ignored, so calls with and without it do the same.
void WeekendCollectPop::RefreshBtnState(bool) {
  for (Node* button : {static_cast<Node*>(mCloseBtn1), static_cast<Node*>(mClaimBtn), static_cast<Node*>(mContinueBtn)})
    button->SetActive(false);
  // Tested first: with all steps rewarded there is no claimable one either, and the next branch
  // would ask the player to go on collecting.
  if (IsAllRewarded()) {
    mCloseBtn1->SetActive(true);
    kit::SetCaption(*mDesLab, kit::Key("weekend_collect_text_all"));
  } else if (!GetFirstRewardDetail()) {
    mContinueBtn->SetActive(true);
    kit::SetCaption(*mDesLab, kit::Key("weekend_collect_text_collect", GetDiff2TargetBox()));
  } else {
    mClaimBtn->SetActive(true);
    kit::SetCaption(*mDesLab, kit::Key("weekend_collect_text_claim"));
  }
}

void WeekendCollectPop::OnClaim() {
  SoundManager::PlayButtonClick();
  ActivityDetail* detail = GetFirstRewardDetail();
  // The bar creates its boxes frame by frame, so the one wanted may not be there yet. The press
  // then ends with its sound, and nothing is claimed or logged.
  WeekendCollectProgressItem* item = detail ? mRewardsProgress->GetDailyGoalsItem(detail->DetailId) : nullptr;
  if (!item) return;
  item->TryGetReward();
  // Logs the same event as a tap on the box, counting from 1. TryGetReward does not log, so
  // neither way is counted twice.
  Analysis::Logger::Log("las_vegas_reward_click", {{"num", item->BoxIndex() + 1}, {"phasetime", PhaseTime()}});
}

void WeekendCollectPop::OnContinue() {
  SoundManager::PlayButtonClick();
  // The waiting pop-ups are not resumed here, unlike in OnClosed, because the player goes on into
  // the game.
  Close();
  HomeRoute::EnterGame(kEnterDelay);
}

void WeekendCollectPop::OnClosed() {
  SoundManager::PlaySound("button_close");
  Close();
  // Resumes the pop-ups waiting behind this one, for the cross and the OK button alike.
  PopOperationManager::Instance().TryShow();
}
