/*
 * Plays what the home screen shows after letters were won: letters fly to the activity's entry,
 * its bar rises, and the stages reached are claimed. IsValid decides whether there is anything to
 * play and uses up the pending mark, OnPlay waits a moment, and FlyLetters runs the chain up to
 * Finish. The item and box flights carry a reward from the entry into a reward screen and leave
 * behind the spot from which the next item flies back. The entry is held weakly and looked up
 * again at each step, as it can go away between them.
 */
#include "activities/collectletter/FlyCollectLetterEffect.h"

#include <algorithm>

#include "activities/collectletter/CollectLetterBtn.h"
#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterIds.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/collectletter/CollectLetterTypeActivity.h"
#include "activities/collectletter/DCollectLetter.h"
#include "core/EventCenter.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "economy/rewards/RewardArrivals.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/anim/MoveByPath.h"
#include "ui/fly/FlyItemUI.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/panel/EffectPanel.h"
#include "ui/panel/HomeRoute.h"
#include "ui/panel/UIManager.h"

namespace {

/// Where its parts stand, from the middle of the screen: the rewards come out of the mouth of the box, which lands
/// just below the middle.
constexpr struct { Vec2 rewardStart{0, -250}; } kPlaces;

/// However many words were found, a few letters make the point.
constexpr int kMaxFlyingLetters = 6;
/// The entry's landing sparks ("zimulizi1" in assets/tweengraphs/CollectLetterItemPoint.json) wait for `kBackTime`.
constexpr Seconds kLetterInterval = 0.12s, kLetterTime = 0.6s, kItemTime = 0.45s, kBackTime = 0.5s;
// Measured from the middle of the screen like the places above, so the letters set out 60 units
// above it.
constexpr Vec2 kLetterStart{0, 60};
constexpr Seconds kStartDelay = 0.2s, kStartDelayUnderClouds = 0.8s;
/// The box's size in the gift-box screen, as a share of a full-size box.
constexpr float kBoxLandedScale = 0.8f;

// World positions at the moment of the call, so it is asked anew for each reward screen. A counter
// or entry that is not there leaves its point at the default of CollectPoints.
CollectPoints RewardTargets(const Node& effect) {
  CollectPoints points;
  if (Node* coin = ShopBtnBase::coinAnimTransform.Get()) points.coinPoint = coin->WorldPosition();
  if (Node* diamond = ShopBtnBase::diamondAnimTransform.Get()) points.diamondPoint = diamond->WorldPosition();
  if (Node* countDown = HomeRoute::FindEntry("lucky_letter")) points.otherPoint = countDown->WorldPosition();
  return points;
}

const char* TitleKey() {
  return CollectLetterManager::Instance().lastComplete() ? "fiesta_final_reward" : "fiesta_reward";
}

}  // namespace

FlyCollectLetterEffect::FlyCollectLetterEffect() : AHomeEffect(HomeEffectId::CollectLetter) {}

