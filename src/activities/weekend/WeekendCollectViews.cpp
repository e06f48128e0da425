/*
 * Draws the weekend collection's home entry, level button, grid item and time tag, and holds the
 * table of themes that gives them names and paths. Both entries extend AActivityEnter and set
 * themselves up in Init, which can run repeatedly, so it drops its event listeners before adding
 * them again; OnDisable drops them too. The home entry picks its icon's clip from its red notice
 * and rewrites the time left in steps. The level button gathers the boxes' targets in Init, then
 * turns each count it is told of into a text and a bar.
 */
#include "activities/weekend/WeekendCollectViews.h"

#include "core/ObjectPool.h"

#include <algorithm>

#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityData.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Image.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/notice/RedNotice.h"
#include "ui/panel/PanelSetting.h"

REGISTER_TEMPLATE(WeekendCollectGridScript, GameDynamicRes::WeekCollectGridPrefab);
static const bool kPooled = Word::ObjectPool::Standing(GameDynamicRes::WeekCollectGridPrefab, 32);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 spine{0, 0};
  Vec2 icon{0, 14};
  Vec2 slicedFilledImage{0, 16};
} kPlaces;

constexpr Seconds kButtonInitDelay = 0.3s;
constexpr int kGridItemOrder = 2500;

WeekendCollectionManager* Weekend() {
  return NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
}

/// The theme's animated icon of the home entry: still, or celebrating a box to open.
class WeekendEnterSpine : public Node {
 public:
  explicit WeekendEnterSpine(std::string picture) : picture_(std::move(picture)) {}

 private:
  void Build() override {
    Sized(100, 100);
    Node& icon = kit::Icon(*this, "icon", picture_, 86);
    // Eases scale and rotation back to rest, because the celebration may be cut off in mid-swing.
    // Both clip names must match those GetAnimName returns.
    AddClip(*this, "jingzhi",
            [&icon](Tween clip) { clip.Append(Tween::Scale(icon, 1, 0.2s)).Join(Tween::Rotate(icon, 0, 0.2s)); });
    // One round takes 1.78 seconds, pause included, and ends at scale 1 and rotation 0, so the
    // next starts without a jump. The swing from 8 to -8 takes twice as long as the one before it
    // because it covers twice the angle.
    AddClip(*this, "wancheng", [&icon](Tween clip) {
      clip.Append(Tween::Scale(icon, 1.12f, 0.35s).SetEase(Ease::OutBack))
          .Append(Tween::Rotate(icon, 8, 0.12s))
          .Append(Tween::Rotate(icon, -8, 0.24s))
          .Append(Tween::Rotate(icon, 0, 0.12s))
          .Append(Tween::Scale(icon, 1, 0.35s))
          .AppendInterval(0.6s)
          .SetLoops(-1);
    });
  }

  std::string picture_;
};

// Registers under the very path that LoadSpine asks for, as both take it from EnterSpineUrl.
void RegisterEnterSpines() {
  for (const int id :
       {NewActivityId::ID_WEEKCOLLECT_1, NewActivityId::ID_WEEKCOLLECT_2, NewActivityId::ID_WEEKCOLLECT_3})
    engine::Templates::Register(WeekendTheme::EnterSpineUrl(id), [id] {
      return std::make_unique<WeekendEnterSpine>(WeekendAcViewManager::WeekendCollectBtnIcon(id));
    });
}

const bool kEnterSpinesRegistered = (RegisterEnterSpines(), true);

}  // namespace

// The countdown holder

void LeftTimeShow::Build() {
  countDownText_ = &kit::TimeTag(*this, "left_time");
  // Takes the size of the frame around the label, not of the text, so whoever anchors this holder
  // places the whole tag.
  Sized(countDownText_->Parent()->Size().x, countDownText_->Parent()->Size().y);
}

// Themes

