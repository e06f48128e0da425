/*
 * Builds the album page from a grand-prize head, a grid of card places and a tween controller
 * chosen by theme. ShowDetails deals the activity's steps out to the head and the cards; each view
 * keeps a pointer to its step and redraws itself from it. While enabled, a card also follows
 * condition changes and claims on the event bus, and a tap opens a pop and clears the card's new
 * mark. That mark goes through the controller, so a card needs its controller before its first
 * refresh.
 */
#include "activities/collection/CollectionDetailCon.h"

#include <algorithm>

#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionPops.h"
#include "activities/collection/CollectionTheme.h"
#include "activities/collection/CollectionTweenController.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "engine/scene/Restless.h"
#include "level/complete/QualityStar.h"
#include "platform/Clock.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 star{0, 0};
  Vec2 stampLeft{58, -58};
  Vec2 stampRight{-58, -58};
} kPlaces;

// The page has two rows of this many places, and the lists in FlashOrder name exactly those eight
// positions, so the two must change together.
constexpr int kColumns = 4;
constexpr float kPageWidth = 620, kCardWidth = 140, kCardHeight = 214, kIconSize = 100;
constexpr Vec2 kBarSize{120, 30};

/// Where the parts of a souvenir's card stand, from its middle.
/// The name has room for two lines between the stars and the bar or the Claim mark, which keep to the card's foot.
constexpr struct { Vec2 shadow{6, 44}, icon{0, 50}, name{0, -39}, bar{0, -83}, mark{0, -84}, newBadge{44, 96}; } kCard;
constexpr Vec2 kNameSize{kCardWidth - 12, 50}, kMarkSize{120, 40};

CollectionActivityManager* Album() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

/// The order in which each theme's souvenirs flash before the grand prize, by position on the page.
std::vector<int> FlashOrder(std::string_view theme) {
  if (theme == "Danube") return {0, 4, 1, 5, 2, 6, 3, 7};  // column by column, like the river's flow
  if (theme == "Rio") return {0, 1, 2, 3, 7, 6, 5, 4};     // round the page, like a parade
  return {0, 1, 2, 3, 4, 5, 6, 7};                         // along the marquee, line by line
}

}  // namespace

// The grand prize

CollectionHeadDetail::CollectionHeadDetail() {
  auto& column = kit::Column(*this, 8);
  mTimeText = &kit::TimeTag(column, "left_time");
  auto& row = kit::Row(column, 16);
  row.SetName("prize");
  kit::Icon(row, "gift", "Kit/gift_gold", 92);
  // This column and the finished one below share the row; RefreshState shows one and hides the
  // other.
  mUnFinishCon = &kit::Column(row, 2);
  mUnFinishCon->SetName("unfinished");
  mCountText = &kit::Text(*mUnFinishCon, "count", "", kit::Light(28), 360);
  auto& prize = kit::Row(*mUnFinishCon, 8);
  prize.SetName("reward");
  kit::Text(prize, "label", kit::Key("collection_grand_prize"), kit::Light(30), 220);
  kit::Icon(prize, "coin", "Kit/coin", 44);
  mRewardNumText = &kit::Text(prize, "num", "", kit::Headline(40));
  mFinishCon = &kit::Column(row, 2);
  mFinishCon->SetName("finished");
  kit::Text(*mFinishCon, "done", kit::Key("collection_album_done"), kit::Headline(38), 360);
}

// Keeps a pointer to the step without owning it. Until this has run, the other refresh methods
// return at once.
void CollectionHeadDetail::OnDetailRefresh(ActivityDetail& detail) {
  activityDetail = &detail;
  const auto rewards = detail.GetRewardInfo().Rewards();
  // Shows the amount of the first reward only, or 0 when the step has none.
  mRewardNumText->SetText(fmt::format("{0}", rewards.empty() ? 0 : rewards.front().Num));
  RefreshTimeText();
  RefreshState();
}

