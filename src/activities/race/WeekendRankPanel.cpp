/*
 * Builds and drives the weekend race's screens: the explanation with its join button, the ranking
 * list, and the finish view with the player's place and box. Places, values and rewards are read
 * from the manager through WeekendRank(), which can be null, so the callers check it. The race
 * panel compares the race's stage with the shown one on each update and redraws when they differ.
 * A claim runs from OnContinueButton through the scroll to the player's row into PlayFlyBoxAnim,
 * which hands the rewards to the gift box screen. From the moment this panel ends the race,
 * endedHere_ keeps polling and the finish event from redrawing or closing it a second time.
 */
#include "activities/race/WeekendRankPanel.h"

#include "activities/core/NewActivityManager.h"
#include "activities/race/RankRobot.h"
#include "activities/race/RankScreens.h"
#include "activities/race/RankUtil.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/HintDisplay.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Shape.h"
#include "engine/widgets/Stack.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "profile/profile/PersonalInformationManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "save/DUser.h"
#include "ui/UGUIExtensions.h"
#include "ui/anim/MoveByPath.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/tips/AutoLayoutTipPanel.h"

REGISTER_PANEL(WeekendRankPanel, PanelLayer::PopFunc, PanelEffect::None, true, false);
REGISTER_PANEL(WeekendRankStartPanel, PanelLayer::PopFunc, PanelEffect::TiledBlack, true, false);
REGISTER_TEMPLATE(WeekendRankBoxSpine, GameDynamicRes::WeekendRankBoxSpinePath);

namespace {

// Registered below as a template and passed to the reward tip as RewardPath; both uses must keep
// the same path.
constexpr const char* kTipItemPath = "UIPrefab/Elements/WeekendRank/RankTipItemVisual";
// kRowSpacing is given to the list and also enters the scroll arithmetic of ScrollToSelf.
// kListPadding enters only that arithmetic, so it has to agree with the padding the list really
// has.
constexpr float kRowSpacing = 12, kListPadding = 14;
// Upper bound for the random number of rows shown on the first look at a race.
constexpr int kFirstShowMax = 10;

/// Where the parts of a racer's row stand: x from the row's left or right edge, at its middle.
constexpr struct {
  // value and box are placed with Align::Right and are therefore negative; rank, flag and name are
  // measured from the left edge.
  float rank = 56, flag = 126, name = 160, value = -150, box = -52;
  Vec2 top3Rank{0, -12};
} kRow;

/// The path of the box that rises from its row to the middle of the screen.
constexpr Vec2 kBoxPath[] = {{0, -300}, {160, -80}, {0, 100}};

struct RankTipItemVisual : HintDisplay {
  RankTipItemVisual() : HintDisplay(72) {}
};
REGISTER_TEMPLATE(RankTipItemVisual, kTipItemPath);

// A country code set in DUser::GMCountryCode wins over the one the system reports.
std::string SelfCountry() {
  const std::string code = DUser::GMCountryCode.value_or(platform::SystemInfo::CountryCode());
  return platform::Text::ToLower(code);
}

// An empty country gives an empty path, which SetRankRole takes as the sign to hide the flag. "US"
// gives "UIImage/race/flag/us".
std::string FlagPath(const std::string& country) {
  return country.empty() ? "" : "UIImage/race/flag/" + platform::Text::ToLower(country);
}

}  // namespace

WeekendRankActivityManager* WeekendRank() {
  return NewActivityManager::Instance().GetActivityManagerByType<WeekendRankActivityManager>(
      NewActivityType::TYPE_WEEKEND_RANK);
}

// Leaves the label's text as it was when there is no manager.
void WriteWeekendRankTime(engine::Label& label) {
  const WeekendRankActivityManager* manager = WeekendRank();
  if (!manager) return;
  if (manager->HasRunningRank() && manager->IsRankFinish()) return kit::SetCaption(label, kit::Key("race_finished"));
  label.SetText(Tools::TimeLeftText(manager->GetRankLeftTime()));
}

// ---- The flying box

std::string WeekendRankBoxSpine::GetSkinName(int rank) {
  // Place 0, which callers here use when there is no manager, falls to the default along with the
  // places from 4 on.
  switch (rank) {
    case 1:
      return "jinse";
    case 2:
      return "lanse";
    case 3:
      return "luse";
    default:
      return "muwen";
  }
}

