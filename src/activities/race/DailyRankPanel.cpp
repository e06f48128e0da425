/*
 * Draws the daily race's start screen, its race screen and the countdown they share, taking the
 * state from the DailyRank() manager each time a view is filled. Build creates the widgets once,
 * and OnOpen fills them with the current race. Leaving the race screen also settles a race that is
 * over, then goes on to a reward pop-up, the next race's start screen or the pop-up queue. Since
 * settling can itself announce the race's end, endedHere_ is set first, so that the screen does
 * not answer its own event.
 */
#include "activities/race/DailyRankPanel.h"

#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityData.h"
#include "activities/core/NewActivityManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/RankScreens.h"
#include "activities/race/RankUtil.h"
#include "activities/race/RankViews.h"
#include "config/topics/QvConfigManager.h"
#include "core/Tools.h"
#include "economy/rewards/GiftBoxSpine.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "engine/scene/Restless.h"
#include "engine/widgets/Label.h"
#include "profile/profile/PersonalInformationManager.h"
#include "resources/sound/SoundManager.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/anim/MoveByPath.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(DailyRankPanel, PanelLayer::PopFunc, PanelEffect::None, true, false);
REGISTER_PANEL(DailyRankStartPanel, PanelLayer::PopFunc, PanelEffect::TiledBlack, true, false);

namespace {

// Equals the number of placed racers at which IsOverForPlayer ends a race.
constexpr int kRewardedPlaces = 3;

// Ties a race kind to its two text keys. A kind without a row in the table below gets empty keys,
// and WriteDescription then hides the line.
struct KindKeys {
  RankEnum kind;
  std::string_view description, tip;
};
constexpr KindKeys kKindKeys[] = {
    {RankEnum::Word, "race_main_words", "race_tips_words"},
    {RankEnum::Level, "race_main_level", "race_tips_level"},
    {RankEnum::Score, "race_main_score", "race_tips_score"},
    {RankEnum::Butterfly, "race_main_butterfly", "race_tips_butterfly"},
    {RankEnum::GoldenLetter, "race_main_golden", "race_tips_golden"},
};

const KindKeys* KeysOf(RankEnum kind) {
  for (const KindKeys& keys : kKindKeys)
    if (keys.kind == kind) return &keys;
  return nullptr;
}

/// The title and the line about what today's race counts, by the key of the screen.
void WriteDescription(engine::Label& title, engine::Label& text, bool tip) {
  const DailyRankActivityManager* manager = DailyRank();
  if (!manager) return;
  // The number of rounds decides whether the title carries a numeral at all; the stage decides
  // which one.
  const int rounds = QvConfigManager::Instance().GetDailyRankRounds(ActivityClock::WeekDay(manager->UseWebTime()));
  kit::SetCaption(title, kit::Key("race_title", DailyRankTitleArgument(rounds, manager->RankIndex())));
  RankEnum kind = RankEnum::Level;
  int goal = 0;
  manager->GetNearlyRankInfo(kind, goal);
  const std::string_view key = tip ? DailyRankTipKey(kind) : DailyRankDescriptionKey(kind);
  // Set both ways, because the label is reused: a line hidden for one race must come back for the
  // next.
  text.SetActive(!key.empty());
  if (!key.empty()) kit::SetCaption(text, kit::Key(std::string(key), fmt::format("{0}", goal)));
}

}  // namespace

std::string_view DailyRankDescriptionKey(RankEnum kind) {
  const KindKeys* keys = KeysOf(kind);
  return keys ? keys->description : std::string_view();
}

std::string_view DailyRankTipKey(RankEnum kind) {
  const KindKeys* keys = KeysOf(kind);
  return keys ? keys->tip : std::string_view();
}

// The stage grows with each win and may pass the last numeral, so it is clamped: with four
// numerals, last is 3 and an index of 5 takes the fourth.
std::string DailyRankTitleArgument(int rounds, int index) {
  if (rounds < 2) return "";
  const int last = static_cast<int>(RankUtil::TitleExtends.size()) - 1;
  return std::string(RankUtil::TitleExtends[static_cast<size_t>(std::clamp(index, 0, last))]);
}