// Shows a fixed caption once the activity is over, and before that the time left until it closes.
void CollectionHeadDetail::RefreshTimeText() {
  if (!activityDetail) return;
  const ActivityData& activity = activityDetail->GetActivityData();
  if (activity.IsOver()) {
    kit::SetCaption(*mTimeText, kit::Key("ui_collect_over"));
    return;
  }
  mTimeText->SetText(Tools::TimeLeftText(activity.DurCloseTime() - ActivityClock::Now()));
}

void CollectionHeadDetail::RefreshState() {
  if (!activityDetail) return;
  const bool rewarded = activityDetail->Status == RewardStatus::Rewarded;
  mFinishCon->SetActive(rewarded);
  mUnFinishCon->SetActive(!rewarded);
  const auto& details = activityDetail->GetActivityData().Details;
  // The head is one of the details, so it is left out of both numbers: of 9 steps with 3
  // collections claimed, the text gets 3 and 8.
  const auto done = std::ranges::count_if(
      details, [&](const auto& one) { return one.get() != activityDetail && one->Status == RewardStatus::Rewarded; });
  kit::SetCaption(*mCountText,
                  kit::Key("collection_album_count", static_cast<int>(done), static_cast<int>(details.size()) - 1));
}

// Stops once the activity is over, as the caption no longer changes. OnActivityClose on the page
// brings in that last caption.
void CollectionHeadDetail::Update() {
  if (activityDetail && !activityDetail->GetActivityData().IsOver()) RefreshTimeText();
}

// A collection

CollectionDetail::CollectionDetail() {
  SetSize({kCardWidth, kCardHeight});
  kit::Plate(*this, "card", kit::Paper(22), {kCardWidth, kCardHeight});
  auto& button = Add<kit::Tappable>("button", Vec2{kCardWidth, kCardHeight}, [this] { OnClick(); });
  button.SetSound("");
  mShadowIcon = &kit::Icon(*this, "shadow", "", kIconSize);
  mShadowIcon->SetColor(Color::Hex(0x000000).WithAlpha(0.22f)).SetPosition(kCard.shadow);
  // The three icons lie on one spot and carry the same picture in different tints; RefreshIcons
  // shows the one that fits the state.
  mFadeIcon = &kit::Icon(*this, "fade_icon", "", kIconSize);
  mFadeIcon->SetColor(Color::Hex(0x2e3350).WithAlpha(0.45f)).SetPosition(kCard.icon);
  mGrayIcon = &kit::Icon(*this, "gray_icon", "", kIconSize);
  mGrayIcon->SetColor(Color::Hex(0x8b8f9c)).SetPosition(kCard.icon);
  mNormalIcon = &kit::Icon(*this, "icon", "", kIconSize);
  mNormalIcon->SetPosition(kCard.icon);
  // Two holders for the one star row: RefreshIcons moves the stars to the finished holder when the
  // collection is complete.
  mStarNormalCon = &Add("starNormalCon");
  mStarFinishedCon = &Add("starFinishedCon");
  mStar = &mStarNormalCon->Add<QualityStar>("star", 24.0f);
  // A long name takes two lines between the stars and the bar rather than shrinking to a single unreadable one.
  TextStyle nameStyle = kit::Ink(21);
  nameStyle.wrap = true;
  mName = &kit::Text(*this, "name", "", nameStyle);
  mName->Sized(kNameSize.x, kNameSize.y);
  mName->SetPosition(kCard.name);
  mProgress = &Add<kit::Bar>("progress", kBarSize, kit::Gold);
  mProgress->SetPosition(kCard.bar);
  mProgressText = &mProgress->GetLabel();
  // Clipped to the bar's size, so that a flash moving across it does not show beyond its ends.
  mProgressFlashCon = &mProgress->Add("flashCon");
  mProgressFlashCon->SetClip(true);
  mProgressFlashCon->SetSize(kBarSize);
  mDoneMark = &kit::Icon(*this, "done", "Kit/check", 44);
  mDoneMark->SetColor(kit::Green.bottom).SetPosition(kCard.mark);
  mClaimMark = &kit::Plate(*this, "claim", kit::Raised(kit::Green, 20, 5), kMarkSize);
  mClaimMark->SetPosition(kCard.mark);
  // Captions keep clear of their pills' rims.
  kit::Text(*mClaimMark, "text", kit::Key("reward_claim"), kit::Light(24), 104);
  mWaitClickItem = &kit::Plate(*this, "new", kit::Raised(kit::Coral, 16, 3), {76, 30});
  mWaitClickItem->SetPosition(kCard.newBadge);
  Label& fresh = kit::Text(*mWaitClickItem, "text", kit::Key("collection_new"), kit::Light(18), 0);
  // The pill grows with a long word ("Nouveau") rather than break it over its rim.
  const float width = std::max(76.0f, fresh.PreferredSize().x + 12);
  // A text 80 wide gives a pill of 92 and a caption of 82, which leaves 5 free on each side. A
  // text of up to 64 keeps the pill at 76.
  mWaitClickItem->Sized(width, 30);
  fresh.Sized(width - 10, 0);
  mWaitClickItem->SetActive(false);
}

