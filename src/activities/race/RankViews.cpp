/*
 * Draws the daily race: a value with its icon, the reward boxes, and a lane in which a boat sails
 * as its racer progresses. A lane's Setup stores its fields and refreshes the whole lane from the
 * manager, then plays either the entry or the progress still to be shown. The boat starts from the
 * last progress and moves to the current one; on arrival the lane marks it as shown, asks the
 * manager again and reveals the medal for the first three places. Robot events come back in at the
 * ship refresh, while the player's claim hands the rewards to the panel and ends the race.
 */
#include "activities/race/RankViews.h"

#include <cmath>

#include "activities/core/NewActivityManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/DailyRankPanel.h"
#include "activities/race/RankRobot.h"
#include "activities/race/RankScreens.h"
#include "activities/race/RankUtil.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/GiftBoxSpine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Restless.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"
#include "profile/profile/PersonalInformationManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/UGUIExtensions.h"
#include "ui/anim/MoveByPath.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 boxSpine{0, 8};
  Vec2 number{0, 4};
  Vec2 pathEnd{0, 260};
  Vec2 nameVisual{96, 0};
  Vec2 bar{0, 0};
  Vec2 shipSail{4, 26};
  Vec2 rankVisual{-102, 0};
  Vec2 rankBtn{-76, 0};
  // The box and the claim share one spot: RefreshRank shows the box for the other racers and the
  // claim for the player.
  Vec2 boxBtn{32, 0};
  Vec2 rewardBtn{32, 0};
  Vec2 line{0, -8};
} kPlaces;

constexpr Color kSelfNameColor = Color::Hex(0xB94B14), kOtherNameColor = Color::Hex(0x1C5B85);
constexpr Color kSelfSail = Color::Hex(0xffc83a), kOtherSail = Color::Hex(0x5ccf6a);
/// The track ends short of the medal and the claim, which stand on its right rather than over its end.
constexpr float kTrackLeft = -110, kTrackWidth = 250, kTrackHeight = 14, kBoxSize = 96, kShipSize = 54;
constexpr Vec2 kRankVisualSize{196, 84}, kClaimSize{136, 60};
/// The boat sails above the track rather than on it.
constexpr float kShipRise = 16;
// Longer than the count beside the boat, which by default waits 0.2s and runs 0.6s, so the number
// has settled at 0.8s, before the boat arrives.
constexpr Seconds kShipMoveTime = 1s;

/// The icon of a kind; empty, and logged, for a value that is no kind.
std::string RankIcon(RankEnum kind, bool small) {
  try {
    return GameDynamicRes::GetRankIconPath(kind, small);
  } catch (const std::invalid_argument& error) {
    Logging::Error(error.what());
    return "";
  }
}

}  // namespace

// Looked up anew on each call rather than kept by the views, since the result can be null;
// callbacks that run a second later have to ask and test again.
DailyRankActivityManager* DailyRank() {
  return NewActivityManager::Instance().GetActivityManagerByType<DailyRankActivityManager>(
      NewActivityType::TYPE_DAILY_RANK);
}

// ---- RankValue

RankValue::RankValue(float iconSize, float textSize, bool small, bool plain) : small(small) {
  auto& row = kit::Row(*this, 4);
  icon_ = &kit::Icon(row, "icon", "", iconSize);
  value_ = &kit::Text(row, "value", "0", plain ? kit::Brown(textSize) : kit::Headline(textSize, kit::Blue));
  Sized(iconSize + textSize * 2, iconSize);
}

// A count still running is killed first, or its next step would write over the value set here.
void RankValue::SetUp(RankEnum kind, int value) {
  count_.Kill();
  UGUIExtensionImage::SetSprite(*icon_, RankIcon(kind, small), {.useAsync = false});
  SetRankValue(value);
}