namespace {

/// The wrapping of each skin.
std::string SkinPicture(const std::string& skin) {
  if (skin == "jinse") return "Kit/gift_gold";
  if (skin == "lanse") return "Kit/gift_blue";
  if (skin == "luse") return "Kit/gift_green";
  return "Kit/gift";
}

}  // namespace

// Goes from place to skin name to picture: place 2 gives "lanse" and then "Kit/gift_blue". A new
// skin needs an entry in both functions, or it gets the plain wrapping.
void WeekendRankBoxSpine::SetRank(int rank) { SetPicture(SkinPicture(GetSkinName(rank))); }

// ---- A row

void WeekendRankItemVisual::Build() {
  Sized(kSize.x, kSize.y);
  // Both backgrounds and both sets of name and value labels are built once; SetRankRole then
  // switches between the player's look and a robot's, so a row can be given to another racer.
  selfBg_ = &kit::Plate(*this, "self_bg", kit::Flat(kit::kSand.Shaded(0.05f), 22), kSize);
  selfBg_->Style().borderWidth = 3;
  selfBg_->Style().borderColor = Color::Hex(0xffc83a);
  otherBg_ = &kit::Plate(*this, "other_bg", kit::Flat(kit::kCream, 22), kSize);
  rankTag_ = &kit::Icon(*this, "rank_tag", "", 70);
  rankTag_->At(Align::Left, kRow.rank, 0);
  // A child of the tag, so it appears and disappears with it and needs no switching of its own.
  top3RankText_ = &kit::Text(*rankTag_, "top3_rank", "", kit::Headline(26, kit::Gold));
  top3RankText_->SetPosition(kRow.top3Rank);
  rankText_ = &kit::Text(*this, "rank", "", kit::Headline(34, kit::Blue), 80);
  rankText_->At(Align::Left, kRow.rank, 0);
  flag_ = &kit::Icon(*this, "flag", "", 44);
  flag_->At(Align::Left, kRow.flag, 0);
  selfNameText_ = &kit::Text(*this, "self_name", "", kit::Brown(28), 220);
  // The pivot at the left edge makes names start at the same x whatever their length; with a
  // centred pivot the 220 wide label would straddle that point.
  selfNameText_->SetPivot({0, 0.5f}).At(Align::Left, kRow.name, 0);
  otherNameText_ = &kit::Text(*this, "other_name", "", kit::Ink(28), 220);
  otherNameText_->SetPivot({0, 0.5f}).At(Align::Left, kRow.name, 0);
  selfValueText_ = &kit::Text(*this, "self_value", "", kit::Headline(32, kit::Gold), 110);
  selfValueText_->At(Align::Right, kRow.value, 0);
  otherValueText_ = &kit::Text(*this, "other_value", "", kit::Headline(32, kit::Blue), 110);
  otherValueText_->At(Align::Right, kRow.value, 0);
  boxBtn_ = &Add<kit::Tappable>("box_btn", Vec2{76, 76}, [this] { OnBoxBtn(); });
  boxBtn_->At(Align::Right, kRow.box, 0);
  boxImage_ = &kit::Icon(*boxBtn_, "box", "", 72);
}