// ---- The countdown

void DailyRankActivityTimeVisual::Build() {
  Sized(300, 50);
  auto& row = kit::Row(*this, 10);
  clock_ = &kit::Icon(row, "clock", "UIImage/race/race_clock", 44);
  // It rocks every second: what the dialog draws before and after it stays pictures.
  clock_->AddComponent<engine::Restless>();
  timeText_ = &kit::Text(row, "time", "", kit::Ink(30));
  AddClip(*clock_, "biao", [this](Tween clip) {
    // One loop lasts a second: 0.25s from -12 to 12 degrees, 0.25s back, then 0.5s of rest. Ending
    // at -12, where the next loop begins, avoids a jump.
    clip.Append(Tween::Rotate(*clock_, 12, 0.25s).From(-12).SetEase(Ease::InOutSine))
        .Append(Tween::Rotate(*clock_, -12, 0.25s).SetEase(Ease::InOutSine))
        .AppendInterval(0.5s)
        .SetLoops(-1);
  });
}

void DailyRankActivityTimeVisual::OnEnable() {
  // Stops whatever is still running, so that showing the node again starts one clip from its
  // beginning.
  clock_->GetOrAdd<Animator>().StopAll();
  PlayClip(*clock_, "biao");
}

// The activity acts as a switch: while it is null, RefreshTimeText leaves the text as it is. The
// time itself comes from the manager.
void DailyRankActivityTimeVisual::Init(ActivityData* counted) {
  activity = counted;
  RefreshTimeText();
}

void DailyRankActivityTimeVisual::RefreshTimeText() {
  const DailyRankActivityManager* manager = DailyRank();
  if (!activity || !manager) return;
  // Checked before the clock, because a race can be over with time left, once the player or three
  // racers are placed.
  if (manager->CurDailyRankData() && manager->IsRankFinish())
    return kit::SetCaption(*timeText_, kit::Key("race_finished"));
  // With no race running and none to join there is no clock, and the last text stays.
  if (const auto left = manager->RaceClock()) timeText_->SetText(Tools::TimeLeftText(*left));
}

// ---- The start screen

void DailyRankStartPanel::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 660, .onClose = [this] {
                                         SoundManager::PlaySound("button_click");
                                         CloseSelf();
                                       }});
  // Looked up by name, so the dialog must have been built first.
  titleText_ = Find<engine::Label>("title");
  kit::Icon(body, "picture", "UIImage/race/race_start", 220);
  timeVisual_ = &body.Add<DailyRankActivityTimeVisual>("time_visual");
  tipText_ = &kit::Paragraph(body, "", 32);
  kit::Button(body, "accept", kit::Green, kit::Key("race_start"), [this] { OnStartButton(); }).SetSound("");
}

void DailyRankStartPanel::OnOpen(const PanelData&) {
  RefreshView();
  RefreshStartButton();
}

void DailyRankStartPanel::RefreshView() {
  const DailyRankActivityManager* manager = DailyRank();
  if (!manager) return;
  timeVisual_->Init(manager->GetNearlyActivity());
  WriteDescription(*titleText_, *tipText_, true);
}

ARankActivityManager* DailyRankStartPanel::Race() const { return DailyRank(); }

void DailyRankStartPanel::ShowRace() const { UI().ShowPanel<DailyRankPanel>(); }

// ---- The race screen