// A step without an item condition counts as locked. Whether it is reached is asked first; after
// that, the first piece alone separates Lock from Running, so with a target of 5 a count of 0 is
// locked and 3 is running.
CollectionDetail::CollectionState CollectionDetail::StateOf(const ActivityDetail& detail) {
  const auto* condition = detail.GetCondition<ItemCondition>();
  if (!condition) return CollectionState::Lock;
  if (condition->IsReached()) return CollectionState::Reached;
  return condition->Cur() < 1 ? CollectionState::Lock : CollectionState::Running;
}

// Gives 0 while no step is set, so callers can compare ids without checking for null.
int CollectionDetail::DetailId() const { return activityDetail ? activityDetail->DetailId : 0; }

// After RefreshIcons exactly one of the three is active. Null comes back only when all of them are
// hidden.
engine::Image* CollectionDetail::CurShowIcon() const {
  for (engine::Image* icon : {mFadeIcon, mGrayIcon, mNormalIcon})
    if (icon->IsActive()) return icon;
  return nullptr;
}

// The state has to be set before RefreshIcons, which reads it. A step without a piece gets no
// picture but still shows its name and progress.
void CollectionDetail::OnDetailRefresh(ActivityDetail& detail) {
  activityDetail = &detail;
  const DataItem* piece = CollectionActivityManager::GetDetailCollection(detail);
  for (engine::Image* icon : {mFadeIcon, mGrayIcon, mNormalIcon, mShadowIcon})
    icon->SetPicture(piece ? piece->image : "");
  kit::SetCaption(*mName, kit::Key(detail.DetailName));
  state = StateOf(detail);
  RefreshIcons();
  RefreshWaitClick();
}

void CollectionDetail::RefreshIcons() {
  mFadeIcon->SetActive(state == CollectionState::Lock);
  mGrayIcon->SetActive(state == CollectionState::Running);
  mNormalIcon->SetActive(state == CollectionState::Reached);
  mShadowIcon->SetActive(state != CollectionState::Lock);

  const DataItem* piece = activityDetail ? CollectionActivityManager::GetDetailCollection(*activityDetail) : nullptr;
  mStar->SetActive(state != CollectionState::Lock);
  if (state != CollectionState::Lock) {
    // The position is set again because it counts from the new parent.
    mStar->SetParent(state == CollectionState::Reached ? *mStarFinishedCon : *mStarNormalCon).SetPosition(kPlaces.star);
    // Without a piece the quality counts as 1.
    mStar->ShowStar(piece ? piece->quality : 1, 0, false);
  }
  const auto* condition = activityDetail ? activityDetail->GetCondition<ItemCondition>() : nullptr;
  // The target is raised to at least 1, so that the division below cannot be by zero when the
  // condition is missing or asks for nothing.
  const int cur = condition ? condition->Cur() : 0, target = condition ? std::max(condition->Target(), 1) : 1;
  mProgress->SetActive(state == CollectionState::Running);
  // The cast keeps the fraction: 2 of 5 fills 0.4, where whole numbers would give 0. Extra pieces,
  // such as 7 of 5, stop at a full bar.
  mProgress->SetValue(std::clamp(static_cast<float>(cur) / target, 0.0f, 1.0f));
  mProgressText->SetText(fmt::format("{0}/{1}", cur, target));

  const bool over = activityDetail && activityDetail->GetActivityData().IsOver();
  const RewardStatus status = activityDetail ? activityDetail->Status : RewardStatus::Lock;
  // Claim needs a complete collection, a reward still open and an album that is not over. The done
  // mark goes by the status alone, so claimed collections keep it after the end.
  mClaimMark->SetActive(state == CollectionState::Reached && status == RewardStatus::Claim && !over);
  mDoneMark->SetActive(status == RewardStatus::Rewarded);
}