// The start value is shown at once, so it stands during the delay. Steps are floored: from 10 to
// 14, a step at 13.7 still reads 13, and 14 appears only when the tween reaches its end.
void RankValue::DoRankValueChange(int startValue, int endValue) {
  count_.Kill();
  SetRankValue(startValue);
  count_ = Tween::Sequence(this);
  if (valueChangeDelayTime > 0s) count_.AppendInterval(valueChangeDelayTime);
  count_.Append(Tween::Number(this, static_cast<float>(startValue), static_cast<float>(endValue), valueChangeTime,
                              [this](float shown) { SetRankValue(static_cast<int>(std::floor(shown))); })
                    .SetEase(curve));
}

void RankValue::SetRankValue(int value) { SetRankValueText(fmt::format("{0}", value)); }

void RankValue::SetRankValueText(const std::string& text) {
  if (value_) value_->SetText(text);
}

// ---- RankItemVisual

namespace {

std::string BoxPicture(int place) {
  switch (place) {
    case 1:
      return "Kit/gift_gold";
    case 2:
      return "Kit/gift_blue";
    case 3:
      return "Kit/gift_green";
    default:
      return "Kit/gift";
  }
}

}  // namespace

RankItemVisual::RankItemVisual(int place) : place_(place) { Sized(kBoxSize + 20, kBoxSize + 30); }

void RankItemVisual::Build() {
  auto& btn = Add<kit::Tappable>("box_btn", Size(), [] {});
  btn.SetSound("");
  boxSpine_ = &Add<GiftBoxSpine>("box_spine", kBoxSize, BoxPicture(place_));
  boxSpine_->SetPosition(kPlaces.boxSpine);
  auto& number =
      kit::Plate(*this, "place", kit::Raised(place_ == 1 ? kit::Gold : kit::Blue, ShapeStyle::kRound, 4), {40, 40});
  number.SetAnchor(Align::Bottom).SetPosition(kPlaces.number);
  kit::Text(number, "place_text", fmt::format("{0}", place_), kit::Light(24));
  pathEnd_ = &Add("path_end").SetPosition(kPlaces.pathEnd);
  boxMoveByPath_ = &AddComponent<MoveByPath>();
  // The path holds weak references, so it does not keep the box or its end point alive.
  boxMoveByPath_->param.movePath = {Weak<Node>(boxSpine_), Weak<Node>(pathEnd_), Weak<Node>(pathEnd_)};
  boxMoveByPath_->param.pathType = MoveByPathParam::Kind::CatmullRom;
  boxMoveByPath_->param.pathTime = 0.8s;
  boxMoveByPath_->param.pathCurve = Ease::InOutQuad;
  // Dividing by kBoxSize turns a size into a scale: the box, drawn at kBoxSize, ends its flight at
  // 0.8 of GiftBox::kFullSize.
  boxMoveByPath_->param.scale = MoveByPathParam::Change{1, GiftBox::kFullSize / kBoxSize * 0.8f, Ease::OutQuad};
}

void RankItemVisual::Setup(DailyRankPanel* panel, std::vector<Hint> items) {
  ui = panel;
  rewards = std::move(items);
}

// The copy goes under the panel when Setup gave one, otherwise under this box's parent, so without
// a panel the box must already have a parent. It takes over the panel and the rewards but builds
// its own spine and path.
RankItemVisual& RankItemVisual::Copy() const {
  Node& home = ui ? static_cast<Node&>(*ui) : *Parent();
  auto& copy = home.Add<RankItemVisual>(Name() + "_fly", place_);
  copy.SetWorldPosition(WorldRect().Center());
  // Keeps the size on screen the same under another parent: a box at world scale 0.5 under a home
  // at world scale 2 gets 0.25. Only x is read, so the scales are taken to be uniform.
  copy.SetScale(WorldScale().x / home.WorldScale().x);
  copy.ui = ui;
  copy.rewards = rewards;
  return copy;
}

// ---- RankProgressVisual