// Builds the parts once and reuses them for each flight. The markers are nodes rather than points
// because the paths refer to them by pointer: moving a marker redirects the flight without
// building the path again.
void FlyCollectLetterEffect::Build() {
  Stretch();
  const auto marker = [this](std::string name) -> Node& { return Add(std::move(name)); };
  letterStart_ = &marker("letter_start").At(kLetterStart.x, kLetterStart.y);
  letterBend_ = &marker("letter_bend");
  itemStart_ = &marker("item_start");
  itemEnd_ = &marker("item_end");
  boxStart_ = &marker("box_start");
  boxEnd_ = &marker("box_end");
  backStart_ = &marker("back_start");
  collectLetterRewardStartPoint_ = &marker("reward_start").SetPosition(kPlaces.rewardStart);
  flyLetter_ = &Add<CollectLetterFlyVisual>("fly_letter");
  // Only the pattern from which the flying letters are made, so it stays hidden itself.
  flyLetter_->SetActive(false);

  Node& letters = Add("letter_flight");
  auto& letterPath = letters.AddComponent<MoveByPath>();
  letterPath.pfItem = flyLetter_;
  letterPath.param.pathType = MoveByPathParam::Kind::CatmullRom;
  letterPath.param.pathCurve = Ease::InOutSine;
  letterPath.param.pathTime = kLetterTime;
  letterPath.param.scale = MoveByPathParam::Change{1, 0.45f, Ease::InQuad};
  collectLetterFlyLetterAnim_ = &letters.AddComponent<MoveByPathList>();
  collectLetterFlyLetterAnim_->mbp = &letterPath;
  collectLetterFlyLetterAnim_->spawnInterval = kLetterInterval;

  collectLetterFlyItemAnimPath_ = &Add("item_flight").AddComponent<MoveByPath>();
  collectLetterFlyItemAnimPath_->param.movePath = {itemStart_, itemEnd_};
  collectLetterFlyItemAnimPath_->param.pathTime = kItemTime;
  collectLetterFlyItemAnimPath_->param.pathCurve = Ease::OutCubic;
  collectLetterFlyItemAnimPath_->param.scale = MoveByPathParam::Change{1, 2, Ease::OutQuad};
  collectLetterFlyBoxAnimPath_ = &Add("box_flight").AddComponent<MoveByPath>();
  // No scale is set here, unlike for the item, because it depends on the size of the box that
  // flies; PlayCollectLetterFlyBoxAnim sets it each time.
  collectLetterFlyBoxAnimPath_->param.movePath = {boxStart_, boxEnd_};
  collectLetterFlyBoxAnimPath_->param.pathTime = kItemTime;
  collectLetterFlyBoxAnimPath_->param.pathCurve = Ease::OutCubic;

  Node& back = Add("back_flight");
  auto& backPath = back.AddComponent<MoveByPath>();
  backPath.param.pathTime = kBackTime;
  backPath.param.pathCurve = Ease::InOutSine;
  // The item starts larger than it is in the entry and lands at scale 1, so that the real one can
  // take its place without a jump in size.
  backPath.param.scale = MoveByPathParam::Change{1.6f, 1, Ease::OutQuad};
  collectLetterItemBackAnim_ = &back.AddComponent<MoveByPathList>();
  collectLetterItemBackAnim_->mbp = &backPath;
  // Each flight back brings its own copy in pfItem and destroys it at the end, so the list is told
  // not to create any.
  collectLetterItemBackAnim_->spawnCreate = false;
}

void FlyCollectLetterEffect::SetButton(CollectLetterBtn* button) { collectLetterBtn_ = button; }

// Not a plain query: it sends an event and clears the saved pending mark, so asking twice can give
// true and then false. The button must have been set before, or the answer is false.
bool FlyCollectLetterEffect::IsValid() {
  auto& saved = DCollectLetter::Instance();
  if (!AHomeEffect::IsValid() || !CollectLetterManager::Instance().Switch() || saved.AnimLastClaimFinish())
    return false;
  EventCenter::Send(CollectLetterEvent::OnHomeUIShow);
  // Stages reached and not paid, or paid and not shown: the game was closed, or the entry hidden, before their claim
  // or its screen. This visit pays and shows them.
  const bool unpaid = HasStagesToShow();
  // Either reason is enough: a level just passed with its letters pending, or stages left over
  // from an earlier visit.
  if (!saved.AnimPassLevelCollect() && !unpaid) return false;
  // Consumed here, so that a broken run does not fly the same letters again.
  saved.SetAnimPassLevelCollect(false);
  // A pending mark alone does not start the effect: with no words waiting and nothing unpaid there
  // would be nothing to fly or claim.
  const bool waiting = !saved.LoadAnimFlyWords(CollectLetterManager::Instance().languageCode()).empty();
  return (waiting || unpaid) && collectLetterBtn_ && collectLetterBtn_->IsActive();
}

// Covers both halves of a claim cut short: ids not yet paid, and rewards paid whose screen was not
// shown. FlyLetters asks again once the bar has been dealt with.
bool FlyCollectLetterEffect::HasStagesToShow() {
  if (!DCollectLetter::Instance().CanClaimIds().empty()) return true;
  // Or paid, and left waiting by a screen that never came, as when the game was killed as it was about to open.
  const CollectLetterTypeActivity* type = CollectLetterManager::Instance().ActivityManager();
  // If the activity's own screen is already on its way, it will show what is waiting, so this
  // effect leaves it alone.
  return type && !type->IsOwnScreenComing() && !type->WaitingForOwnScreen().empty();
}

void FlyCollectLetterEffect::OnPlay() {
  // The home screen mostly opens under clouds, which must part first.
  startTimer_ = Timer::After(this, UI().IsPanelShow<CloudTransitionPop>() ? kStartDelayUnderClouds : kStartDelay,
                             [this] { FlyLetters(); });
}

