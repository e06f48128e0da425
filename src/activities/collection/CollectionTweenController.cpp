/*
 * Plays the album page's animations: the wave of flashes that leads to the grand prize, and the
 * glint and counting bar of a collection that gained pieces. Tweens go through Keep() so that
 * OnDisable() can stop them, while the glint nodes are kept by detail id until they are dismissed
 * or the controller is destroyed. The Las Vegas variant adds a light that follows the grand
 * prize's status and fireworks on a timer.
 */
#include "activities/collection/CollectionTweenController.h"

#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionDetailCon.h"
#include "activities/collection/CollectionPops.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "core/EventCenter.h"
#include "platform/Clock.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Seconds kFlashTime = 0.45s, kSweepTime = 0.7s;

CollectionActivityManager* Album() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

// The monotonic clock does not jump when the device's time is changed.
double GameTime() { return std::chrono::duration<double>(platform::Clock::Monotonic()).count(); }

/// A band of light that sweeps once along a progress bar: "saoguang".
Node& MakeProgressFlash(Node& parent) {
  Node& flash = parent.Add("progress_flash");
  auto& glint = kit::Icon(flash, "glint", "Kit/glow", 90);
  glint.SetColor(Color::Hex(0xffffff).WithAlpha(0.9f));
  // Stored under a name and not played yet; SetDetailWaitClick() plays it, and can replay it on
  // the same node.
  AddClip(flash, "saoguang", [&glint](Tween clip) {
    // Move and fade share one 0.7 s span: the glint goes from 150 left to 150 right and is fully
    // faded as it arrives.
    clip.Append(Tween::Move(glint, {150, 0}, kSweepTime).From(Vec2{-150, 0}).SetEase(Ease::InOutQuad))
        .Join(Tween::Fade(glint, 0, kSweepTime).From(1).SetEase(Ease::InQuad));
  });
  return flash;
}

}  // namespace

ACollectionTweenController::ACollectionTweenController() {
  // Read once, at construction. It stays null without an album, and the methods that use it test
  // for that.
  if (CollectionActivityManager* album = Album()) headDetail = album->GetHeadDetail();
}

ACollectionTweenController::~ACollectionTweenController() = default;

void ACollectionTweenController::PlayFinalRewardTween(Action tweenStart, Action tweenEnd) {
  // A locked prize plays nothing. One that waits to be claimed gets the callbacks, the sounds and
  // the pop-up; any other status gets the wave alone.
  if (!headDetail || headDetail->Status == RewardStatus::Lock) return;
  const bool claim = headDetail->Status == RewardStatus::Claim;
  if (claim) {
    if (tweenStart) tweenStart();
    SoundManager::PlaySound("clt_eff_glitter");
  }
  const double ready = GameTime();
  for (CollectionFlashItem& item : mOrderedFlashDetails) {
    item.readyTime = ready;
    // Looked up again for each wave, as the cards may have changed since the last one. A slot
    // without a card keeps null, and Flash() passes over it.
    item.detail = item.FlashItem ? item.FlashItem->Find<CollectionDetail>("detail") : nullptr;
    if (item.detail && item.detail->CurShowIcon()) item.detail->CurShowIcon()->SetFlash(0);
  }
  Tween sequence = Tween::Sequence(this);
  for (std::size_t i = 0; i < mOrderedFlashDetails.size(); ++i) {
    // The gap before a flash belongs to the item ahead of it. With times of 0.1, 0.2 and 0.3 s the
    // flashes start at 0, 0.1 and 0.3 s, and the wave ends at 0.6 s, as the last gap is added
    // below.
    if (i > 0) sequence.AppendInterval(mOrderedFlashDetails[i - 1].NextFlashTime);
    sequence.AppendCallback([this, i] { Flash(mOrderedFlashDetails[i]); });
  }
  if (!mOrderedFlashDetails.empty()) sequence.AppendInterval(mOrderedFlashDetails.back().NextFlashTime);
  if (claim) {
    sequence.AppendCallback([this, tweenEnd] {
      // The end callback goes first, so taps are free again when the reward pop-up appears.
      if (tweenEnd) tweenEnd();
      SoundManager::PlaySound("clt_pup_rwd");
      // The prize is the detail's own, which the pop-up grants.
      if (auto* pop = UI().ShowPanel<CollectionRewardPop>()) pop->RefreshDetail(*headDetail);
    });
  }
  Keep(sequence);
}

void ACollectionTweenController::Keep(Tween sequence) {
  // Finished tweens are dropped before the new one is added, so the list does not grow with each
  // call and the new tween is not tested itself.
  std::erase_if(mSequences, [](const Tween& one) { return !one.IsPlaying(); });
  mSequences.push_back(std::move(sequence));
}