// Does nothing before a controller and a step are set. Without an album manager the mark is taken
// off.
void CollectionDetail::RefreshWaitClick() {
  if (!tweenController || !activityDetail) return;
  CollectionActivityManager* album = Album();
  tweenController->SetDetailWaitClick(this, album && album->IsCollectionDetailWaitClick(activityDetail->DetailId));
}

void CollectionDetail::OnEnable() {
  EventCenter::AddListener(CollectionActivityEvent::DetailConditionChange, WhileEnabled(), [this](const EventObj& e) {
    const auto* detail = e.Param1.If<ActivityDetail*>();
    // The event goes to every card on the page, so each one picks out its own step by id.
    if (!detail || !activityDetail || (*detail)->DetailId != activityDetail->DetailId) return;
    const CollectionState now = StateOf(*activityDetail);
    // Stores the new state and compares the old one with it, so the icons are redrawn only when a
    // border is crossed, such as from Lock to Running.
    if (std::exchange(state, now) != now) RefreshIcons();
    RefreshWaitClick();
  });
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, WhileEnabled(), [this] {
    // A claim changes the step's status and not its collection state, so the icons are redrawn
    // without comparing states. That is what swaps the Claim mark for the done mark.
    if (activityDetail) RefreshIcons();
  });
}

// A locked card does not react. Only a reward that can be claimed while the album lasts opens the
// finish pop; a running, claimed or ended one opens the detail pop.
void CollectionDetail::OnClick() {
  if (!activityDetail || state == CollectionState::Lock) return;
  SoundManager::PlayButtonClick();
  if (activityDetail->GetActivityData().IsOver() || activityDetail->Status != RewardStatus::Claim) {
    if (auto* pop = UI().ShowPanel<CollectionDetailPop>()) pop->RefreshDetail(*activityDetail);
  } else if (auto* pop = UI().ShowPanel<CollectionFinishPop>()) {
    pop->RefreshDetail(*activityDetail);
  }
  CollectionActivityManager* album = Album();
  // Comes after the pop was filled, so the album's new offset for this step still stands while
  // RefreshDetail runs. The saved entry and the mark on the card go together.
  if (album && album->IsCollectionDetailWaitClick(activityDetail->DetailId)) {
    album->OnCollectionDetailClickedCaseWaitClick(activityDetail->DetailId);
    if (tweenController) tweenController->SetDetailWaitClick(this, false);
  }
}

// The page

CollectionDetailCon& CollectionDetailCon::Create(Node& parent, const ActivityData& activity) {
  const CollectionTheme& theme = GetCollectionTheme(activity.ActivityId);
  // Names the page after the last part of panel_ui, so "UI/Album/Page" gives "Page". Without a
  // slash, rfind returns npos, npos + 1 wraps to 0 and the whole text is used.
  auto& page = parent.Add<CollectionDetailCon>(
      activity.Config && !activity.Config->panel_ui.empty()
          ? std::string(activity.Config->panel_ui.substr(activity.Config->panel_ui.rfind('/') + 1))
          : "CollectionDetailCon",
      theme);
  return page;
}