// Fills the row for one racer and sets the visibility of its optional parts afresh, so nothing
// stays behind from an earlier racer. The rank is kept for OnBoxBtn, which looks up the rewards
// with it.
void WeekendRankItemVisual::SetRankRole(const std::string& role, int rank, int rankValue, Weak<Node> rewardConstraint) {
  rank_ = rank;
  constraint_ = rewardConstraint;
  const bool self = RankUtil::IsSelf(role);
  selfBg_->SetActive(self);
  otherBg_->SetActive(!self);
  // An empty path means the place has no tag; the plain number then takes the tag's spot.
  const std::string tag = GameDynamicRes::GetWeekendRankTagPath(rank);
  rankTag_->SetActive(!tag.empty());
  rankText_->SetActive(tag.empty());
  if (!tag.empty()) UGUIExtensionImage::SetSprite(*rankTag_, tag, {.useAsync = false});
  rankText_->SetText(fmt::format("{0}", rank));
  top3RankText_->SetText(fmt::format("{0}", rank));
  // Both stay empty when a robot's id is not found: the row then shows no name and hides its flag,
  // but keeps its place and value.
  std::string name, country;
  if (self) {
    name = PersonalInformationManager::Instance().GetUserName();
    country = SelfCountry();
  } else if (const WeekendRankActivityManager* manager = WeekendRank()) {
    if (const ARankRobot* robot = manager->GetRobot(role)) {
      name = robot->Name();
      country = robot->Country;
    }
  }
  // The name is shown as it was typed; the country is a picture of its own after it.
  selfNameText_->SetActive(self);
  selfNameText_->SetText(name);
  otherNameText_->SetActive(!self);
  otherNameText_->SetText(name);
  const std::string flag = FlagPath(country);
  flag_->SetActive(!flag.empty());
  if (!flag.empty()) UGUIExtensionImage::SetSprite(*flag_, flag, {.useAsync = false});
  selfValueText_->SetActive(self);
  selfValueText_->SetText(fmt::format("{0}", rankValue));
  otherValueText_->SetActive(!self);
  otherValueText_->SetText(fmt::format("{0}", rankValue));
  const std::string box = GameDynamicRes::GetWeekendRankBoxPath(rank);
  // Hiding the button with its picture also means that a place without a box cannot open the
  // reward tip.
  boxBtn_->SetActive(!box.empty());
  if (!box.empty()) UGUIExtensionImage::SetSprite(*boxImage_, box, {.useAsync = false});
}

Node& WeekendRankItemVisual::BoxTrans() const { return *boxBtn_; }

// The rewards are looked up at the tap, from the place last given to SetRankRole. Without a
// manager no tip panel is opened.
void WeekendRankItemVisual::OnBoxBtn() {
  const WeekendRankActivityManager* manager = WeekendRank();
  auto* tip = manager ? UI().ShowPanel<AutoLayoutTipPanel>() : nullptr;
  if (!tip) return;
  const std::vector<Hint> rewards = manager->GetRankRewards(rank_);
  // The reward callback holds its own copy of the list, because the local one ends with this
  // function. The count handed over comes from the same list, which keeps the index in range.
  tip->SetBasic({.Padding = Insets{10, 10, 10, 10},
                 .Spacing = 0,
                 .BgPath = GameDynamicRes::TravelPassTipBgPath,
                 .ArrowPath = GameDynamicRes::TravelPassTipArrowPath,
                 .ArrowTargetOffset = {0, 50},
                 .BestDirection = AutoLayoutTipPanel::Direction::Top,
                 .Constraint = constraint_,
                 .TouchClose = true})
      .SetRewardTip({.RewardCount = static_cast<int>(rewards.size()),
                     .MaxRewardCountOneRow = 3,
                     .RewardPadding = Insets{25, 25, 10, 10},
                     .RewardSpacing = {10, 10},
                     .RewardPath = kTipItemPath,
                     .RewardCallBack =
                         [rewards](int index, Node& item) {
                           if (auto* display = dynamic_cast<HintDisplay*>(&item))
                             display->SetHintShow(rewards[static_cast<size_t>(index)]);
                         }})
      .SetTarget(*boxBtn_)
      .Apply();
}

// ---- The ranking

void WeekendRankListAdapter::Build() {
  Sized(size_.x, size_.y);
  list_ = &kit::ScrollList(*this, "list", size_, kRowSpacing);
}

// Rebuilds the list from scratch for the given ids, in the given order. Places and values come
// from the manager and not from the position in the list, so a shortened list still shows the real
// places.
void WeekendRankListAdapter::RefreshView(const std::vector<std::string>& rankList, Weak<Node> rewardConstraint) {
  const WeekendRankActivityManager* manager = WeekendRank();
  Data.clear();
  for (const std::string& id : rankList)
    Data.emplace_back(id, manager ? manager->GetRoleRank(id) : 0, manager ? manager->GetRoleRankValue(id) : 0);
  constraint_ = rewardConstraint;
  // The children and the pointers to them are dropped together; rows_ does not own the rows and
  // would otherwise point at destroyed ones.
  list_->Content().DestroyChildren();
  rows_.clear();
  for (size_t i = 0; i < Data.size(); ++i) {
    auto& row = list_->Content().Add<WeekendRankItemVisual>(fmt::format("row_{0}", i));
    // These names refer into Data, so Data must not be changed inside the loop.
    const auto& [role, rank, value] = Data[i];
    row.SetRankRole(role, rank, value, constraint_);
    rows_.push_back(&row);
  }
  ScrollToSelf();
}