void RankProgressVisual::Build() {
  Sized(kSize.x, kSize.y);
  // Both backgrounds are built for each lane, and RefreshName turns one of them on, so a lane can
  // be set up again for another racer without a rebuild.
  selfBg_ = &kit::Plate(*this, "self_bg", kit::Flat(kit::kSand.Shaded(0.05f), 22), kSize);
  selfBg_->Style().borderWidth = 3;
  selfBg_->Style().borderColor = kSelfSail;
  otherBg_ = &kit::Plate(*this, "other_bg", kit::Flat(kit::kCream, 22), kSize);

  nameVisual_ = &Add("name_visual").Sized(170, 60).SetAnchor(Align::Left).SetPosition(kPlaces.nameVisual);
  nameText_ = &kit::Text(*nameVisual_, "name", "", kit::Ink(26), 170);
  loading_ = &kit::Icon(*nameVisual_, "loading", "Kit/ring", 40);
  AddClip(*loading_, "spin", [this](Tween clip) {
    clip.Append(Tween::Rotate(*loading_, -360, 1s).From(0).SetEase(Ease::Linear)).SetLoops(-1);
  });

  progressBg_ = &kit::Plate(*this, "progress_bg", kit::Flat(kit::kSand.Shaded(-0.12f), ShapeStyle::kRound),
                            {kTrackWidth, kTrackHeight});
  progressBg_->At(kTrackLeft + kTrackWidth / 2, -26);
  // The way sailed so far, so that a racer at the goal has a full track behind its medal.
  trackFill_ =
      &kit::Plate(*progressBg_, "track_fill", kit::Flat(kSelfSail, ShapeStyle::kRound), {kTrackHeight, kTrackHeight});
  // With the pivot on its left edge, the fill grows to the right when SetTrackFill changes its
  // width.
  trackFill_->SetPivot({0, 0.5f}).SetAnchor(Align::Left).SetPosition({0, 0});
  // A marker is a bar moved along the track with a point inside it. The refreshes copy the point's
  // world position to last_point and cur_point, which are children of the lane as the ship is, so
  // their local positions can be given to the ship directly.
  const auto marker = [this](std::string name, Node*& bar, Node*& point) {
    bar = &progressBg_->Add(std::move(name)).SetAnchor(Align::Left).SetPosition(kPlaces.bar);
    point = &bar->Add("point");
  };
  marker("last_progress", lastProgressBar_, lastProgressPoint_);
  marker("cur_progress", curProgressBar_, curProgressPoint_);
  finishFlag_ = &kit::Icon(*this, "finish_flag", "UIImage/race/race_finish", 44);
  finishFlag_->At(kTrackLeft + kTrackWidth + 20, -4);

  const float trackY = -4;
  // At x = -400, which is 80 beyond the lane's left edge at -320, so the boat sails in from
  // outside.
  startPoint_ = &Add("start_point").At(-kSize.x / 2 - 80, trackY);
  firstPoint_ = &Add("first_point").At(kTrackLeft, trackY);
  endPoint_ = &Add("end_point").At(kTrackLeft + kTrackWidth, trackY);
  // This place and that of cur_point hold only until the first refresh moves them to the racer's
  // progress.
  lastPoint_ = &Add("last_point").At(kTrackLeft, trackY);
  curPoint_ = &Add("cur_point").At(kTrackLeft, trackY);

  shipPoint_ = &Add("ship_point").At(kTrackLeft, trackY);
  // The boat bobs and the thread below fades, again and again: the still lane around them stays pictures.
  shipPoint_->AddComponent<engine::Restless>();
  // The boat and its bobbing stay within the lane, with its count beside the sail rather than above it.
  shipSpine_ = &shipPoint_->Add("ship").Sized(kShipSize, kShipSize).At(0, kShipRise);
  shipSail_ = &kit::Plate(*shipSpine_, "sail", kit::Flat(kSelfSail, 6), {16, 12});
  shipSail_->SetPosition(kPlaces.shipSail);
  kit::Icon(*shipSpine_, "hull", "UIImage/race/race_ship", kShipSize);
  for (const char* name : {"animation", "animation2"}) {
    // The two clips bob in opposite phase, and IdleAnimationName picks one by the parity of the
    // track, so neighbouring lanes don't move in step.
    const float lift = std::string_view(name) == "animation" ? 5.0f : -5.0f;
    AddClip(*shipSpine_, name, [this, lift](Tween clip) {
      clip.Append(Tween::Shift(*shipSpine_, {0, lift}, 0.7s).From(Vec2{0, -lift}).SetEase(Ease::InOutSine))
          .Append(Tween::Shift(*shipSpine_, {0, -lift}, 0.7s).SetEase(Ease::InOutSine))
          .SetLoops(-1);
    });
  }
  rankValue_ = &shipPoint_->Add<RankValue>("rank_value", 28, 24, true, true);
  // The lookup goes by the name that the RankValue constructor gives its icon; a change of that
  // name has to be made in both places.
  rankValue_->Find("icon")->SetActive(false);
  // Has to follow the creation of both ship_point and rank_value, since PlaceShip moves the two of
  // them.
  PlaceShip(shipPoint_->LocalPosition());

  // On the right, over the end of the track: the medal, then the box or, for the player, the claim.
  rankVisual_ = &Add("rank_visual")
                     .Sized(kRankVisualSize.x, kRankVisualSize.y)
                     .SetAnchor(Align::Right)
                     .SetPosition(kPlaces.rankVisual);
  rankBtn_ = &rankVisual_->Add<kit::Tappable>("rank_btn", Vec2{84, 84}, [] {});
  rankBtn_->SetSound("");
  rankBtn_->SetPosition(kPlaces.rankBtn);
  rankTag_ = &kit::Icon(*rankBtn_, "rank_tag", "Kit/rays", 96);
  rankTag_->SetColor(kit::Gold.top.WithAlpha(0.6f));
  rankNumImg1_ = &kit::Icon(*rankBtn_, "rank_num_1", "", 64);
  rankNumImg2_ = &kit::Icon(*rankBtn_, "rank_num_2", "", 72);
  boxBtn_ = &rankVisual_->Add<kit::Tappable>("box_btn", Vec2{72, 72}, [] {});
  boxBtn_->SetSound("");
  boxBtn_->SetPosition(kPlaces.boxBtn);
  boxImage_ = &kit::Icon(*boxBtn_, "box", "", 72);
  rewardBtn_ = &kit::Button(
      *rankVisual_, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnRewardBtn(); }, kClaimSize);
  rewardBtn_->SetSound("");
  rewardBtn_->SetPosition(kPlaces.rewardBtn);

  // The thread between one lane and the next: a faint line under the names, not a stub.
  lineSpine_ = &Add("line").Sized(kSize.x - 80, 2).SetAnchor(Align::Bottom).SetPosition(kPlaces.line);
  lineSpine_->AddComponent<engine::Restless>();
  kit::Plate(*lineSpine_, "thread", kit::Flat(kit::kSand.Shaded(-0.08f), 1), {kSize.x - 80, 2});
  AddClip(*lineSpine_, "animation", [this](Tween clip) {
    clip.Append(Tween::Fade(*lineSpine_, 0.4f, 0.8s).From(1)).Append(Tween::Fade(*lineSpine_, 1, 0.8s)).SetLoops(-1);
  });
  AddClip(*lineSpine_, "animation2", [this](Tween clip) {
    clip.Append(Tween::Fade(*lineSpine_, 1, 0.8s).From(0.4f)).Append(Tween::Fade(*lineSpine_, 0.4f, 0.8s)).SetLoops(-1);
  });
  AddComponent<TweenGraphView>("RaceLane");
}