namespace {

struct ThemeRow {
  int activityId;
  WeekendTheme::Look look;
};

// The three themes, which take turns; the first stands for any other id.
const ThemeRow kThemes[] = {
    {NewActivityId::ID_WEEKCOLLECT_1,
     {"LasVegas", GameDynamicRes::WeekendCollectBtnPath_1, GameDynamicRes::WeekendCollectProgressPath_1,
      GameDynamicRes::WeekendCollectTipSpine1, "theme_start_subtitle001"}},
    {NewActivityId::ID_WEEKCOLLECT_2,
     {"Danube", GameDynamicRes::WeekendCollectBtnPath_2, GameDynamicRes::WeekendCollectProgressPath_2,
      GameDynamicRes::WeekendCollectTipSpine2, "theme_start_subtitle002"}},
    {NewActivityId::ID_WEEKCOLLECT_3,
     {"Rio", GameDynamicRes::WeekendCollectBtnPath_3, GameDynamicRes::WeekendCollectProgressPath_3,
      GameDynamicRes::WeekendCollectTipSpine3, "theme_start_subtitle003"}},
};

}  // namespace

// Returns null for an id that is not in the table. The pointer leads into static data, so it stays
// valid and must not be freed.
const WeekendTheme::Look* WeekendTheme::LookOf(int activityId) {
  for (const ThemeRow& row : kThemes)
    if (row.activityId == activityId) return &row.look;
  return nullptr;
}

// Falls back to the first theme, so an id of -1 gives LasVegas. The view is of the table's own
// row, not of a temporary copy.
std::string_view WeekendTheme::Name(int activityId) {
  const Look* look = LookOf(activityId);
  return (look ? *look : kThemes[0].look).name;
}

// The second theme, for example, gives
// UIPrefab/Elements/WeekendCollection/Danube/WeekendEnterSpine.
std::string WeekendTheme::EnterSpineUrl(int activityId) {
  return fmt::format("UIPrefab/Elements/WeekendCollection/{0}/WeekendEnterSpine", Name(activityId));
}

// The home entry

WeekendCollectionEnter::WeekendCollectionEnter() : AActivityEnter("Kit/star") {
  // The base's own icon is only hidden; the animated one is loaded under a new node beside it.
  GetIcon().SetActive(false);
  spineParent = &GetIcon().Parent()->Add("spine");
  // The time left takes the place of the name, as on the other timed entries.
  mTimeCon = Find("tag");
  mTimeText = mTimeCon->Find<Label>("text");
}

void WeekendCollectionEnter::SetActivityId(int id) {
  // Set before Init, which derives the icon's path from it.
  activityId = id;
  Init();
}

void WeekendCollectionEnter::Init() {
  AActivityEnter::Init();
  LoadSpine();
  // Bound after LoadSpine, so the icon already exists when the notice calls back, and each call
  // picks the clip anew.
  GetRedNotice().Bind(GetStepNotice(), [this](const std::string&, RedNotice&) { PlayIconAnimation(); });
  UpdateTimeCon();
  // A repeated Init must not listen twice.
  EventCenter::RemoveListeners(&listeners_);
  // Other activities send these events too, so the type is checked. The event only triggers the
  // update; UpdateTimeCon reads the entry's own data.
  const auto onActivity = [this](const EventObj& event) {
    const auto* data = event.Param1.If<ActivityData*>();
    if (data && *data && (*data)->ActivityType == NewActivityType::TYPE_WEEK_COLLECT) UpdateTimeCon();
  };
  EventCenter::AddListener(EventKeys::EventOnActivityOpen, &listeners_, onActivity);
  EventCenter::AddListener(EventKeys::EventOnActivityClose, &listeners_, onActivity);
}

void WeekendCollectionEnter::OnDisable() {
  AActivityEnter::OnDisable();
  EventCenter::RemoveListeners(&listeners_);
}

bool WeekendCollectionEnter::TryEnter() {
  Analysis::Logger::Log("las_vegas_collect_page", {{"source", "main_icon"}});
  return AActivityEnter::TryEnter();
}