void DailyRankPanel::Build() {
  kit::Veil(*this);
  auto& body = kit::Dialog(*this, "", {.width = 700, .onClose = [this] {
                                         SoundManager::PlaySound("button_click");
                                         CloseSelf();
                                       }});
  titleText_ = Find<engine::Label>("title");
  auto& top = kit::Row(body, 40);
  timeVisual_ = &top.Add<DailyRankActivityTimeVisual>("time_visual");
  kit::IconButton(
      top, "explain", "Kit/info", [this] { OnExplainBtn(); }, 56)
      .SetSound("");
  auto& about = kit::Row(body, 16);
  // Two lines where a language needs them, rather than a line shrunk below reading size.
  TextStyle tip = kit::Ink(28);
  tip.weight = FontWeight::Bold;
  tip.wrap = true;
  tipText_ = &kit::Text(about, "tip", "", tip, 440);
  rankValue_ = &about.Add<RankValue>("rank_value", 48, 32, true, true);
  auto& boxes = kit::Row(body, 40);
  // Boxes are added in the order of places, so itemVisuals_[0] belongs to place 1. InitRewardView
  // and PlayFlyBoxAnim rely on that offset of one.
  for (int place = 1; place <= kRewardedPlaces; ++place)
    itemVisuals_.push_back(&boxes.Add<RankItemVisual>(fmt::format("box_{0}", place), place));
  raceItemContent_ = &kit::Column(body, 14);
}

void DailyRankPanel::OnOpen(const PanelData&) {
  // Cleared on each opening, since the flag stays true after a close or a claim and would make the
  // screen ignore a race ended elsewhere.
  endedHere_ = false;
  EventCenter::AddListener(DailyRankEvent::OnFinishRank, WhileOpen(), [this] { OnRaceEndedElsewhere(); });
  InitView();
}

// Reacts to OnFinishRank, which FinishRank sends for every race end, so the flag separates this
// screen's own endings from the others.
void DailyRankPanel::OnRaceEndedElsewhere() {
  if (endedHere_) return;
  UI().HidePanel(this, {}, std::nullopt, true);
  // A reward pop-up takes precedence, and neither the next race nor the queue is started over it.
  if (NewActivityManager::Instance().TryPopAutoRewardedPanel()) return;
  if (DailyRankActivityManager* manager = DailyRank()) manager->TryAutoPopNextRankStartPanel();
  PopOperationManager::Instance().TryShow();
}

void DailyRankPanel::InitView() {
  const DailyRankActivityManager* manager = DailyRank();
  if (!manager) return;
  timeVisual_->Init(manager->GetNearlyActivity());
  InitRewardView();
  InitDescription();
  InitProgressView();
}

void DailyRankPanel::InitRewardView() {
  // Not checked for null here: InitView returns before this call when there is no manager.
  const DailyRankActivityManager* manager = DailyRank();
  for (size_t i = 0; i < itemVisuals_.size(); ++i) {
    itemVisuals_[i]->SetActive(true);
    itemVisuals_[i]->Setup(this, manager->GetRankRewards(static_cast<int>(i) + 1));
  }
}

void DailyRankPanel::InitDescription() { WriteDescription(*titleText_, *tipText_, false); }

void DailyRankPanel::InitProgressView() {
  // The lanes are built anew on each call; without this, reopening the screen would add a second
  // set below the first.
  raceItemContent_->DestroyChildren();
  DailyRankActivityManager* manager = DailyRank();
  auto* record = manager ? manager->CurDailyRankData() : nullptr;
  rankValue_->SetActive(record != nullptr);
  if (!record) return;
  const std::string me = PersonalInformationManager::Instance().GetUserId();
  const int shown = manager->GetRoleRankValue(me, true);
  rankValue_->SetUp(record->Kind, shown);
  // The number starts at the value last shown and runs up to the real one, for example from 3 to 7
  // after a gain of 4 since the last showing.
  if (manager->NeedShowProgress(me)) rankValue_->DoRankValueChange(shown, manager->GetRoleRankValue(me, false));
  const std::vector<std::string> roles = manager->RolesInOrder();
  int matched = 0;
  // The search for opponents is played on the race's first showing. The mark is saved at once, so
  // a restart does not play it again.
  if (!record->Shown) {
    record->Shown = true;
    matched = RankUtil::RandomRange(1, 4);
    manager->SaveRank();
  }
  const int count = static_cast<int>(roles.size());
  for (int i = 0; i < count; ++i) {
    float matchTime = 0;
    // Picks the last `matched` lanes: with 5 lanes and matched at 2, these are lanes 3 and 4. If
    // RandomUnit() gives 0.5 the factor is 0.5, so their times are 2 and 2.5. Lower lanes thus
    // tend to fill later, and the other lanes keep 0.
    if (matched > 0 && matched >= count - i)
      matchTime = (0.2f + 0.6f * RankUtil::RandomUnit()) * static_cast<float>(i + 1);
    auto& lane = raceItemContent_->Add<RankProgressVisual>(fmt::format("lane_{0}", i));
    lane.SetActive(true);
    lane.Setup(this, matched > 0, roles[static_cast<size_t>(i)], i, matchTime);
    lane.SetLineActive(i < count - 1);
  }
}