void RankProgressVisual::OnEnable() {
  EventCenter::AddListener(RankRobotEvent::RobotProgressRefresh, WhileEnabled(),
                           [this](const EventObj& event) { OnRobotProgressRefresh(event); });
}

// The fields are stored before RefreshView, which reads all of them but the panel; that one waits
// for the claim.
void RankProgressVisual::Setup(DailyRankPanel* owner, bool first, std::string roleId, int trackIndex, float match) {
  panel = owner;
  isFirst = first;
  role = std::move(roleId);
  track = trackIndex;
  matchTime = match;
  RefreshView();
}

bool RankProgressVisual::IsSelf() const { return RankUtil::IsSelf(role); }

// The order matters: RefreshShip sets the last and current points and puts the boat at the last
// one, and PlayProgressAnim then reads those points. The entry, too, must come after it, or the
// refresh would pull the boat back from its start.
void RankProgressVisual::RefreshView() {
  RefreshName();
  RefreshRank();
  RefreshShip();
  PlayLineAnim();
  PlayShipIdleAnim();
  isFirst ? PlayFirstAnim() : PlayProgressAnim();
}

void RankProgressVisual::SetLineActive(bool active) { lineSpine_->SetActive(active); }

// On the entry the name part stays hidden until PlayShowNameView. While matchTime is above zero
// the spinner stands in for the name, but the text is filled in anyway, so the timer in
// PlayFirstAnim has only to swap the two. A robot that isn't found leaves the name blank.
void RankProgressVisual::RefreshName() {
  nameVisual_->SetActive(!isFirst);
  loading_->SetActive(matchTime > 0);
  nameText_->SetActive(matchTime <= 0);
  if (matchTime > 0) PlayClip(*loading_, "spin");
  const bool self = IsSelf();
  selfBg_->SetActive(self);
  otherBg_->SetActive(!self);
  nameText_->SetColor(self ? kSelfNameColor : kOtherNameColor);
  std::string name;
  if (self) {
    name = PersonalInformationManager::Instance().GetUserName();
  } else if (const DailyRankActivityManager* manager = DailyRank()) {
    if (const ARankRobot* robot = manager->GetRobot(role)) name = robot->Name();
  }
  nameText_->SetText(std::move(name));
}