std::string WeekendCollectionEnter::GetAnimName() const { return GetRedNotice().IsNotice() ? "wancheng" : "jingzhi"; }

void WeekendCollectionEnter::LoadSpine() {
  const std::string path = WeekendTheme::EnterSpineUrl(activityId);
  // With the same theme and a living icon, only the clip is restarted; nothing is loaded again.
  if (path == iconSpinePath && goSpine) return PlayIconAnimation();
  WzResTool::Destroy(goSpine.Get());
  goSpine = {};
  // Kept even if the load below fails. The check above also wants a living icon, so the next call
  // tries again.
  iconSpinePath = path;
  goSpine = WzResTool::InstantiateSync<Node>(path, *spineParent);
  if (goSpine) goSpine->SetPosition(kPlaces.spine);
  PlayIconAnimation();
}

void WeekendCollectionEnter::PlayIconAnimation() {
  if (goSpine) PlayClip(*goSpine, GetAnimName());
}

void WeekendCollectionEnter::UpdateTimeCon() {
  const ActivityData* data = GetActivityData();
  mTimeCon->SetActive(data && !data->IsOver());
}

void WeekendCollectionEnter::Update() {
  AActivityEnter::Update();
  const ActivityData* data = GetActivityData();
  if (!data || !mTimeText) return;
  // Prefers the activity's own clock and uses the shared one while the activity has no base
  // object.
  const int64_t now = GetActivityBase() ? GetActivityBase()->Now() : ActivityClock::Now();
  // The first call passes because lastUpdateTime is still 0; later ones wait until stepTime has
  // gone by, which spares formatting the text every frame.
  if (lastUpdateTime != 0 && static_cast<float>(now - lastUpdateTime) < stepTime) return;
  lastUpdateTime = now;
  if (!data->IsOver()) mTimeText->SetText(Tools::TimeLeftText(data->DurCloseTime() - now));
}

// The level's button

WeekendCollectBtnScript::WeekendCollectBtnScript() : AActivityEnter(GameDynamicRes::WeekendCollectBtnPath_1) {
  // The theme's icon stands free of the disc, larger than it.
  Node* disc = GetIcon().Parent();
  // The icon has to leave the disc before the disc is hidden, or it would vanish with its parent.
  GetIcon().SetParent(Face()).SetPosition(kPlaces.icon);
  disc->SetActive(false);
  if (Node* tag = Find("tag")) tag->SetActive(false);
  // Tall enough for a readable count where the level shows its entries at four fifths of their size.
  slicedFilledImage = &Face().Add<kit::Bar>("progress", Vec2{118, 36}, kit::Gold);
  slicedFilledImage->SetAnchor(Align::Bottom).SetPosition(kPlaces.slicedFilledImage);
  // A child of the icon, so it follows the icon's moves and scaling.
  centerPoint_ = &GetIcon().Add("center");
  AddClip(*this, "arrive", [this](Tween clip) { clip.Append(Tween::Punch(GetIcon(), 0.25f, 0.35s)); });
}

// The button has no fixed id: it follows the run the manager names as nearly due, or the first
// theme when there is none.
int WeekendCollectBtnScript::GetActivityId() const {
  const WeekendCollectionManager* weekend = Weekend();
  const ActivityData* nearly = weekend ? weekend->GetNearlyActivity() : nullptr;
  return nearly ? nearly->ActivityId : NewActivityId::ID_WEEKCOLLECT_1;
}

float WeekendCollectBtnScript::GetIconSize(int activityId) {
  return activityId == NewActivityId::ID_WEEKCOLLECT_3 ? 150 : 111;
}

void WeekendCollectBtnScript::OnEnable() {
  AActivityEnter::OnEnable();
  // Init waits 0.3 seconds and is tied to the button staying enabled. Until it has run, no
  // listener is attached and the count is not refreshed.
  Timer::After(WhileEnabled(), kButtonInitDelay, [this] { Init(); });
}

