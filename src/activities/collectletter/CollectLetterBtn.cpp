/*
 * Builds the letter-collecting entry, with its badge, progress bar, clock and stage reward, and
 * runs its animations as chains of callbacks. `TryPlayAddProgressAnim` compares the saved animated
 * stage and score with the manager's current ones, raises the bar stage by stage and saves the new
 * position once the rise ends. `TryClaimReward` takes the rewards and shows them in a flight or a
 * shared panel, after which `FlyBack` sets the bar up for the current stage. `animating_` spans
 * the rise and the claim: `InitView` asked for meanwhile is put off until `EndAnimation`. The bar,
 * the reward visual and the flows are shared by these steps, so the next one starts from the
 * completion of the one before.
 */
#include "activities/collectletter/CollectLetterBtn.h"

#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/collectletter/CollectLetterTypeActivity.h"
#include "activities/collectletter/CollectLetterUI.h"
#include "activities/collectletter/DCollectLetter.h"
#include "activities/collectletter/FlyCollectLetterEffect.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityData.h"
#include "activities/core/Conditions.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/RewardUtil.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "engine/widgets/Particles.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/panel/UIManager.h"
#include "ui/tips/AutoLayoutTipPanel.h"
#include "ui/widgets/Progress.h"

namespace {

// Can be null, so callers test the result before using it.
CollectLetterTypeActivity* LettersType() { return CollectLetterManager::Instance().ActivityManager(); }

/// The screen of a claim is up and holds its rewards; one that failed to open has said so already.
void OwnScreenShown() {
  if (CollectLetterTypeActivity* type = LettersType()) type->OwnScreenShown();
}

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{0, 6};
  Vec2 numBg{0, 12};
  Vec2 letters{0, 2};
  Vec2 middle{-6, 0};
  Vec2 fiestaTitle{0, 44};
  Vec2 tempBar{0, 0};
  // With the title at 44, the bar at 0 and the time at -46, y grows upwards from the middle node.
  Vec2 time{0, -46};
  Vec2 clock{22, 0};
  Vec2 timeText{14, 0};
} kPlaces;

// The whole entry. Inside `CollectLetterItemVisual` the same name means that class's own constant,
// a single number, which hides this one.
constexpr Vec2 kSize{420, 150};
// Shared by the flying badge and the badge on the entry, so that the two have the same size.
constexpr float kBadgeSize = 124;
constexpr Seconds kRiseTime = 0.6s;
/// How long the last sparks of a trail stay once their flight has landed.
constexpr Seconds kTrailFade = 0.6s;

/// The little tiles of light that a flying reward leaves behind, and the confetti behind a stage's reward.
const ParticleStyle kTrailSparks{.picture = "UIImage/collect_letter/fiesta_trail",
                                 .colors = {kit::Gold.top, kWhite, kit::Gold.bottom},
                                 .rate = 40,
                                 .life = {0.3f, 0.6f},
                                 .speed = {10, 50},
                                 .size = {16, 30},
                                 .spin = {-90, 90},
                                 .endScale = 0.2f};
const ParticleStyle kBackgroundConfetti{.picture = "UIImage/collect_letter/fiesta_confetti",
                                        .colors = {kit::Gold.top, kit::Coral.top, kit::Blue.top, kWhite},
                                        .life = {0.6f, 1.1f},
                                        .speed = {60, 140},
                                        .size = {14, 24},
                                        .spin = {-240, 240},
                                        .gravity = {0, -160},
                                        .speedKept = 0.2f,
                                        .endScale = 0.4f,
                                        .burst = 10};
const ParticleStyle kArriveSparks{.picture = "Kit/sparkle",
                                  .colors = {kWhite, kit::Gold.top},
                                  .life = {0.3f, 0.55f},
                                  .speed = {120, 260},
                                  .size = {18, 34},
                                  .speedKept = 0.05f,
                                  .endScale = 0.2f,
                                  .burst = 14};

/// The trail of a flight: a ribbon and sparks that keep to the flying copy, drawn above the screens it crosses, and
/// fade out once they are let go.
class TrailEffect : public Node {
 public:
  // `along_` is held weakly: if the flying copy is destroyed before `LetGo`, the trail stays where
  // it last was instead of reading a dead node.
  explicit TrailEffect(Node* along) : along_(along) {}

  // Needs `Build` to have run, since that is where `sparks_` is set. The node outlives the call by
  // `kTrailFade`, 0.6s, which equals the longest life in `kTrailSparks`; lengthen that life and
  // the fade has to grow with it, or the last sparks are cut off.
  void LetGo() {
    along_ = nullptr;
    sparks_->DestroyWhenDone();
    Timer::After(this, kTrailFade, [this] { Destroy(); });
  }