// Only places 1 to 3 have a medal; for another place the medal is hidden, the flag shown, and the
// pictures left as they were. The limit also keeps the picture names right, as place 2 gives
// race_ind_02_02 with a single digit after the zero.
void RankProgressVisual::RefreshRank() {
  const DailyRankActivityManager* manager = DailyRank();
  if (!manager) return;
  const int place = manager->GetRoleRank(role);
  const bool podium = place >= 1 && place <= 3;
  // While progress is still to be shown the medal waits, though its pictures are set below
  // already; PlayProgressAnim reveals it once the boat has arrived.
  SetRankVisualActive(podium && !manager->NeedShowProgress(role));
  if (!podium) return;
  const bool self = IsSelf();
  const std::string number = fmt::format("UIImage/race/race_ind_02_0{0}", place);
  rankNumImg1_->SetActive(!self);
  rankNumImg2_->SetActive(self);
  UGUIExtensionImage::SetSprite(self ? *rankNumImg2_ : *rankNumImg1_, number);
  UGUIExtensionImage::SetSprite(*boxImage_, fmt::format("UIImage/race/race_icn_01_0{0}", place));
  rankTag_->SetActive(!self);
  boxBtn_->SetActive(!self);
  rewardBtn_->SetActive(self);
}

// Without a manager the progress counts as 0, and values outside 0 to 1 are clamped to keep the
// marker on the track. A progress of 0.4 puts it 100 along the track, at x = -10 in the lane, with
// a fill 100 long.
void RankProgressVisual::RefreshLastProgressView() {
  const DailyRankActivityManager* manager = DailyRank();
  const float progress = manager ? std::clamp(manager->GetRoleProgress(role, true), 0.0f, 1.0f) : 0;
  lastProgressBar_->At(progress * progressBg_->Size().x, 0);
  lastPoint_->SetWorldPosition(lastProgressPoint_->WorldPosition());
  SetTrackFill(progress * kTrackWidth);
}

// A length of zero or less hides the fill. Otherwise it is at least as wide as it is high, so that
// its round ends keep their shape: a length of 5 is drawn as 14, and 300 is cut to 250.
void RankProgressVisual::SetTrackFill(float length) {
  trackFill_->SetActive(length > 0);
  trackFill_->Sized(std::clamp(length, kTrackHeight, kTrackWidth), kTrackHeight);
}