void WeekendCollectBtnScript::Init() {
  AActivityEnter::Init();
  // Init runs at every enabling, so without this the targets would pile up.
  ItemValue.clear();
  if (const ActivityData* data = GetActivityData()) {
    for (const auto& detail : data->Details)
      for (const ItemCondition* condition : detail->GetConditions<ItemCondition>())
        ItemValue.push_back(condition->Target());
  }
  std::ranges::sort(ItemValue);
  const int id = GetActivityId();
  // The icons are drawn for a disc of 111; Rio's reaches past it.
  const float size = GetIconSize(id) * 0.8f;
  GetIcon().SetPicture(WeekendAcViewManager::WeekendCollectBtnIcon(id));
  // Gives 120 for the third theme (150 times 0.8) and 88.8 for the others.
  GetIcon().Sized(size, size);
  EventCenter::RemoveListeners(&listeners_);
  EventCenter::AddListener(WeekendCollectEvent::WeekendCollectItemEnd, &listeners_,
                           [this](const EventObj& event) { OnCollectItemChange(event); });
  const WeekendCollectionManager* weekend = Weekend();
  // Comes last because it needs the targets gathered above; without a manager the count starts at
  // 0.
  RefreshCollectProgress(weekend ? weekend->GetCurCollectItemCount() : 0);
}

void WeekendCollectBtnScript::OnCollectItemChange(const EventObj& event) {
  // The event carries the new total, not an increase. If it holds no int, the known count stays,
  // and the clip plays either way.
  RefreshCollectProgress(event.Param1.Or<int>(curItemSum));
  PlayClip(*this, "arrive");
}

void WeekendCollectBtnScript::OnDisable() {
  AActivityEnter::OnDisable();
  TimerManager::Instance().RemoveCountDownListener(std::string(WeekendBtnCountDown));
  EventCenter::RemoveListeners(&listeners_);
}

bool WeekendCollectBtnScript::TryEnter() {
  Analysis::Logger::Log("las_vegas_collect_page", {{"source", "level_icon"}});
  return AActivityEnter::TryEnter();
}

// Shows the count against the nearest target above it. With targets 10, 30 and 60, a count of 12
// gives 12/30 and a fill of 0.4, while exactly 30 already moves on to 30/60. Past the last target
// it keeps that one: 70 gives 70/60 and a fill above 1. The targets may come in any order.
std::pair<std::string, float> WeekendCollectBtnScript::ProgressOf(int count, const std::vector<int>& targets) {
  int next = 0, most = 0;
  for (const int target : targets) {
    // Here 0 means that no target has been found yet, so targets are expected to be positive.
    if (target > count && (next == 0 || target < next)) next = target;
    most = std::max(most, target);
  }
  // A count below the largest target means the loop found a next one; otherwise the largest is
  // shown.
  const int shown = count < most ? next : most;
  // With no targets, shown is 0 and the fill stays 0 instead of dividing by zero.
  const float fill = shown > 0 ? static_cast<float>(count) / static_cast<float>(shown) : 0;
  return {fmt::format("{0}/{1}", count, shown), fill};
}

void WeekendCollectBtnScript::RefreshCollectProgress(int count) {
  // Remembered as the fallback for an event without a count.
  curItemSum = count;
  const auto [text, fill] = ProgressOf(count, ItemValue);
  slicedFilledImage->GetLabel().SetText(text);
  // ProgressOf may return more than 1 once the last target is passed; the text keeps the true
  // count, but the bar stops at full.
  slicedFilledImage->SetValue(std::min(fill, 1.0f));
}

// The item on a cell

void WeekendCollectGridScript::Reset() {
  // Items are pooled, so one may come back still turned from its last use.
  SetRotation(0);
  // Sets layer and order again for each use, so the icon does not depend on what an earlier user
  // left.
  Icon().SetSorting(NameOf(PanelLayer::Game), kGridItemOrder);
}