// Letters first, then the bar, then the claim. Each branch in here that cannot go on calls Finish
// itself, since nothing else would end the effect.
void FlyCollectLetterEffect::FlyLetters() {
  CollectLetterBtn* button = collectLetterBtn_.Get();
  if (!button) return Finish(false);
  button->PlayLetterArrviedAnim();
  flyLetter_->Refresh();
  const int words = static_cast<int>(
      DCollectLetter::Instance().LoadAnimFlyWords(CollectLetterManager::Instance().languageCode()).size());
  const Vec2 from = letterStart_->WorldPosition(), to = button->LetterIcon().WorldPosition();
  // The bend lies halfway between both ends and 120 to the right, which makes the path a curve:
  // from (0, 60) to (-300, 500) it stands at (-30, 280).
  letterBend_->SetWorldPosition({(from.x + to.x) / 2 + 120, (from.y + to.y) / 2});
  auto& path = *collectLetterFlyLetterAnim_->mbp;
  path.param.movePath = {letterStart_, letterBend_, &button->LetterIcon()};
  // Comes after the markers and the list of points are set, since both differ from flight to
  // flight. The other flights below keep the same order.
  path.FixedPath();
  // 3 words send 3 letters and 9 send 6. The lower bound does not make a letter fly for 0 words,
  // as that case turns off before Play.
  collectLetterFlyLetterAnim_->spawnCount = std::clamp(words, 1, kMaxFlyingLetters);
  const auto rise = [this] {
    SoundManager::PlaySound(SOUND_NAME::GameEncourage01);
    CollectLetterBtn* button = collectLetterBtn_.Get();
    if (!button) return Finish(false);
    button->TryPlayAddProgressAnim(
        [this](int stageCount) {
          // Looked up again, because the bar's animation has taken time and the entry may be gone
          // by now.
          if (CollectLetterBtn* button = collectLetterBtn_.Get())
            button->TryClaimReward(stageCount, [this] { Finish(false); });
          else
            Finish(false);
        },
        [this] {
          // The bar already shows where the stages stand; what they won is still due.
          CollectLetterBtn* button = collectLetterBtn_.Get();
          // Can be 0 and still lead to a claim: HasStagesToShow is also true when the stages are
          // paid and only their screen is outstanding.
          const auto unpaid = static_cast<int>(DCollectLetter::Instance().CanClaimIds().size());
          if (!button || !HasStagesToShow()) return Finish(false);
          button->TryClaimReward(unpaid, [this] { Finish(false); });
        });
  };
  // With only unpaid stages to show there are no letters, so the chain starts at the bar.
  if (words == 0) return rise();
  collectLetterFlyLetterAnim_->Play({.singleEnd =
                                         [button = Weak(button)](int) {
                                           if (button) Tween::Punch(button->LetterIcon(), 0.12f, 0.2s);
                                         },
                                     .totalEnd = rise});
}

// The copy becomes a child of this effect, so its place must be set again in world terms to cover
// the original exactly. It is switched on explicitly, as the original may be inactive.
Node& FlyCollectLetterEffect::FlightCopy(Node& original) {
  Node& copy = original.CopyLook(*this);
  copy.SetWorldPosition(original.WorldPosition()).SetActive(true);
  return copy;
}

// Sends a single item from the entry into the reward screen. The panel drives the flight through
// the path handed to it, and the callbacks keep the entry in step: its own item is hidden while
// the copy travels, so that the two are not seen at once. `complete` runs when the panel has
// finished hiding, or at once if it did not open.
void FlyCollectLetterEffect::PlayCollectLetterItemLeaveAnim(CollectLetterBtn& button, Node& itemTransform,
                                                            const Hint& reward, Action complete) {
  Node& copy = FlightCopy(itemTransform);
  itemStart_->SetWorldPosition(itemTransform.WorldPosition());
  collectLetterFlyItemAnimPath_->pfItem = &copy;
  collectLetterFlyItemAnimPath_->FixedPath();
  const Weak<CollectLetterBtn> entry(&button);

  FlyItemUIArgs args;
  args.owner = this;
  args.itemTransform = &copy;
  args.itemMoveByPath = collectLetterFlyItemAnimPath_;
  args.reward = reward;
  // Assigns just the CollectPoints part of the arguments, so the fields set before it keep their
  // values.
  static_cast<CollectPoints&>(args) = RewardTargets(*this);
  args.cloneItemTransform = true;
  args.onCloneItemTransform = [entry](Node& flying) {
    if (!entry) return;
    entry->GetItemVisual().SetShow(false);
    entry->SetBgParticleActive(false);
    // The copy takes the look of the item as it stands, sunburst and confetti left behind.
    if (Node* particles = flying.Find("bg_particle")) particles->SetActive(false);
  };
  args.onItemFlyAnimStart = [entry, flying = Weak(&copy)](FlyItemUI&) {
    if (!entry) return;
    entry->SetInteractable(false);
    entry->GetItemVisual().SetShow(false);
    // The sunburst stays with nothing in it otherwise, until the screen's own copy is made.
    entry->SetBgParticleActive(false);
    // The trail belongs to the entry's visual but follows the flying copy; onItemFlyAnimEnd takes
    // it off again.
    entry->GetItemVisual().ShowTrailEffect(flying.Get());
  };
  args.onItemFlyAnimEnd = [entry](FlyItemUI&) {
    if (entry) {
      entry->GetItemVisual().HideTrailEffect();
      entry->PlayItemFlyEndAnim({});
    }
    SoundManager::PlaySound(SOUND_NAME::CommonRewardV1);
  };
  args.onItemFlyArrvied = RewardArrivals();
  args.onClose = [copy = Weak(&copy)](FlyItemUI&) {
    if (copy) copy->Destroy();
  };
  auto* panel = UI().ShowPanel<FlyItemUI>(args);
  // Without an open panel its onClose cannot be relied on to remove the copy, so that is done
  // here. `complete` must still run, or whoever waits for it would be stuck.
  if (!panel || !panel->IsOpen()) {
    if (Weak<Node> left(&copy); left) left->Destroy();
    return complete();
  }
  panel->SetTitleKey(TitleKey()).SetDescriptionEnable(false);
  // Moved only after the failing branch has returned, so `complete` is handed on in one place or
  // the other, not both.
  panel->HideAnimFinishedCallBack.Add(this, std::move(complete));
  // Kept for PlayCollectLetterItemBackAnim, which starts the next item where this one was shown.
  collectLetterBackPositon_ = panel->GetItemPosition();
  backItem_ = &itemTransform;
}