// Rows count from 0 and places from 1, so place - 2 is the row above the player's. Place 5 gives
// index 3 and a distance of 14 + 3 * (92 + 12) = 326. Places 0, 1 and 2 give index 0 and scroll to
// the top. The callback runs in the next frame, not before this method returns.
void WeekendRankListAdapter::ScrollToSelf(Action callBack) {
  const WeekendRankActivityManager* manager = WeekendRank();
  const int place = manager ? manager->GetRoleRank(PersonalInformationManager::Instance().GetUserId()) : 0;
  const int index = std::max(place - 2, 0);
  // The first row lies below the list's top padding; a later one is brought to the top edge.
  const float distance =
      index == 0 ? 0 : kListPadding + static_cast<float>(index) * (WeekendRankItemVisual::kSize.y + kRowSpacing);
  // The rows are laid out by the end of the frame.
  Timer::NextFrame(this, [this, distance, callBack = std::move(callBack)] {
    // MaxDistance is read here and not above because it depends on the finished layout. For a
    // player near the end of the list it keeps the scroll from running past the last row.
    list_->SetDistance(std::min(distance, list_->MaxDistance()));
    if (callBack) callBack();
  });
}

// Takes an index from 0, so callers pass the place minus one. The row counts as in view when the
// centre of its box lies within the list; a row cut off elsewhere still qualifies. Null also
// covers an index beyond the rows, as when the first look shows a shortened list.
WeekendRankItemVisual* WeekendRankListAdapter::GetVisibleItem(int index) const {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return nullptr;
  WeekendRankItemVisual* row = rows_[static_cast<size_t>(index)];
  const Rect shown = list_->WorldRect(), box = row->BoxTrans().WorldRect();
  return shown.Contains(box.Center()) ? row : nullptr;
}

// ---- The start screen

void WeekendRankStartPanel::Build() {
  auto& body = kit::Dialog(*this, kit::Key("weekend_rank_title"), {.width = 660, .onClose = [this] {
                                                                     SoundManager::PlaySound("button_click");
                                                                     CloseSelf();
                                                                   }});
  kit::Icon(body, "picture", "UIImage/race/race_weekend", 200);
  timeText_ = &kit::TimeTag(body, "time");
  kit::Paragraph(body, kit::Key("weekend_race_text"), 32);
  kit::Button(body, "accept", kit::Green, kit::Key("race_start"), [this] { OnStartButton(); }).SetSound("");
}

void WeekendRankStartPanel::OnOpen(const PanelData&) {
  // Written at opening as well, so the time stands there before the first update.
  WriteWeekendRankTime(*timeText_);
  RefreshStartButton();
}
void WeekendRankStartPanel::Update() {
  // The base class has its own update, which must keep running beside the countdown.
  RankStartPanel::Update();
  WriteWeekendRankTime(*timeText_);
}

ARankActivityManager* WeekendRankStartPanel::Race() const { return WeekendRank(); }

void WeekendRankStartPanel::ShowRace() const { UI().ShowPanel<WeekendRankPanel>(); }

// ---- The race screen