CollectionDetailCon::CollectionDetailCon(const CollectionTheme& theme) : mTheme(theme) {
  // Room for the head, two rows of cards with their gaps, and a margin at the foot: 260 + 2 * (214
  // + 14) + 20 = 736.
  const float height = 260 + 2 * (kCardHeight + 14) + 20;
  SetSize({kPageWidth, height});
  auto& backing = kit::Plate(*this, "page", kit::Flat(theme.page, 28), {kPageWidth, height});
  kit::Icon(backing, "stamp_left", fmt::format("Collection/{0}/stamp", theme.name), 90)
      .SetAlpha(0.35f)
      .SetRotation(-14)
      .SetAnchor(Align::TopLeft)
      .SetPosition(kPlaces.stampLeft);
  kit::Icon(backing, "stamp_right", fmt::format("Collection/{0}/stamp", theme.name), 90)
      .SetAlpha(0.35f)
      .SetRotation(14)
      .SetAnchor(Align::TopRight)
      .SetPosition(kPlaces.stampRight);

  Node* light = nullptr;
  Node* fireworks = nullptr;
  if (theme.name == "LasVegas") {
    // The marquee along the top of the page: dim bulbs, lit once the grand prize is won.
    light = &Add("light").At(0, height / 2 - 14);
    // Thirteen bulbs make twelve gaps of 560 / 12, about 46.7, so the first stands at -280 and the
    // last at 280, 30 in from each edge.
    for (int i = 0; i < 13; ++i) {
      auto& bulb = kit::Icon(*light, "bulb", "Kit/glow", 30);
      bulb.SetColor(theme.glow).At(-kPageWidth / 2 + 30 + i * ((kPageWidth - 60) / 12), 0);
    }
    AddClip(*light, "idle", [light](Tween clip) { clip.Append(Tween::Fade(*light, 0.35f, 0.2s)); });
    // Lights the row in 0.2 s and then dims and lights it six times at 0.5 s each, 3.2 s in all.
    // It ends on full brightness, so the bulbs stay lit.
    AddClip(*light, "show", [light](Tween clip) {
      clip.Append(Tween::Fade(*light, 1, 0.2s));
      for (int i = 0; i < 6; ++i) clip.Append(Tween::Fade(*light, 0.5f, 0.25s)).Append(Tween::Fade(*light, 1, 0.25s));
    });
    fireworks = &Add("fireworks").At(0, height / 2 - 120);
    // They burst every few seconds: the page around them stays pictures.
    fireworks->AddComponent<engine::Restless>();
    for (float x : {-200.0f, 0.0f, 200.0f}) {
      auto& burst = fireworks->Add<Particles>("burst", ParticleStyle{.picture = "Kit/sparkle",
                                                                     .colors = {theme.glow, kit::Coral.top, kWhite},
                                                                     .life = {0.5f, 0.9f},
                                                                     .speed = {120, 260},
                                                                     .size = {14, 30},
                                                                     .gravity = {0, -160},
                                                                     .speedKept = 0.4f,
                                                                     .endScale = 0.2f,
                                                                     .burst = 22});
      burst.SetSize({20, 20}).At(x, 0);
    }
    mTweenController = &AddComponent<LasVegasTweenController>(*light, *fireworks);
  } else if (theme.name == "Danube") {
    mTweenController = &AddComponent<DanubeTweenController>();
  } else {
    // Any other theme gets this controller too, so mTweenController is set for every page. The
    // methods below use it without a check.
    mTweenController = &AddComponent<RioTweenController>();
  }

  mHeadDetailCon = &Add("headCon").At(0, height / 2 - 130);
  auto& grid = kit::Grid(*this, kColumns, 14);
  grid.SetName("details");
  // Leaves the top 260 to the head and places the grid one card and one gap lower: at a height of
  // 736 that is 368 - 260 - 228 = -120 from the middle.
  grid.At(0, height / 2 - 260 - (kCardHeight + 14));
  // All the places are made at once, whether or not a card comes for them, so a card's index is
  // the index of its place.
  for (int i = 0; i < 2 * kColumns; ++i) {
    Node& slot = grid.Add(fmt::format("slot_{0}", i + 1));
    slot.SetSize({kCardWidth, kCardHeight});
    mSubDetailCons.push_back(&slot);
  }
}