 protected:
  void Build() override {
    // It lies above the screens that the flight crosses, so it must not take the taps meant for
    // them.
    SetSorting(platform::NameOf(PanelLayer::PopFunc), 1000).SetBlocksInput(false);
    Add<Trail>("ribbon", 22.0f, 0.25f).SetColor(kit::Gold.top.WithAlpha(0.7f));
    sparks_ = &Add<Particles>("sparks", kTrailSparks);
    // Puts the trail on the flying copy at once, rather than leaving it at its parent's place
    // until the first `Update`.
    Follow();
  }
  void Update() override { Follow(); }

 private:
  void Follow() {
    if (Node* along = along_.Get()) SetWorldPosition(along->WorldRect().Center());
  }

  Weak<Node> along_;
  Particles* sparks_ = nullptr;
};

/// Instantiated by `ShowTrailEffect`: the template of a flight's trail.
Node& pfTrailEffect(Node& content, Node* along) { return content.Add<TrailEffect>("trail_effect", along); }

std::string ItemImage(const DataItem* item) { return item ? item->item_image_big : std::string(); }

/// Spaced, so that two letters read as two.
std::string Spaced(const std::string& letters) { return Text::Join(Text::Characters(letters), " "); }

// Shared by the reward tip and the lock tip, so that both stand and close alike.
AutoLayoutTipPanel::BasicSetting TipBasics() {
  return {.Padding = Insets::All(10),
          .ArrowTargetOffset = {0, 56},
          .BestDirection = AutoLayoutTipPanel::Direction::Top,
          .TouchClose = true};
}

}  // namespace

// A stage's reward

CollectLetterItemVisual::CollectLetterItemVisual() {
  SetSizeDelta({kSize, kSize});
  // A still sunburst, with a throw of confetti each time it comes back: nothing here moves for ever.
  bgParticle_ = &Add("bg_particle");
  kit::Icon(*bgParticle_, "rays", "Kit/sunburst", kSize * 1.7f);
  backgroundGlints_ = &bgParticle_->Add<Particles>("confetti", kBackgroundConfetti);
  backgroundGlints_->SetSizeDelta({kSize * 0.6f, kSize * 0.6f});
  trailEffectContent_ = &Add("trail");
  btn_ = &Add<kit::Tappable>("item", Vec2{kSize, kSize}, [this] { OnBtn(); });
  btn_->SetSound("");
  // The tappable node doubles as the group that `SetShow` fades: the item and the gift are its
  // children and vanish together, while the sunburst and the trail, its siblings, stay.
  canvasGroup_ = btn_;
  itemContent_ = &btn_->Add("item_content").SetSizeDelta({kSize, kSize});
  icon_ = &kit::Icon(*itemContent_, "icon", "", kSize * 0.78f);
  icon_->SetPosition(kPlaces.icon);
  numBg_ = &kit::Plate(*itemContent_, "num_bg", kit::Flat(kit::kInk.WithAlpha(0.75f), ShapeStyle::kRound), {78, 32});
  numBg_->SetAnchor(Align::Bottom).SetPosition(kPlaces.numBg);
  count_ = &kit::Text(*numBg_, "count", "", kit::Light(24), 72);
  giftContent_ = &btn_->Add("gift_content").SetSizeDelta({kSize, kSize});
  tweenGraphView_ = &AddComponent<TweenGraphView>("CollectLetterItem");
}

// Null forgets the stage, so that taps do nothing, but leaves the last picture standing. Otherwise
// exactly one of the item and gift contents is active afterwards.
void CollectLetterItemVisual::Setup(CollectLetterItem* stage) {
  data_ = stage;
  if (!stage) return;
  hint_ = stage->hint();
  config_ = DataItem::Get(hint_.Id);
  // An id without a table row counts as a plain item with an empty picture path, so the branches
  // for gifts may use `config_` without a test.
  isGift_ = config_ && config_->type == EnumItemType::GIFT;
  // As they were before a box-hide animation.
  for (Node* content : {itemContent_, giftContent_}) content->SetScale(1).SetAlpha(1);
  itemContent_->SetActive(!isGift_);
  giftContent_->SetActive(isGift_);
  if (!isGift_) {
    icon_->SetPicture(ItemImage(config_));
    count_->SetText(kit::Times(hint_.Num));
    numBg_->SetActive(true);
    return;
  }
  // The box is rebuilt when its picture differs from the one last built. Two gift stages in a row
  // with the same picture keep the same node, and `giftSpine_` and `giftTransform_` stay valid.
  if (config_->reward_image == path_) return;
  path_ = config_->reward_image;
  giftContent_->DestroyChildren();
  giftSpine_ = &giftContent_->Add<GiftBox>("gift", kSize * 0.9f, path_);
  giftTransform_ = giftSpine_;
}