// Moves only the target of the next sail. Boat and fill stay at the last progress until
// PlayProgressAnim takes them there.
void RankProgressVisual::RefreshCurProgressView() {
  const DailyRankActivityManager* manager = DailyRank();
  const float progress = manager ? std::clamp(manager->GetRoleProgress(role, false), 0.0f, 1.0f) : 0;
  curProgressBar_->At(progress * progressBg_->Size().x, 0);
  curPoint_->SetWorldPosition(curProgressPoint_->WorldPosition());
}

// Puts the boat and its count back to the last shown state, from which PlayProgressAnim starts.
// Without a manager it stops after placing the boat.
void RankProgressVisual::RefreshShip() {
  RefreshLastProgressView();
  RefreshCurProgressView();
  PlaceShip(lastPoint_->LocalPosition());
  const DailyRankActivityManager* manager = DailyRank();
  if (!manager) return;
  // The boat shows while its racer has neither a place nor a finish. A racer who has one keeps the
  // boat as long as its last stretch is still to be shown.
  const bool racing = manager->GetRoleRank(role) == 0 && !manager->IsRoleFinish(role);
  shipPoint_->SetActive(racing || manager->NeedShowProgress(role));
  if (const auto* record = manager->CurDailyRankData())
    rankValue_->SetUp(record->Kind, manager->GetRoleRankValue(role, true));
}

void RankProgressVisual::PlayLineAnim() { PlayClip(*lineSpine_, IdleAnimationName()); }

void RankProgressVisual::PlayShipIdleAnim() {
  shipSail_->Style().fill = Fill(IsSelf() ? kSelfSail : kOtherSail);
  trackFill_->Style().fill = Fill(IsSelf() ? kSelfSail : kOtherSail);
  PlayClip(*shipSpine_, IdleAnimationName());
}

// The steps run one after another, with delays that grow by track so the lanes start in turn. On
// track 2 the boat waits 0.24s and sails for 1s, and the name part appears 0.2s later, at 1.44s.
// The wait of matchTime seconds starts only when the NameVisual graph has completed, and then the
// name replaces the spinner.
void RankProgressVisual::PlayFirstAnim() {
  PlayShipMoveAnim(startPoint_->LocalPosition(), firstPoint_->LocalPosition(), shipAppearDelay * track, [this] {
    PlayShowNameView(nameAppearDelay * track, [this] {
      Timer::After(this, Seconds(matchTime), [this] {
        loading_->SetActive(false);
        nameText_->SetActive(true);
      });
    });
  });
}

void RankProgressVisual::PlayShowNameView(Seconds delay, Action complete) {
  nameVisual_->SetActive(false);
  Timer::After(this, delay, [this, complete = std::move(complete)] {
    nameVisual_->SetActive(true);
    Get<TweenGraphView>()->Play("NameVisual", complete);
  });
}

// Does nothing unless the manager has progress to show for this racer. Count and boat start
// together from the last values.
void RankProgressVisual::PlayProgressAnim() {
  DailyRankActivityManager* manager = DailyRank();
  if (!manager || !manager->NeedShowProgress(role)) return;
  rankValue_->DoRankValueChange(manager->GetRoleRankValue(role, true), manager->GetRoleRankValue(role, false));
  // A finished racer sails to the end of the track, whatever its current progress point says.
  const Node& to = manager->IsRoleFinish(role) ? *endPoint_ : *curPoint_;
  PlayShipMoveAnim(lastPoint_->LocalPosition(), to.LocalPosition(), 0s, [this] {
    DailyRankActivityManager* arrived = DailyRank();
    if (!arrived) return;
    // Marked before the refreshes below, because they ask for the last values and NeedShowProgress
    // again; RefreshShip would otherwise put the boat back where it set out, and RefreshRank would
    // keep the medal hidden.
    arrived->MarkShowProgress(role);
    const int place = arrived->GetRoleRank(role);
    RefreshShip();
    if (place >= 1 && place <= 3) {
      RefreshRank();
      PlayShowRankView({});
    }
  });
}