void WeekendRankPanel::Build() {
  kit::Veil(*this);
  auto& body = kit::Dialog(*this, kit::Key("weekend_rank_title"), {.width = 680, .onClose = [this] {
                                                                     SoundManager::PlaySound("button_click");
                                                                     CloseSelf();
                                                                   }});
  // Looked up by name in the dialog's frame; RefreshRankState allows for it not being found.
  closeBtn_ = body.Parent()->Find("close");
  // The whole panel is the area passed down through the list and its rows to the reward tips.
  constraint_ = this;

  auto& top = kit::Row(body, 40);
  timeLine_ = &top;
  timeText_ = &kit::TimeTag(top, "time");
  kit::IconButton(
      top, "explain", "Kit/info",
      [] {
        SoundManager::PlaySound("button_click");
        UI().ShowPanel<WeekendRankStartPanel>();
      },
      56)
      .SetSound("");

  normal_ = &body.Add("normal").Sized(WeekendRankItemVisual::kSize.x, 700);
  listAdapter_ = &normal_->Add<WeekendRankListAdapter>("list_adapter", Vec2{WeekendRankItemVisual::kSize.x, 700});

  // Makes the two finish views, which share their heading and place label. The label is handed
  // back through the reference parameter, the column through the return value.
  const auto finish = [&body](std::string name, engine::Label*& text) -> Node& {
    auto& content = kit::Column(body, 16);
    content.SetName(std::move(name));
    kit::Text(content, "place_title", kit::Key("weekend_race_place"), kit::Ink(34), 500);
    text = &kit::Text(content, "place", "", kit::Headline(80, kit::Gold), 300);
    return content;
  };
  finishReward_ = &finish("finish_reward", finishRankText_);
  rewardBox_ = &kit::Icon(*finishReward_, "reward_box", "", 180);
  finishNoReward_ = &finish("finish_no_reward", finishNoRewardRankText_);

  // One button serves the three stages: RefreshRankState changes its caption and OnContinueButton
  // decides by the race's state what a press does.
  continueBtn_ =
      &kit::Button(body, "continue", kit::Green, kit::Key("weekend_match_play"), [this] { OnContinueButton(); });
  continueBtn_->SetSound("");

  // The markers stand at their design positions here; PlayFlyBoxAnim moves them to the height of
  // the row before each flight.
  pathStart_ = &Add("fly_path_start").SetPosition(kBoxPath[0]);
  auto& pathMiddle = Add("fly_path_middle").SetPosition(kBoxPath[1]);
  auto& pathEnd = Add("fly_path_end").SetPosition(kBoxPath[2]);
  flyBoxPath_ = &AddComponent<MoveByPath>();
  flyBoxPath_->param.movePath = {Weak<Node>(pathStart_), Weak<Node>(&pathMiddle), Weak<Node>(&pathEnd)};
  flyBoxPath_->param.pathType = MoveByPathParam::Kind::CatmullRom;
  flyBoxPath_->param.pathTime = 0.8s;
  flyBoxPath_->param.pathCurve = Ease::InOutQuad;
  // The 96 matches the number WeekendRankBoxSpine passes to its base, so the box ends its flight
  // at 0.8 of GiftBox::kFullSize. Change the two together.
  flyBoxPath_->param.scale = MoveByPathParam::Change{1, GiftBox::kFullSize / 96 * 0.8f, Ease::OutQuad};
}

void WeekendRankPanel::OnOpen(const PanelData&) {
  // Cleared at each opening, since a value left from an earlier close would switch off both the
  // stage check and the finish listener.
  endedHere_ = false;
  EventCenter::AddListener(WeekendRankEvent::OnFinishRank, WhileOpen(), [this] { OnRaceEndedElsewhere(); });
  RefreshRankState();
  RefreshRankList();
  WriteWeekendRankTime(*timeText_);
}

void WeekendRankPanel::Update() {
  WriteWeekendRankTime(*timeText_);
  // After a claim the race's state changes under the open panel. Without the endedHere_ check this
  // would redraw the views while the box is still flying.
  if (!endedHere_ && CurrentStage() != shownStage_) RefreshRankState();
}

// Having no manager or no race counts as Running, so the panel falls back to the ranking view and
// its play button.
WeekendRankPanel::Stage WeekendRankPanel::CurrentStage() const {
  const WeekendRankActivityManager* manager = WeekendRank();
  if (!manager || !manager->HasRunningRank() || !manager->IsRankFinish()) return Stage::Running;
  return manager->HasRankRewardsWaitClaim() ? Stage::Claim : Stage::Over;
}