// Brings the entry's next item home from the spot the last reward screen left in
// collectLetterBackPositon_, so a leave or box flight has to come first. The real item stays
// hidden under the arriving copy and is shown when the copy is destroyed.
void FlyCollectLetterEffect::PlayCollectLetterItemBackAnim(Action complete) {
  SoundManager::PlaySound(SOUND_NAME::ButterFlyChangeBox);
  CollectLetterBtn* button = collectLetterBtn_.Get();
  if (!button) return complete();
  CollectLetterItemVisual& item = button->GetItemVisual();
  // The copy shows the item that comes back, which the entry keeps hidden until it lands.
  item.SetShow(true);
  Node& copy = FlightCopy(item);
  item.SetShow(false);
  auto& path = *collectLetterItemBackAnim_->mbp;
  backStart_->SetWorldPosition(collectLetterBackPositon_);
  path.pfItem = &copy;
  // The end is the entry's item itself rather than a marker, so the copy is sent to where the item
  // stands.
  path.param.movePath = {backStart_, &item};
  path.FixedPath();
  // From where it starts, so that its trail does not begin at the entry.
  copy.SetWorldPosition(collectLetterBackPositon_);
  item.ShowTrailEffect(&copy);
  // The callback holds the copy weakly and looks the entry up again, but calls `complete` whether
  // or not either of them is left.
  collectLetterItemBackAnim_->Play({.totalEnd = [this, copy = Weak(&copy), complete] {
    if (copy) copy->Destroy();
    if (CollectLetterBtn* button = collectLetterBtn_.Get()) {
      button->GetItemVisual().HideTrailEffect();
      button->GetItemVisual().SetShow(true);
    }
    complete();
  }});
}