// Changes the alpha and leaves the node active.
void CollectLetterItemVisual::SetShow(bool show) { canvasGroup_->SetAlpha(show ? 1 : 0); }

// Lets an earlier trail go first, so that one trail at most is following. Without a node to
// follow, it keeps to this visual.
void CollectLetterItemVisual::ShowTrailEffect(Node* along) {
  HideTrailEffect();
  trailGo_ = &pfTrailEffect(*trailEffectContent_, along ? along : this);
}

void CollectLetterItemVisual::HideTrailEffect() {
  // The old trail fades out by itself after being let go, which is why it can be forgotten here at
  // once and a new one begun while it is still visible.
  if (auto* trail = dynamic_cast<TrailEffect*>(trailGo_.Get())) trail->LetGo();
  trailGo_ = nullptr;
}

void CollectLetterItemVisual::SetBgParticleActive(bool active) {
  if (!bgParticle_) return;
  // Has to be read before `SetActive`, after which the node would already count as active. The
  // confetti is thrown on a change from off to on; repeated calls with true, as from `InitView`
  // and the landing in `FlyBack`, throw nothing more.
  const bool comesBack = active && !bgParticle_->IsActive();
  bgParticle_->SetActive(active);
  if (comesBack && backgroundGlints_) backgroundGlints_->Play();
}

// What this flow does to the scale and alpha of the contents is undone by the next `Setup`.
void CollectLetterItemVisual::PlayBoxHideAnim() {
  if (tweenGraphView_) CollectLetterBtn::PlayFlow(*tweenGraphView_, "xiaoshi");
}

// Remembers the content's own sorting for the matching reset. Pair the two calls: a second raise
// without a reset between them would record the raised layer as the original.
void CollectLetterItemVisual::SetItemContentSortingLayer(PanelLayer layer) {
  itemContentOriginLayer_ = itemContent_->OwnSorting();
  itemContent_->SetSorting(platform::NameOf(layer));
}

void CollectLetterItemVisual::SetGiftContentSortingLayer(PanelLayer layer) {
  giftContentOriginLayer_ = giftContent_->OwnSorting();
  giftContent_->SetSorting(platform::NameOf(layer));
}

// The exchange empties the saved value, so a reset without a raise before it passes an empty one.
// `FlyBack` does that on landing, where it resets both contents although a claim raises one of
// them.
void CollectLetterItemVisual::ResetItemContentSortingLayer() {
  itemContent_->SetSorting(std::exchange(itemContentOriginLayer_, std::nullopt));
}

void CollectLetterItemVisual::ResetGiftContentSortingLayer() {
  giftContent_->SetSorting(std::exchange(giftContentOriginLayer_, std::nullopt));
}

void CollectLetterItemVisual::SetBtnEnable(bool enable) { btn_->SetInteractable(enable); }

// A gift answers a tap in any status by listing what it holds. A plain item answers just while its
// stage is locked, and without the click sound.
void CollectLetterItemVisual::OnBtn() {
  if (!data_) return;
  if (isGift_) {
    SoundManager::PlayButtonClick();
    ShowRewardTip();
  } else if (data_->detail->Status == RewardStatus::Lock) {
    ShowLockTip();
  }
}

void CollectLetterItemVisual::ShowRewardTip() {
  const auto contents = config_ ? RewardUtil::GetRewardsInGift(config_->gift_id) : std::nullopt;
  // An unknown item, a gift without a list and an empty list all end here, before a tip panel is
  // opened.
  if (!contents || contents->empty()) return;
  auto* tip = UI().ShowPanel<AutoLayoutTipPanel>();
  if (!tip) return;
  tip->SetBasic(TipBasics())
      .SetRewardTip({.RewardCount = static_cast<int>(contents->size()),
                     .MaxRewardCountOneRow = 3,
                     .RewardPadding = Insets{25, 25, 10, 10},
                     .RewardSpacing = {10, 10},
                     .RewardPath = AutoLayoutTipPanel::kPlainReward,
                     .RewardCallBack =
                         [contents = *contents](int index, Node& cell) {
                           // The list is copied into the callback, because the local one is gone
                           // once this method returns and the panel may still ask for cells. A
                           // cell of another type is left as it is.
                           const RewardItem& content = contents.at(index);
                           if (auto* reward = dynamic_cast<kit::RewardCell*>(&cell))
                             reward->Set(ItemImage(DataItem::Get(content.Id)), kit::Times(content.Num));
                         }})
      .SetTarget(*btn_)
      .Apply();
}