void DailyRankPanel::OnExplainBtn() {
  SoundManager::PlaySound("button_click");
  CloseSelf(true);
}

void DailyRankPanel::OnInvokeNativeBackTrigger() {
  SoundManager::PlaySound("button_click");
  CloseSelf();
}

// Shared by the cross, the back key and the explain button, so each of them settles a race that is
// over. While the race is still on, nothing is settled and no next race is offered.
void DailyRankPanel::CloseSelf(bool explain) {
  endedHere_ = true;
  UI().HidePanel(this, {}, std::nullopt, true);
  DailyRankActivityManager* manager = DailyRank();
  // Without a manager the result is None, which also keeps the call through the manager below from
  // being reached.
  const RankSettle settled = manager ? manager->SettleOverRank() : RankSettle::None;
  // A place left unclaimed is shown paid at once; that pop-up's close goes on with the queue.
  if (settled == RankSettle::Paid && NewActivityManager::Instance().TryPopAutoRewardedPanel()) return;
  if (explain)
    UI().ShowPanel<DailyRankStartPanel>();
  else if (settled != RankSettle::None)
    manager->TryAutoPopNextRankStartPanel();
  PopOperationManager::Instance().TryShow();
}

// The claim has ended the race by itself, so the end event must not close this screen during the
// animation. `complete` also runs, at once, when the place has no box.
void DailyRankPanel::PlayFlyBoxAnim(int rank, const std::vector<Hint>& rewards, Action complete) {
  endedHere_ = true;
  if (rank < 1 || rank > static_cast<int>(itemVisuals_.size())) {
    // The rewards are shown by the race's pop-up at home instead.
    if (DailyRankActivityManager* manager = DailyRank()) manager->OwnScreenMissed();
    if (complete) complete();
    return;
  }
  // A copy flies while the box in the row stays where it is.
  RankItemVisual& copy = itemVisuals_[static_cast<size_t>(rank) - 1]->Copy();
  GiftBoxSpine& box = copy.BoxSpine();
  copy.BoxMoveByPath().pfItem = &box;
  box.SetSorting("Pop", 1000).SetBlocksInput(false);
  copy.BoxMoveByPath().FixedPath();

  OpenGiftBoxUIArgs args;
  args.owner = &copy;
  args.boxTransform = &box;
  args.boxMoveByPath = &copy.BoxMoveByPath();
  args.rewards = rewards;
  RankScreens::FillGiftBoxTargets(args);
  // The claim button hides this panel before the final callback runs, and the copy may be gone by
  // then, so it is held weakly and tested before it is destroyed.
  const Weak<RankItemVisual> fly(&copy);
  args.onBoxFlyAnimStart = [](OpenGiftBoxUI& ui) { ui.PlayShowBg(); };
  args.onGetBtnClick = [this](OpenGiftBoxUI& ui) {
    UI().HidePanel(this, {}, std::nullopt, true);
    ui.PlayHideBg();
  };
  box.BindTo(args, {.fly = boxFlySpineDelay,
                    .jump = boxJumpSpineDelay,
                    .open = boxOpenSpineDelay,
                    .openParticle = boxOpenParticleDelay});
  RankScreens::ShowGiftBox(DailyRank(), args, [fly, complete = std::move(complete)] {
    if (fly) fly->Destroy();
    if (complete) complete();
  });
}