void WeekendRankPanel::RefreshRankState() {
  const WeekendRankActivityManager* manager = WeekendRank();
  // Remembered so that Update redraws on a change of stage and not in every frame.
  shownStage_ = CurrentStage();
  const bool over = shownStage_ != Stage::Running;
  const bool waiting = shownStage_ == Stage::Claim;
  normal_->SetActive(!over);
  finishReward_->SetActive(over && waiting);
  finishNoReward_->SetActive(over && !waiting);
  // Reads the state set on finishNoReward_ just before, so it must come after it. With nothing to
  // claim, the time line and the cross are hidden and the continue button is the way on.
  timeLine_->SetActive(!finishNoReward_->IsActive());
  if (closeBtn_) closeBtn_->SetActive(!finishNoReward_->IsActive());
  const int place = manager ? manager->GetRoleRank(PersonalInformationManager::Instance().GetUserId()) : 0;
  finishRankText_->SetText(fmt::format("#{0}", place));
  finishNoRewardRankText_->SetText(fmt::format("#{0}", place));
  // A place without a box leaves the old picture in place.
  if (const std::string box = GameDynamicRes::GetWeekendRankBoxPath(place); !box.empty())
    UGUIExtensionImage::SetSprite(*rewardBox_, box);
  continueBtn_->SetCaption(kit::Key(!over     ? "weekend_match_play"
                                    : waiting ? "weekend_match_claim"
                                              : "weekend_match_continue"));
}

void WeekendRankPanel::RefreshRankList() {
  WeekendRankActivityManager* manager = WeekendRank();
  auto* record = manager ? manager->CurWeekendRankData() : nullptr;
  // Without a race the list is emptied, so no rows of an earlier race remain.
  if (!record) return listAdapter_->RefreshView({}, constraint_);
  // A copy, because the first look shortens it and the record must keep its full order.
  std::vector<std::string> roles = record->RankRoles;
  if (!record->Shown) {
    // The first look finds only some of the racers there yet.
    record->Shown = true;
    // The minimum keeps resize from growing the list with empty ids: with 5 racers and a draw of
    // 8, all 5 are shown.
    roles.resize(std::min<size_t>(roles.size(), static_cast<size_t>(RankUtil::RandomRange(1, kFirstShowMax))));
    // Saves the Shown mark, so that later openings show the full list.
    manager->SaveRank();
  }
  listAdapter_->RefreshView(roles, constraint_);
}

// While the race runs, or when there is none, this leads to play. Once it is over, it claims the
// box if there is one, or closes the panel, and then finishes the race.
void WeekendRankPanel::OnContinueButton() {
  WeekendRankActivityManager* manager = WeekendRank();
  if (!manager) return CloseSelf();
  if (!(manager->HasRunningRank() && manager->IsRankFinish())) {
    RankScreens::GoToPlay();
    return CloseSelf();
  }
  // Set before the claim and before FinishRank, so that a finish event raised by them is ignored
  // by OnRaceEndedElsewhere instead of hiding the panel under the animation.
  endedHere_ = true;
  std::vector<Hint> rewards;
  if (manager->HasRankRewardsWaitClaim() && manager->TryClaimSelfRankRewards(rewards)) {
    // The box opens once the list has come to the player's row.
    manager->WaitForOwnScreen(rewards);
    // Read before FinishRank and captured by value together with the rewards, since the scroll
    // callback runs a frame later, when the race has already been finished.
    const int place = manager->GetRoleRank(PersonalInformationManager::Instance().GetUserId());
    // The ranking was hidden at this stage; it has to be active again for its rows to be laid out
    // and the player's box to be found.
    normal_->SetActive(true);
    finishReward_->SetActive(false);
    listAdapter_->ScrollToSelf([this, place, rewards] { PlayFlyBoxAnim(place, rewards, {}); });
  } else {
    CloseSelf();
  }
  // Reached on both paths. After a claim it runs ahead of the scroll callback, so that callback
  // must not rely on the race still being there.
  manager->FinishRank();
}

void WeekendRankPanel::OnInvokeNativeBackTrigger() {
  SoundManager::PlaySound("button_click");
  CloseSelf();
}

void WeekendRankPanel::CloseSelf() {
  // Marks the end as this panel's own before SettleOverRank below can change the race.
  endedHere_ = true;
  UI().HidePanel(this, {}, std::nullopt, true);
  // A place left unclaimed is shown paid at once; that pop-up's close goes on with the queue.
  if (WeekendRankActivityManager* manager = WeekendRank(); manager && manager->SettleOverRank() == RankSettle::Paid &&
                                                           NewActivityManager::Instance().TryPopAutoRewardedPanel())
    return;
  PopOperationManager::Instance().TryShow();
}