void CollectLetterItemVisual::ShowLockTip() {
  auto* tip = UI().ShowPanel<AutoLayoutTipPanel>();
  if (!tip) return;
  tip->SetBasic(TipBasics())
      .SetTextTip({.Padding = Insets::All(10),
                   .Text = ConfigTranslate::GetConfigTranslateById("fiesta_lock"),
                   .TextPath = AutoLayoutTipPanel::kPlainText})
      .SetTarget(*btn_)
      .Apply();
}

// The flying badge

CollectLetterFlyVisual::CollectLetterFlyVisual() {
  SetSizeDelta({kBadgeSize, kBadgeSize});
  letterIcon_ = &kit::Icon(*this, "badge", "", kBadgeSize);
  // The text gets about 64 of the badge's 124 units, with the same width, tilt and offset as on
  // the entry, so that the two badges look alike.
  letters_ = &kit::Text(*letterIcon_, "letters", "", kit::Ink(40), kBadgeSize * 0.52f);
  letters_->SetRotation(-6).SetPosition(kPlaces.letters);
}

// Reads the picture and letters again each time the badge is enabled, so a reused node does not
// show those of an earlier run.
void CollectLetterFlyVisual::OnEnable() { Refresh(); }

void CollectLetterFlyVisual::Refresh() {
  auto& letters = CollectLetterManager::Instance();
  letterIcon_->SetPicture(letters.lettersIconBigPath());
  letters_->SetText(Spaced(letters.letters()));
}

// The entry

CollectLetterBtn::CollectLetterBtn() : Tappable(kSize, [this] { OnBtn(); }) {
  SetSound("");
  ShapeStyle plate = kit::Raised(kit::Purple, 40, 7);
  kit::Plate(Face(), "bg", plate, kSize);
  letterIcon_ = &kit::Icon(Face(), "letter_icon", "", kBadgeSize);
  // 8 + 124 / 2 = 70 is where the centre goes, which leaves a margin of 8 to the left of the
  // badge. The reward on the right is placed the same way with a margin of 14.
  letterIcon_->At(Align::Left, 8 + kBadgeSize / 2, 6);
  letters_ = &kit::Text(*letterIcon_, "letters", "", kit::Ink(38), kBadgeSize * 0.52f);
  letters_->SetRotation(-6).SetPosition(kPlaces.letters);
  Node& middle = Face().Add("middle").SetPosition(kPlaces.middle);
  // Wider than the bar below it, so that a long name keeps to one line.
  kit::Text(middle, "title", kit::Key("fiesta_title"), kit::Headline(30), 230).SetPosition(kPlaces.fiestaTitle);
  tempBar_ = &middle.Add<kit::Bar>("progress", Vec2{176, 40}, kit::Gold);
  tempBar_->SetPosition(kPlaces.tempBar);
  progressText_ = &tempBar_->GetLabel();
  // The rise time is the component's default duration; `PlaySingleStageAnimation` reads it back
  // through `GetDuration`.
  progressBar_ = &tempBar_->AddComponent<EasingProgress>(kRiseTime);
  timeObj_ = &middle.Add("time").SetPosition(kPlaces.time);
  Node& tag = kit::Plate(*timeObj_, "tag", kit::Flat(kit::kInk, ShapeStyle::kRound), {176, 38});
  clock_ = &kit::Icon(tag, "clock", "Shop/clock", 30);
  clock_->SetAnchor(Align::Left).SetPosition(kPlaces.clock);
  timeText_ = &kit::Text(tag, "text", "", kit::Light(24), 126);
  timeText_->SetPosition(kPlaces.timeText);
  itemPoint_ = &Face().Add("item_point").At(Align::Right, -14 - CollectLetterItemVisual::kSize / 2, 4);
  itemVisual_ = &itemPoint_->Add<CollectLetterItemVisual>("reward");
  itemPoint_->Add<Particles>("arrive_sparks", kArriveSparks).SetSorting(platform::NameOf(PanelLayer::PopFunc), 1000);
  // The flows of the letter, the item and the box: assets/tweengraphs.
  itemTweenGraphView_ = &AddComponent<TweenGraphView>("CollectLetterBtn");
  // A second graph, on the reward's own node, separate from the entry's graph whose flows carry
  // the claim along.
  itemPointTweenGraphView_ = &itemPoint_->AddComponent<TweenGraphView>("CollectLetterItemPoint");
  // The hand swings from 12 to -12 and back in one second. Each leg starts where the other ends,
  // so the loop has no jump.
  AddClip(*clock_, "biao", [this](Tween clip) {
    clip.Append(Tween::Rotate(*clock_, -12, 0.5s).From(12).SetEase(Ease::InOutSine))
        .Append(Tween::Rotate(*clock_, 12, 0.5s).SetEase(Ease::InOutSine))
        .SetLoops(-1);
  });
}