// The first detail must be the head; the others move up by one, so details[3] goes to place 2. An
// empty list still sets the flash order.
void CollectionDetailCon::ShowDetails(const std::vector<ActivityDetail*>& details) {
  for (std::size_t i = 0; i < details.size(); ++i) {
    if (i == 0) {
      LoadHeadDetail(*details[i]);
    } else {
      LoadSubDetail(*details[i], i - 1);
    }
  }
  std::vector<CollectionFlashItem> order;
  for (const int index : FlashOrder(mTheme.name))
    if (index < std::ssize(mSubDetailCons)) order.push_back({.FlashItem = mSubDetailCons[index]});
  mTweenController->SetFlashOrder(std::move(order));
}

void CollectionDetailCon::LoadHeadDetail(ActivityDetail& detail) {
  // The same step keeps its view, so showing the details again does not build the head anew. A
  // different step replaces it.
  if (headDetail && headDetail->Detail() && headDetail->Detail()->DetailId == detail.DetailId) return;
  if (headDetail) headDetail->Destroy();
  headDetail = &mHeadDetailCon->Add<CollectionHeadDetail>("head");
  headDetail->OnDetailRefresh(detail);
}

void CollectionDetailCon::LoadSubDetail(ActivityDetail& detail, std::size_t index) {
  // Cards are added in the order of their places, so subDetails[index] belongs to place index. A
  // card already showing this step stays, and ShowDetails can run again without doubling it.
  if (index < subDetails.size() && subDetails[index]->DetailId() == detail.DetailId) return;
  // More collections than the page has places: the extra ones are not shown.
  if (index >= mSubDetailCons.size()) return;
  auto& view = mSubDetailCons[index]->Add<CollectionDetail>("detail");
  // Must come before OnDetailRefresh, whose RefreshWaitClick returns early without a controller
  // and would leave the new mark unset.
  view.InitTweenController(mTweenController);
  // Seconds on the monotonic clock, which a change of the device's time does not shift.
  view.LoadSuccessGameTime = std::chrono::duration<double>(platform::Clock::Monotonic()).count();
  view.OnDetailRefresh(detail);
  subDetails.push_back(&view);
}

// The argument only serves to find the view by id; the view then redraws from the step it already
// holds. A match with the head ends the search, and an id that is not on the page changes nothing.
void CollectionDetailCon::RefreshDetail(const ActivityDetail& detail) {
  if (headDetail && headDetail->Detail() && headDetail->Detail()->DetailId == detail.DetailId) {
    headDetail->OnDetailRefresh(*headDetail->Detail());
    return;
  }
  for (CollectionDetail* view : subDetails)
    if (view->DetailId() == detail.DetailId) view->OnDetailRefresh(*view->Detail());
}

// Redraws the head's time and album count from the activity's present state; before ShowDetails
// there is no head, and nothing happens.
void CollectionDetailCon::OnActivityOpen() {
  if (!headDetail) return;
  headDetail->RefreshTimeText();
  headDetail->RefreshState();
}

// Closing needs the same redraw, since RefreshTimeText itself finds out whether the activity is
// over.
void CollectionDetailCon::OnActivityClose() { OnActivityOpen(); }

// Hands both callbacks over to the theme's controller, which alone decides when to call them.
void CollectionDetailCon::TryPlayFinalRewardTween(Action tweenStart, Action tweenEnd) {
  mTweenController->PlayFinalRewardTween(std::move(tweenStart), std::move(tweenEnd));
}

void CollectionDetailCon::OnDestroy() {
  // The views go with the page.
  subDetails.clear();
  // With both cleared, a late RefreshDetail or OnActivityOpen finds no view to touch.
  headDetail = nullptr;
}