// Sends a gift box from the entry into the gift-box screen, where it lands, hops and opens. With
// `boxSpine` the flying box is a copy of it; when that is null, a new box is made to fit over
// `boxTransform`. The panel reports each phase, and the callbacks play the matching clip and keep
// the entry's own item out of sight.
void FlyCollectLetterEffect::PlayCollectLetterFlyBoxAnim(CollectLetterBtn& button, Node& boxTransform,
                                                         GiftBox* boxSpine, const std::vector<Hint>& rewards,
                                                         Action complete) {
  // The box in the entry is small and stays there, hidden; a full-size copy of it flies and plays the clips.
  GiftBox& box = boxSpine ? boxSpine->CopyTo(*this) : Add<GiftBox>("box", GiftBox::kFullSize);
  // A new box starts at full size, so it is shrunk to the width it has in the entry: one drawn at
  // half of kFullSize gets scale 0.5 and then grows to 0.8 in flight.
  if (!boxSpine)
    box.SetScale(boxTransform.Size().x / GiftBox::kFullSize).SetWorldPosition(boxTransform.WorldPosition());
  box.SetBlocksInput(false);
  // Needed later: onGetBtnClick looks this graph up on the box to play its closing flow.
  box.AddComponent<TweenGraphView>("GiftBoxSpine");
  boxStart_->SetWorldPosition(box.WorldPosition());
  collectLetterFlyBoxAnimPath_->pfItem = &box;
  // Read from the box after it has been scaled, so both kinds of box begin the flight at the size
  // they already have.
  collectLetterFlyBoxAnimPath_->param.scale = MoveByPathParam::Change{box.Scale().x, kBoxLandedScale, Ease::OutQuad};
  collectLetterFlyBoxAnimPath_->FixedPath();
  const Weak<CollectLetterBtn> entry(&button);
  const Weak<GiftBox> flying(&box);
  // Plays a clip after a delay. The timer hangs on the panel being open and the box is held
  // weakly, so a clip that comes due late does not touch a box already destroyed.
  const auto after = [flying](Seconds delay, std::function<void(GiftBox&)> play, OpenGiftBoxUI& panel) {
    return Timer::After(panel.WhileOpen(), delay, [flying, play] {
      if (flying) play(*flying);
    });
  };
  // A box opened at once on landing does not start hopping again, shut, afterwards.
  auto hop = std::make_shared<Timer>();

  OpenGiftBoxUIArgs args;
  args.owner = this;
  args.boxTransform = &box;
  args.boxMoveByPath = collectLetterFlyBoxAnimPath_;
  args.rewards = rewards;
  args.rewardStartPoint = collectLetterRewardStartPoint_->WorldPosition();
  static_cast<CollectPoints&>(args) = RewardTargets(*this);
  // The effect panel is not left for the closing to hide, because onGetBtnClick switches it off
  // earlier, as soon as the rewards are taken.
  args.OnCloseHideEffectPanel = false;
  args.onBoxFlyAnimStart = [entry, after, flying](OpenGiftBoxUI& panel) {
    if (entry) {
      entry->SetInteractable(false);
      entry->GetItemVisual().SetShow(false);
      // Its sunburst goes with it, as a single item's does; the item coming back brings it again.
      entry->SetBgParticleActive(false);
      entry->GetItemVisual().ShowTrailEffect(flying.Get());
    }
    after(
        CollectLetterBtn::boxFlySpineDelay, [](GiftBox& box) { box.Play(GiftBox::kLand); }, panel);
  };
  // The landing sets the hop going after a delay and keeps its timer in `hop`, which is shared so
  // that the separate onBoxOpenAnim callback can cancel it.
  args.onBoxFlyAnimEnd = [entry, after, hop](OpenGiftBoxUI& panel) {
    if (entry) entry->GetItemVisual().HideTrailEffect();
    *hop = after(
        CollectLetterBtn::boxJumpSpineDelay, [](GiftBox& box) { box.Play(GiftBox::kReady); }, panel);
  };
  args.onBoxOpenAnim = [after, hop](OpenGiftBoxUI& panel) {
    // Has to come before the opening clip is scheduled: a hop still waiting could otherwise start
    // over the open box.
    hop->Cancel();
    after(
        CollectLetterBtn::boxOpenSpineDelay,
        [](GiftBox& box) {
          box.Play(GiftBox::kStill);
          box.Play(GiftBox::kOpen);
        },
        panel);
  };
  args.onOpenBtnClick = [entry](OpenGiftBoxUI&) {
    if (entry) entry->PlayBoxOnOpenBtnAnim();
    SoundManager::PlaySound(SOUND_NAME::CommonRewardV1);
  };
  args.onGetBtnClick = [entry, flying](OpenGiftBoxUI& panel) {
    if (entry) entry->PlayBoxOnGetBtnAnim();
    if (auto* effect = panel.GetEffectPanel()) effect->SetActive(false);
    if (!flying) return;
    if (auto* graph = flying->Get<TweenGraphView>()) CollectLetterBtn::PlayFlow(*graph, "boxspine");
  };
  args.onItemFlyArrvied = RewardArrivals();
  args.onClose = [flying](OpenGiftBoxUI&) {
    if (flying) flying->Destroy();
  };
  auto* panel = UI().ShowPanel<OpenGiftBoxUI>(args, PanelSetting{.Layer = PanelLayer::PopFunc,
                                                                 .Effect = PanelEffect::TiledBlack,
                                                                 .PauseCoverPanel = true,
                                                                 .MultiplePanel = false});
  // As with the single item: no open panel means the box is removed here and `complete` runs at
  // once.
  if (!panel || !panel->IsOpen()) {
    if (flying) flying->Destroy();
    return complete();
  }
  panel->HideAnimFinishedCallBack.Add(this, std::move(complete));
  // The box's place in the screen, from which the next item will fly back to the entry.
  collectLetterBackPositon_ = panel->GetBoxPosition();
}