// The contract that the animation chains rest on: `complete` is run even when the flow cannot
// play.
void CollectLetterBtn::PlayFlow(TweenGraphView& graph, std::string_view id, Action complete) {
  // A flow still playing is brought to its end first, so that whoever waits for the new one is not left waiting.
  if (graph.IsPlaying(id)) graph.Finish(id);
  // `complete` is passed without being moved, because it is still needed below if the graph
  // refuses the flow. Without that call a claim would stop halfway and `animating_` would stay
  // set.
  if (graph.Play(id, complete)) return;
  Logging::Error("collect letters: the flow {} cannot play", id);
  if (complete) complete();
}

void CollectLetterBtn::Init() { InitView(); }

void CollectLetterBtn::OnEnable() {
  Tappable::OnEnable();
  EventCenter::AddListener(CollectLetterEvent::OnInit, WhileEnabled(), [this] { InitView(); });
  EventCenter::AddListener(EventKeys::EventOnActivityClose, WhileEnabled(), [this](const EventObj& event) {
    if (CollectLetterManager::IsCollectLetterActivityEvent(event)) SetActive(false);
  });
}

void CollectLetterBtn::Update() {
  Tappable::Update();
  const ActivityData* activity = CollectLetterManager::Instance().Activity();
  if (!timeObj_->IsActive() || !activity) return;
  const int64_t now = ActivityClock::Now();
  // Both sides are bare counts, so `stepTime` must be in the unit of the clock. Zero in
  // `lastUpdateTime_` means draw now; `InitView` sets it to refresh the text on the next frame.
  if (lastUpdateTime_ > 0 && now - lastUpdateTime_ < static_cast<int64_t>(stepTime.count())) return;
  lastUpdateTime_ = now;
  // Once the activity is over, the last text stays rather than turning into a negative time.
  if (!activity->IsOver()) timeText_->SetText(Tools::TimeLeftText(activity->DurCloseTime() - now));
}

void CollectLetterBtn::OnBtn() {
  SoundManager::PlayButtonClick();
  if (DCollectLetter::Instance().Claimed()) {
    UI().ShowPanel<CollectLetterUI>();
  } else {
    UI().ShowPanel<CollectLetterExplainUI>();
  }
}

void CollectLetterBtn::SetProgressText(int score, int need) {
  progressText_->SetText(fmt::format("{0}/{1}", score, need));
}

// Puts the bar in place without a move. This drops the completion of a move under way, so it must
// not be called while somebody waits for one.
void CollectLetterBtn::SetProgress(float value) { progressBar_->Init(value); }

void CollectLetterBtn::InitView() {
  // A rise or a claim under way ends first: setting the bar now would drop the end of its move, and the home page
  // would wait for that for ever.
  if (animating_) {
    // However many requests come during an animation, `EndAnimation` answers them with a single
    // refresh.
    initPending_ = true;
    return;
  }
  SetInteractable(true);
  SetBgParticleActive(true);
  auto& letters = CollectLetterManager::Instance();
  auto& saved = DCollectLetter::Instance();
  // The score last animated, not the current one: the bar stands where the player last saw it, and
  // the next rise starts from there.
  const int score = saved.LoadAnimationScore(letters.languageCode());
  // Without stages the item forgets the old ones, which are gone.
  CollectLetterItem* stage = letters.GetItem(saved.AnimationStageIndex());
  itemVisual_->Setup(stage);
  if (stage) {
    SetProgressText(score, stage->Need());
    // A score of 3 out of 4 gives 0.75; a stage that needs nothing gives an empty bar instead of a
    // division by zero.
    SetProgress(stage->Need() > 0 ? static_cast<float>(score) / static_cast<float>(stage->Need()) : 0);
  }
  letterIcon_->SetPicture(letters.lettersIconSmallPath());
  letters_->SetText(Spaced(letters.letters()));
  lastUpdateTime_ = 0;
  if (timeObj_->IsActive()) PlayClip(*clock_, "biao");
  const ActivityData* nearly = letters.Activity();
  // -1 stands for no activity. The value is saved before logging, so later refreshes with the same
  // value log nothing.
  const int times = nearly ? nearly->ActivityTimes : -1;
  if (times != saved.EsFiestaShowTimes()) {
    saved.SetEsFiestaShowTimes(times);
    Analysis::Logger::Log(
        "fiesta_show", {{"fiesta_time", saved.UserTimes().second}, {"activity_id", nearly ? nearly->ActivityId : -1}},
        false, false, true);
  }
}