void ACollectionTweenController::Flash(CollectionFlashItem& item) {
  engine::Image* icon = item.detail ? item.detail->CurShowIcon() : nullptr;
  if (!icon) return;
  // Each flash starts bright and fades, so that the wave runs across the page in order.
  Tween::Flash(icon->SetFlash(1), 0, kFlashTime).SetEase(Ease::OutQuad);
  Tween::Scale(*icon, 1, kFlashTime).From(1.15f).SetEase(Ease::OutBack);
}

void ACollectionTweenController::SetDetailWaitClick(CollectionDetail* view, bool waitClick) {
  if (!view || !view->CurShowIcon() || !view->Detail()) return;
  const int id = view->DetailId();
  // Dismissal removes both marks, the glint node and the sign on the card, and needs no album.
  if (!waitClick) {
    if (const auto found = flashSpines.find(id); found != flashSpines.end()) {
      if (found->second) found->second->Destroy();
      flashSpines.erase(found);
    }
    if (view->WaitClickItem()) view->WaitClickItem()->SetActive(false);
    return;
  }
  CollectionActivityManager* album = Album();
  if (!album) return;
  const bool progressShown = view->Progress() && view->Progress()->IsActiveInHierarchy();
  // Both offsets are read before OnCollectionDetailProgressed() is called, so they describe the
  // state ahead of that call.
  const int newOffset = album->GetCollectionDetailNewOffset(id);
  const int valueOffset = album->GetCollectionProgressValueOffset(id);
  const auto* condition = view->Detail()->GetCondition<ItemCondition>();
  const int cur = condition ? condition->Cur() : 0;
  // At least 1, because the bar's value is divided by it.
  const int target = condition ? std::max(condition->Target(), 1) : 1;
  if (valueOffset > 0 && progressShown) {
    // A glint that is still there is replayed, so a card does not collect several.
    if (const auto found = flashSpines.find(id); found != flashSpines.end() && found->second) {
      PlayClip(*found->second, "saoguang");
    } else {
      Node& flash = MakeProgressFlash(view->ProgressFlashContainer());
      PlayClip(flash, "saoguang");
      flashSpines[id] = &flash;
    }
    if (view->Progress() && view->ProgressText()) {
      album->OnCollectionDetailProgressed(id);
      // With 5 pieces held, 2 of them new, and a target of 8, the bar runs from 3/8 to 5/8. The
      // max keeps the start at 0 when the offset is larger than the count.
      const float from = static_cast<float>(std::max(0, cur - valueOffset));
      kit::Bar* bar = view->Progress();
      engine::Label* text = view->ProgressText();
      Keep(Tween::Number(view, from, static_cast<float>(cur), mProgressTweenTime, [bar, text, target](float value) {
             // The bar is clamped but the text is not: 9 pieces of 8 fill the bar and read "9/8".
             // The cast cuts off fractions, so 4.7 still reads 4.
             bar->SetValue(std::clamp(value / target, 0.0f, 1.0f));
             text->SetText(fmt::format("{0}/{1}", static_cast<int>(value), target));
           }).SetEase(Ease::OutCubic));
    }
  }
  // "New" only when every piece held came since the player last opened this collection.
  if (view->WaitClickItem()) view->WaitClickItem()->SetActive(progressShown && newOffset == cur);
}

// Killing a sequence here also keeps the reward pop-up at its end from opening over a page that is
// gone.
void ACollectionTweenController::OnDisable() {
  for (Tween& sequence : mSequences) sequence.Kill();
  mSequences.clear();
}

void ACollectionTweenController::OnDestroy() {
  for (auto& [id, flash] : flashSpines)
    if (flash) flash->Destroy();
  flashSpines.clear();
}

void LasVegasTweenController::OnEnable() {
  // Chosen at once on enabling, as the status may have changed while nothing was listening.
  ChooseLight();
  EventCenter::AddListener(CollectionActivityEvent::DetailConditionChange, WhileEnabled(), [this](const EventObj& e) {
    const auto* detail = e.Param1.If<ActivityDetail*>();
    const auto* changed = e.Param2.If<bool>();
    if (detail && changed && *changed && HeadDetail() && (*detail)->DetailId == HeadDetail()->DetailId) ChooseLight();
  });
  // "CollectionFireworksInterval"
  Timer::Every(WhileEnabled(), mFireworksPlayInterval, [this] {
    if (!mFireworks) return;
    // Children that are not particles are passed over.
    for (Node* child : mFireworks->Children())
      if (auto* particles = dynamic_cast<Particles*>(child)) particles->Play();
  });
}

void LasVegasTweenController::OnDisable() { ACollectionTweenController::OnDisable(); }

void LasVegasTweenController::ChooseLight() {
  if (!mLight) return;
  // Stays lit after the prize is claimed, since any status but Lock counts.
  const bool lit = HeadDetail() && HeadDetail()->Status != RewardStatus::Lock;
  PlayClip(*mLight, lit ? "show" : "idle");
}