void RankProgressVisual::SetRankVisualActive(bool active) {
  rankVisual_->SetActive(active);
  finishFlag_->SetActive(!active);
}

void RankProgressVisual::PlayShowRankView(Action complete) {
  SetRankVisualActive(true);
  Get<TweenGraphView>()->Play("RankVisual", std::move(complete));
}

// An earlier move is killed so that two tweens don't pull at the same boat. The boat is put at its
// start before the delay, so it waits there and not at its old place.
void RankProgressVisual::PlayShipMoveAnim(Vec2 from, Vec2 to, Seconds delay, Action complete) {
  shipMove_.Kill();
  PlaceShip(from);
  shipMove_ = Tween::Sequence(this);
  if (delay > 0s) shipMove_.AppendInterval(delay);
  shipMove_
      .Append(Tween::Number(this, 0, 1, kShipMoveTime,
                            [this, from, to](float share) {
                              PlaceShip(Lerp(from, to, share));
                              // The fill follows the boat. During the entry the boat is left of
                              // the track, so the length is negative and the fill stays hidden: at
                              // x = -400 it is -290.
                              SetTrackFill(shipPoint_->LocalPosition().x - kTrackLeft);
                            }))
      .OnComplete(std::move(complete));
}

// The track runs from -110 to 140, so its middle is at 15. A boat at x = -10 has its count 41 to
// the right, one at x = 90 has it 41 to the left; it is worked out on each move, so the count
// changes sides during a sail.
void RankProgressVisual::PlaceShip(Vec2 at) {
  shipPoint_->SetLocalPosition(at);
  const bool ahead = at.x < kTrackLeft + kTrackWidth / 2;
  rankValue_->At((ahead ? 1 : -1) * (kShipSize / 2 + 14), kShipRise + 12);
}

// Each enabled lane hears the events of all robots and answers only to its own racer's id; an
// event whose first parameter isn't a string is ignored.
void RankProgressVisual::OnRobotProgressRefresh(const EventObj& event) {
  const auto* id = event.Param1.If<std::string>();
  if (!id || *id != role) return;
  RefreshShip();
  PlayProgressAnim();
}

// The network is needed only when the race runs on web time. The retry holds the lane weakly, as
// the lane may be gone by the time the pop-up closes, and it goes straight to Claim without a
// second check here.
void RankProgressVisual::OnRewardBtn() {
  SoundManager::PlaySound("button_click");
  const DailyRankActivityManager* manager = DailyRank();
  if (!manager) return;
  if (manager->UseWebTime() && !RankUtil::CheckNetworkOk([lane = Weak(this)] {
        if (lane) lane->Claim();
      }))
    return;
  Claim();
}

// A claim that the manager turns down changes nothing on screen and leaves the race unfinished.
// Errors are logged here, so they don't leave the button's handler.
void RankProgressVisual::Claim() {
  try {
    DailyRankActivityManager* manager = DailyRank();
    if (!manager) return;
    std::vector<Hint> rewards;
    if (!manager->TryClaimSelfRankRewards(rewards)) return;
    // The box flies out of the player's row into a screen of its own.
    manager->WaitForOwnScreen(rewards);
    // Read before FinishRank ends the race that the place belongs to.
    const int place = manager->GetRoleRank(role);
    if (panel)
      panel->PlayFlyBoxAnim(place, rewards, [] {
        // Runs from the panel's callback, after this method may long have returned, so the manager
        // is looked up again and the lane isn't captured.
        if (DailyRankActivityManager* next = DailyRank()) next->TryAutoPopNextRankStartPanel();
      });
    else
      manager->OwnScreenMissed();
    manager->FinishRank();
  } catch (const std::exception& error) {
    Logging::Error(error.what());
  }
}