// The rise of the bar

void CollectLetterBtn::TryPlayAddProgressAnim(std::function<void(int)> playComplete, Action noPlayComplete) {
  auto& letters = CollectLetterManager::Instance();
  auto& saved = DCollectLetter::Instance();
  const int beforeIndex = saved.AnimationStageIndex();
  const int beforeScore = saved.LoadAnimationScore(letters.languageCode());
  CollectLetterItem* current = letters.curItem();
  // Nothing to raise: there is no current stage, or stage and score are both as last animated. One
  // of the two callbacks is called, not both.
  if (!current || (beforeIndex == current->idx && beforeScore == letters.score())) {
    if (noPlayComplete) noPlayComplete();
    return;
  }
  // Copied now, because the stage may be gone when the rise ends. It is also this score that gets
  // saved: letters gained during the rise still differ from the record and are animated next time.
  const int nowIndex = current->idx, nowScore = letters.score();
  // Not cleared when the rise ends. It stays set until `EndAnimation`, which `TryClaimReward`
  // calls on completion, so that no refresh gets in between the rise and the claim.
  animating_ = true;
  PlayMultiStageAnimation(beforeIndex, beforeScore, nowIndex, nowScore, [=](int stageCount) {
    auto& record = DCollectLetter::Instance();
    // The record moves on after the rise, not before it, so a game killed midway plays the same
    // rise again.
    record.ClearAnimationFlyWords();
    record.SetAnimationStageIndex(nowIndex);
    record.SaveAnimScore(CollectLetterManager::Instance().languageCode(), nowScore);
    if (CollectLetterManager::Instance().lastComplete()) record.SetAnimLastClaimFinish(true);
    if (playComplete) playComplete(stageCount);
  });
}

void CollectLetterBtn::PlayMultiStageAnimation(int fromIndex, int fromScore, int toIndex, int toScore,
                                               std::function<void(int)> complete) {
  auto& letters = CollectLetterManager::Instance();
  CollectLetterItem* from = letters.GetItem(fromIndex);
  CollectLetterItem* to = letters.GetItem(toIndex);
  if (!from || !to) {
    // A missing stage still completes, with a count of zero, so the caller's chain goes on.
    complete(0);
    return;
  }
  SetProgress(from->Need() > 0 ? static_cast<float>(fromScore) / static_cast<float>(from->Need()) : 0);
  if (toIndex == fromIndex) {
    PlaySingleStageAnimation(fromScore, toScore, *to, [complete] { complete(0); });
    return;
  }
  auto queue = std::make_shared<Queue>();
  // Entries pair the score to start from with the stage to fill. From stage 1 at score 3 to stage
  // 4, the queue is (3, 1), (0, 2), (0, 3) and the count is 3. Stage 4 itself is left to
  // `FlyBack`, which raises it from 0 after the claim.
  queue->emplace_back(fromScore, from->idx);
  for (int i = fromIndex + 1; i < toIndex; ++i)
    if (letters.GetItem(i)) queue->emplace_back(0, i);
  // With everything complete, no later stage follows, so the last one is filled here as well.
  if (letters.lastComplete()) queue->emplace_back(0, letters.FindLastItem()->idx);
  PlayFullStageAnimation(queue, [complete, count = toIndex - fromIndex] { complete(count); });
}

void CollectLetterBtn::PlaySingleStageAnimation(int from, int to, CollectLetterItem& stage, Action complete) {
  itemVisual_->Setup(&stage);
  // At least 1, to keep the divisions below valid. From 2 to 5 with a need of 10, the bar runs
  // from 0.2 to 0.5.
  const float need = static_cast<float>(std::max(stage.Need(), 1));
  SetProgress(static_cast<float>(from) / need);
  // The text shows the final score at once, while the bar is still moving.
  SetProgressText(to, stage.Need());
  // A rise to 0 takes no time, so the completion does not wait out the full duration for a bar
  // that stays empty.
  progressBar_->Set(to == 0 ? 0s : progressBar_->GetDuration(), static_cast<float>(to) / need, false,
                    std::move(complete));
}