// Does no settling, unlike CloseSelf: the race has already ended, and what remains is to show what
// was paid or go on with the queue.
void WeekendRankPanel::OnRaceEndedElsewhere() {
  if (endedHere_) return;
  UI().HidePanel(this, {}, std::nullopt, true);
  if (NewActivityManager::Instance().TryPopAutoRewardedPanel()) return;
  PopOperationManager::Instance().TryShow();
}

// The place counts from 1 and the rows from 0, hence rank - 1. The box is created only when its
// row is in view, as the flight needs a starting point.
void WeekendRankPanel::PlayFlyBoxAnim(int rank, const std::vector<Hint>& rewards, Action complete) {
  WeekendRankItemVisual* row = listAdapter_->GetVisibleItem(rank - 1);
  auto* box =
      row ? WzResTool::InstantiateSync<WeekendRankBoxSpine>(GameDynamicRes::WeekendRankBoxSpinePath, *this) : nullptr;
  if (!box) {
    // The rewards are shown by the race's pop-up at home instead.
    if (WeekendRankActivityManager* manager = WeekendRank()) manager->OwnScreenMissed();
    // Runs on this path too, so a caller waiting for the end is not left hanging.
    if (complete) complete();
    return;
  }
  box->SetWorldPosition(row->BoxTrans().WorldRect().Center());
  box->SetRank(rank);
  // The height between the start marker and the box. Shifting the markers by the same amount keeps
  // the path's shape. As it is measured from where the marker stands now, it also holds after an
  // earlier flight has moved them.
  const float lift = box->WorldPosition().y - pathStart_->WorldPosition().y;
  for (const Weak<Node>& marker : flyBoxPath_->param.movePath)
    if (marker) marker->SetWorldPosition(marker->WorldPosition() + Vec2{0, lift});
  // The shift was vertical only; this puts the start exactly on the box, in x as well.
  pathStart_->SetWorldPosition(box->WorldPosition());
  flyBoxPath_->pfItem = box;
  // Called once the markers and the item are in place; moving a marker belongs before this line.
  flyBoxPath_->FixedPath();

  OpenGiftBoxUIArgs args;
  args.owner = box;
  args.boxTransform = box;
  args.boxMoveByPath = flyBoxPath_;
  args.rewards = rewards;
  RankScreens::FillGiftBoxTargets(args);
  // The callbacks below run later and the box is a child of this panel, so it may be gone by then.
  // Each use checks the weak reference first.
  const Weak<WeekendRankBoxSpine> fly(box);
  // Calls a step of the box after a delay. The timer is given the gift box screen as its owner,
  // not this panel.
  const auto later = [fly](OpenGiftBoxUI& ui, Seconds delay, void (WeekendRankBoxSpine::*step)()) {
    Timer::After(&ui, delay, [fly, step] {
      if (fly) ((*fly).*step)();
    });
  };
  args.onBoxFlyAnimStart = [this, later](OpenGiftBoxUI& ui) {
    ui.PlayShowBg();
    later(ui, boxFlySpineDelay, &WeekendRankBoxSpine::OnBoxFlyAnimStart);
  };
  args.onBoxFlyAnimEnd = [this, later](OpenGiftBoxUI& ui) {
    later(ui, boxJumpSpineDelay, &WeekendRankBoxSpine::OnBoxFlyAnimEnd);
  };
  args.onBoxOpenAnim = [this, later](OpenGiftBoxUI& ui) {
    later(ui, boxOpenSpineDelay, &WeekendRankBoxSpine::OnBoxOpenAnim);
  };
  args.onOpenBtnClick = [this, later](OpenGiftBoxUI& ui) {
    later(ui, boxOpenParticleDelay, &WeekendRankBoxSpine::OnOpenBtnClick);
  };
  // The panel closes as soon as the rewards are taken, which may start the next pop-up, while the
  // gift box screen fades its own background.
  args.onGetBtnClick = [this, fly](OpenGiftBoxUI& ui) {
    CloseSelf();
    ui.PlayHideBg();
    if (fly) fly->OnGetBtnClick();
  };
  // The box is destroyed last, after the caller's callback. This closure does not capture the
  // panel, which may already be closed by now.
  RankScreens::ShowGiftBox(WeekendRank(), args, [fly, complete = std::move(complete)] {
    if (complete) complete();
    if (fly) WzResTool::Destroy(fly.Get());
  });
}