void CollectLetterBtn::PlayFullStageAnimation(std::shared_ptr<Queue> queue, Action complete) {
  // A run that has begun since ends the rise where its stages no longer match.
  CollectLetterItem* stage = queue->empty() ? nullptr : CollectLetterManager::Instance().GetItem(queue->front().second);
  if (!stage) {
    complete();
    return;
  }
  // Read before the erase, which removes the entry it comes from.
  const int score = queue->front().first;
  queue->erase(queue->begin());
  itemVisual_->Setup(stage);
  SetProgressText(stage->Need(), stage->Need());
  SetProgress(static_cast<float>(score) / static_cast<float>(std::max(stage->Need(), 1)));
  // The stage is captured by index and looked up again, since the pointer may be stale by then.
  // The queue has already lost this stage, so an empty one means that the last was just filled;
  // otherwise the item changes and the method runs again for the next.
  progressBar_->Set(1, false, [this, queue, idx = stage->idx, complete] {
    if (queue->empty()) return complete();
    PlayItemChangeAnimation(idx, queue->front().second,
                            [this, queue, complete] { PlayFullStageAnimation(queue, complete); });
  });
}

void CollectLetterBtn::PlayItemChangeAnimation(int beforeIndex, int afterIndex, Action complete) {
  // The old item plays the first flow and the new one the second; the picture is swapped between
  // them. If the new stage is gone, `Setup` gets null and the following `PlayFullStageAnimation`
  // ends the rise.
  itemVisual_->Setup(CollectLetterManager::Instance().GetItem(beforeIndex));
  PlayFlow(*itemTweenGraphView_, "ItemPoint1", [this, afterIndex, complete] {
    itemVisual_->Setup(CollectLetterManager::Instance().GetItem(afterIndex));
    PlayFlow(*itemTweenGraphView_, "ItemPoint2", complete);
  });
}

// Claims

void CollectLetterBtn::TryClaimReward(int stageCount, Action claimed) {
  // Runs at the end of every path. The entry is held weakly, so `claimed` is called even if the
  // button has been destroyed. `EndAnimation` comes first, so that a postponed refresh is done
  // before the caller goes on.
  Action complete = [entry = Weak(this), claimed = std::move(claimed)] {
    // A screen that did not come leaves what it was to show waiting for the next look.
    if (CollectLetterTypeActivity* type = LettersType()) type->OwnScreenMissed();
    if (CollectLetterBtn* button = entry.Get()) button->EndAnimation();
    claimed();
  };
  CollectLetterTypeActivity* type = LettersType();
  // What an earlier claim's screen never showed, as when the game was killed before it came, comes with this one's.
  std::vector<Hint> rewards = type ? type->WaitingForOwnScreen() : std::vector<Hint>{};
  const bool leftWaiting = !rewards.empty();
  const auto [granted, isGift] = CollectLetterManager::Instance().GetRewards();
  // The item or the box flies a while before its screen opens and holds them itself: until then they wait, stored
  // with the grant, so that a kill meanwhile leaves them to be shown, and no counter shows them early.
  if (type) type->WaitForOwnScreen(granted);
  // The waiting rewards were copied before `WaitForOwnScreen` added the new ones. The other way
  // round, the new ones would be in the list twice.
  rewards.insert(rewards.end(), granted.begin(), granted.end());
  if (rewards.empty()) return complete();
  // The flights are for exactly one finished stage. Two stages at once, or one stage plus
  // leftovers, share a panel, because `PlayItemFly` shows just the first reward. The item has not
  // left its place then, hence `FlyBack` without the return animation.
  if (leftWaiting || stageCount != 1) {
    ShowRewardsTogether(rewards, [this, complete] { FlyBack(false, complete); });
  } else if (isGift) {
    PlayBoxFly(rewards, [this, complete] { FlyBack(true, complete); });
  } else {
    PlayItemFly(rewards.front(), [this, complete] { FlyBack(true, complete); });
  }
}

void CollectLetterBtn::ShowRewardsTogether(const std::vector<Hint>& rewards, Action complete) {
  auto* panel = UI().ShowPanel<RewardReceivePanel>(RewardUtil::ClassifyRewardsById(rewards));
  // `OwnScreenShown` is not reached, so the rewards are still waiting when the claim's completion
  // reports the screen as missed.
  if (!panel) return complete();
  OwnScreenShown();
  panel->SetTitleKey(CollectLetterManager::Instance().lastComplete() ? "fiesta_final_reward" : "fiesta_reward")
      .SetCloseAction(this, std::move(complete));
  SoundManager::PlaySound(SOUND_NAME::CommonRewardV1);
}

void CollectLetterBtn::PlayBoxFly(const std::vector<Hint>& rewards, Action complete) {
  // Without the effect or a built box nothing can fly, and the shared panel shows the rewards
  // instead.
  if (!flyCollectLetterEffect_ || !itemVisual_->giftTransform()) return ShowRewardsTogether(rewards, complete);
  // Raised for the flight over other panels; the landing in `FlyBack` puts the sorting back.
  itemVisual_->SetGiftContentSortingLayer(PanelLayer::PopFunc);
  PlayFlow(*itemTweenGraphView_, "ItemAnimPathbox", [this, rewards, complete] {
    flyCollectLetterEffect_->PlayCollectLetterFlyBoxAnim(*this, *itemVisual_->giftTransform(), itemVisual_->giftSpine(),
                                                         rewards, complete);
    OwnScreenShown();
  });
}

void CollectLetterBtn::EndAnimation() {
  // Cleared first, because `InitView` would otherwise postpone itself again.
  animating_ = false;
  if (std::exchange(initPending_, false)) InitView();
}

void CollectLetterBtn::PlayItemFly(const Hint& reward, Action complete) {
  if (!flyCollectLetterEffect_) return ShowRewardsTogether({reward}, complete);
  itemVisual_->SetItemContentSortingLayer(PanelLayer::PopFunc);
  PlayFlow(*itemTweenGraphView_, "ItemAnimPath");
  // The screen opens a set delay after the flow starts, without waiting for the flow to end. The
  // timer belongs to this entry, as the callback uses its members.
  flyItemTimer_ = Timer::After(this, showFlyItemUIDelay, [this, reward, complete] {
    flyCollectLetterEffect_->PlayCollectLetterItemLeaveAnim(*this, itemVisual_->ItemContent(), reward, complete);
    OwnScreenShown();
  });
}

void CollectLetterBtn::FlyBack(bool withBackAnimation, Action complete) {
  auto& letters = CollectLetterManager::Instance();
  // After the last stage there is nothing to refill: the entry hides and announces it, and the
  // claim still completes.
  if (letters.lastComplete()) {
    SetActive(false);
    EventCenter::Send(CollectLetterEvent::OnLastComplete);
    return complete();
  }
  CollectLetterItem* stage = letters.curItem() ? letters.GetItem(letters.curItem()->idx) : nullptr;
  if (!stage) return complete();
  const int score = letters.score();
  itemVisual_->Setup(stage);
  // Shows 0 of the new need first, so that the rise to the current score starts from an empty bar.
  SetProgressText(0, stage->Need());
  SetProgress(0);
  if (!withBackAnimation) {
    itemVisual_->SetShow(true);
    return PlaySingleStageAnimation(0, score, *stage, std::move(complete));
  }
  // Taps on the reward are off while it flies back; the landing turns them on again.
  itemVisual_->SetBtnEnable(false);
  PlayFlow(*itemTweenGraphView_, "backanim", [this, idx = stage->idx, score, complete] {
    PlayFlow(*itemPointTweenGraphView_, "zimulizi1");
    const auto landed = [this, idx, score, complete] {
      SetInteractable(true);
      SetBgParticleActive(true);
      itemVisual_->SetBtnEnable(true);
      itemVisual_->ResetItemContentSortingLayer();
      itemVisual_->ResetGiftContentSortingLayer();
      // Looked up again, as the rise's stages are.
      CollectLetterItem* stage = CollectLetterManager::Instance().GetItem(idx);
      if (!stage) return complete();
      PlaySingleStageAnimation(0, score, *stage, complete);
    };
    if (flyCollectLetterEffect_) {
      flyCollectLetterEffect_->PlayCollectLetterItemBackAnim(landed);
    } else {
      // No flight brings the item in here, so it is shown directly and the landing steps run at
      // once.
      itemVisual_->SetShow(true);
      landed();
    }
  });
}

void CollectLetterBtn::PlayLetterArrviedAnim() { PlayFlow(*itemTweenGraphView_, "letteranim"); }

void CollectLetterBtn::PlayItemFlyEndAnim(Action complete) {
  // The same flow that `PlayItemFly` starts: if that one is still playing, `PlayFlow` finishes it
  // before this one begins.
  PlayFlow(*itemTweenGraphView_, "ItemAnimPath", std::move(complete));
}

void CollectLetterBtn::PlayBoxOnOpenBtnAnim() { PlayFlow(*itemTweenGraphView_, "GiftContent"); }

void CollectLetterBtn::PlayBoxOnGetBtnAnim() { PlayFlow(*itemTweenGraphView_, "GiftContentscale"); }

void CollectLetterBtn::SetBgParticleActive(bool active) { itemVisual_->SetBgParticleActive(active); }
