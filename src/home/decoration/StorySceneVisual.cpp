/*
 * Builds a scene's art from its layout and shows items and background by their state. Prepare
 * registers a template that creates the node, Build lays out the children, and Init then ties the
 * visuals to items from DecorationManager. Item flights share one tween graph and one pair of
 * effects, so they have to follow one another. When an animation ends the looks are read from the
 * state again, so the state has to change before that.
 */
#include "home/decoration/StorySceneVisual.h"

#include "core/EventCenter.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Particles.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/SceneEventTrigger.h"
#include "home/decoration/StoryEventTriggers.h"
#include "platform/Json.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundNames.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Seconds kFlyTime = 0.8s, kGlowTime = 0.6s, kSceneShowTime = 1.2s, kSceneRest = 1s;
/// The finished place's sway turns in steps of this many degrees: its edges move half a pixel or less a step, too
/// little to see as steps, and the frames between two steps are the same and need not be drawn again.
constexpr float kSwayStep = 0.03f;
/// Above the rest of the place while it flies, in the layer that the place is drawn in.
constexpr int kFlyOrder = 199;
/// The way up past its place and back, as a share of the way from where it starts.
const std::vector<Vec2> kPathKeys{{0, 0}, {0.69f, 2.6f}, {1, 1}};
/// How far the pictures of the place reach beyond the art, above and below.
constexpr float kBeyond = 240;

// Moves the origin from the top left corner to the centre and turns y upwards: (540, 960) becomes
// (0, 0), and (0, 0) becomes (-540, 960).
Vec2 ArtToLocal(float x, float y) {
  return {x - StorySceneVisual::kArtSize.x / 2, StorySceneVisual::kArtSize.y / 2 - y};
}

}  // namespace

// Items

StoryItemVisual::StoryItemVisual(int sceneId, int itemId, Vec2 size) : sceneId_(sceneId), itemId_(itemId), size_(size) {
  SetSize(size);
}

void StoryItemVisual::Build() {
  redlight_ = &kit::Icon(*this, "redlight", "Kit/glow", std::max(size_.x, size_.y) * 1.3f);
  redlight_->SetColor(kit::Gold.top).SetActive(false);
  before_ = &Add<Image>("before", DecorationManager::GetScenePart(sceneId_, fmt::format("item_{0}", itemId_), false));
  before_->Stretch();
  after_ = &Add<Image>("after", DecorationManager::GetScenePart(sceneId_, fmt::format("item_{0}", itemId_), true));
  after_->Stretch();
  finger_ = &kit::Icon(*this, "finger", "Kit/hand", 96);
  finger_->At(Align::Top, 0, -size_.y * 0.15f);
  kit::Hover(finger_->SetMoving(true), 14);
  redlightCg_ = redlight_;
  // A path given through SetPath before Build is kept. The default stands at 2.6 times the way
  // after 69% of the flight and comes back to 1 at its end.
  if (!path_) path_ = Ease::Curve(kPathKeys);
}

void StoryItemVisual::Init(StoryItem* item, bool reFix) {
  item_ = item;
  // Init can run again on the same node, so the copy is made once. It stretches like after_ and
  // stays hidden, as it just marks the landing place.
  if (!copyAfter_) {
    copyAfter_ =
        &Add<Image>("copy_after", DecorationManager::GetScenePart(sceneId_, fmt::format("item_{0}", itemId_), true));
    copyAfter_->Stretch().SetActive(false);
  }
  // With reFix the item looks broken whatever its state says; the state itself is left alone.
  if (reFix) {
    ShowBeforeView();
  } else {
    RefreshView();
  }
}

void StoryItemVisual::ResetView() {
  for (Node* part : {before_, after_, finger_, redlight_}) part->SetActive(false);
}

void StoryItemVisual::RefreshView() {
  ResetView();
  // Without an item the look is that of Close: broken, with no finger.
  const StoryState state = item_ ? item_->State() : StoryState::Close;
  if (state == StoryState::Complete) {
    after_->SetActive(true);
    return;
  }
  before_->SetActive(true);
  finger_->SetActive(state != StoryState::Close);
}

void StoryItemVisual::ShowBeforeView() {
  ResetView();
  before_->SetActive(true);
}

void StoryItemVisual::PlayCompleteAnim(TweenGraphView& flyTweenGraph, Node* itemEffect, Node* itemEffectPlaced,
                                       Action complete) {
  ResetView();
  after_->SetAlpha(0);
  before_->SetActive(true);
  after_->SetActive(true);
  // Over the rest of the place for the flight, and back where it was afterwards.
  const std::optional<Sorting> sorting = after_->OwnSorting();
  // Keeps the layer and raises just the order. The node's own sorting, which may be none, waits in
  // `sorting` for OnFlown to put back.
  after_->SetSorting(Sorting{.layer = after_->EffectiveSorting().layer, .order = kFlyOrder});
  // The effects move under after_ to travel with it, and stay there until the next flight takes
  // them. A flight started before this one lands would pull them away.
  if (itemEffect) itemEffect->SetParent(*after_).SetPosition({}).SetActive(true);
  if (itemEffectPlaced) itemEffectPlaced->SetParent(*after_).SetPosition({}).SetActive(false);
  Tween::Fade(*before_, 0, kFlyTime);

  flyTweenGraph.Init();
  flyTweenGraph.Refresh("Item_up");
  // The scene's items share this graph, so its properties are bound anew for each flight;
  // otherwise it could still move the previous item.
  flyTweenGraph.SetPropertyValue("_Main_3", after_);
  flyTweenGraph.SetPropertyValue("path", TweenValue{path_});
  // Made by Init, which therefore has to run before this animation.
  flyTweenGraph.SetPropertyValue("targetvalue", copyAfter_);
  // The effects belong to the scene, so they are held weakly and can be null on landing. Play gets
  // a copy of this callback, which leaves the local one whole for the fallback call.
  auto flown = [this, weakEffect = Weak<Node>(itemEffect), weakPlaced = Weak<Node>(itemEffectPlaced), sorting,
                complete = std::move(complete)]() mutable {
    OnFlown(weakEffect.Get(), weakPlaced.Get(), sorting, std::move(complete));
  };
  // A flow that cannot play has logged why; the item still ends restored.
  if (!flyTweenGraph.Play("Item_up", flown)) flown();
}

void StoryItemVisual::OnFlown(Node* itemEffect, Node* itemEffectPlaced, std::optional<Sorting> sorting,
                              Action complete) {
  if (itemEffect) itemEffect->SetActive(false);
  if (itemEffectPlaced) {
    itemEffectPlaced->SetActive(true);
    for (Particles* sparks : itemEffectPlaced->GetInChildren<Particles>()) sparks->Play();
  }
  // The flight faded before_ to 0 and started after_ at 0, so both become opaque again before
  // RefreshView chooses between them. An item that is not Complete by now shows its broken look
  // again.
  before_->SetAlpha(1);
  after_->SetAlpha(1);
  RefreshView();
  after_->SetSorting(sorting);
  EventCenter::Send(StoryVisualEvent::ItemFix, itemId_);
  if (complete) complete();
}

void StoryItemVisual::SetRedlightAnim(bool play) {
  // The endless loop of an earlier call would go on changing the alpha, so it is stopped first.
  tween_.Kill();
  redlight_->SetActive(play);
  if (redlightCg_) redlightCg_->SetAlpha(0);
  // Rises for 0.6 s and falls for 0.6 s, over and over, until the next call kills it.
  if (play && redlightCg_) tween_ = Tween::Fade(*redlightCg_, 1, kGlowTime).SetLoops(-1, LoopType::Yoyo);
}

// Nothing moves here: the event goes out, the look is refreshed and `complete` runs, all within
// this call.
void StoryItemVisual::PlayAppearAnim(Action complete) {
  EventCenter::Send(StoryVisualEvent::ItemShow, itemId_);
  RefreshView();
  if (complete) complete();
}

// The scene

bool StorySceneVisual::Prepare(int sceneId, std::string address) {
  const TextAsset layout = WzResTool::LoadAssetSync<TextAsset>(DecorationManager::GetResPath(sceneId));
  const auto json = layout ? ParseJson(*layout) : std::nullopt;
  const auto places = json ? JsonMember<std::vector<Place>>(*json, "items") : std::nullopt;
  if (!places) {
    Logging::Error("Decoration_Log   scene {0} has no layout", sceneId);
    return false;
  }
  // An address is registered once. The factory holds its own copy of the layout, so a later
  // Prepare with the same address loads the layout again but leaves the registered one in place.
  if (!Templates::Has(address)) {
    Templates::Register(address, [sceneId, places = *places]() -> std::unique_ptr<Node> {
      return std::make_unique<StorySceneVisual>(sceneId, places);
    });
  }
  return true;
}

void StorySceneVisual::Build() {
  SetSize(kArtSize);
  // The place's pictures go on above and below the art, for screens taller than it.
  const Vec2 backdrop = kArtSize + Vec2{0, 2 * kBeyond};
  // 1920 plus 240 above and 240 below makes both pictures 1080 x 2400.
  beforeImg_ = &Add<Image>("before_img", DecorationManager::GetScenePart(sceneId_, "bg", false));
  beforeImg_->SetSize(backdrop);
  afterImg_ = &Add<Image>("after_img", DecorationManager::GetScenePart(sceneId_, "bg", true));
  afterImg_->SetSize(backdrop);
  items_ = &Add("items").Stretch();
  // It cheers and sways by itself once the place is done: a still around it keeps what lies below it and over it as
  // pictures, and a pop-up's whole veil holds it still.
  items_->AddComponent<engine::Restless>();
  for (const Place& place : places_) {
    auto& visual =
        items_->Add<StoryItemVisual>(fmt::format("item_{0}", place.id), sceneId_, place.id, Vec2{place.w, place.h});
    visual.SetPosition(ArtToLocal(place.x, place.y));
    itemVisualPairs_.push_back({.Id = place.id, .Visual = &visual});
  }
  effects_ = &Add("effects").Stretch();
  // A trail of light flies with the item being restored, and sparkles burst where it lands.
  itemEffect_ = &effects_->Add("item_effect");
  itemEffect_->Add<Trail>("trail", 36.0f, 0.35f).SetColor(kit::Gold.top);
  kit::Twinkle(*itemEffect_, {160, 160});
  itemEffect_->SetActive(false);
  itemEffectPlaced_ = &effects_->Add("item_effect_placed");
  itemEffectPlaced_->Add<Particles>("sparkle", ParticleStyle{.picture = "Kit/sparkle",
                                                             .colors = {kWhite, kit::Gold.top},
                                                             .life = {0.35f, 0.7f},
                                                             .speed = {200, 600},
                                                             .size = {24, 52},
                                                             .spin = {-180, 180},
                                                             .speedKept = 0.03f,
                                                             .endScale = 0.3f,
                                                             .burst = 16});
  itemEffectPlaced_->SetActive(false);
  tweenGraph_ = &AddComponent<TweenGraphView>("StoryScene");

  // The place cheers when it is done, and then sways gently; it chimes as each thing settles and at the end.
  AddClip(*items_, "cheer", [this](Tween clip) { clip.Append(Tween::Punch(*items_, 0.04f, 0.6s)); });
  AddClip(*items_, "sway", [this](Tween clip) {
    // The angle snaps to the nearest step: 0.04 / 0.03 rounds to 1 and gives 0.03 degrees. The
    // swing from 0 to 0.6 thus has 20 steps.
    const auto turn = [this](float from, float to, Seconds time) {
      return Tween::Number(items_, from, to, time,
                           [this](float degrees) { items_->SetRotation(std::round(degrees / kSwayStep) * kSwayStep); })
          .SetEase(Ease::InOutSine);
    };
    // 0.6 degrees in 1.6 s and 1.2 degrees in 3.2 s keep the average pace equal. The round of 6.4
    // s starts and ends at 0, so it can repeat without a jump.
    clip.Append(turn(0, 0.6f, 1.6s)).Append(turn(0.6f, -0.6f, 3.2s)).Append(turn(-0.6f, 0, 1.6s));
  });
  items_->AddComponent<StorySpineEventTrigger>(
      std::vector<StorySpineEventInfo>{{.playOnEvent = StoryVisualEvent::SceneFinish,
                                        .animationName = "cheer",
                                        .JointLoop = true,
                                        .animationJointName = "sway"}});
  AddComponent<StoryAudioEventTrigger>(std::vector<StoryAudioEventInfo>{
      {.playOnEvent = StoryVisualEvent::ItemFix, .clip = SOUND_NAME::Firework},
      {.playOnEvent = StoryVisualEvent::SceneFinish, .delayTime = 0.3s, .clip = SOUND_NAME::GameWin02}});
}

void StorySceneVisual::Init(StoryScene* scene, bool reFix) {
  scene_ = scene;
  DecorationTool::Log("StorySceneVisual Init {0}", scene ? scene->ToString() : "none");
  // Cleared so that a second Init does not keep pairs from the first.
  itemDic_.clear();
  DecorationManager& manager = DecorationManager::Instance();
  std::vector<StoryItem*> shown;
  for (const StoryItemVisualPair& pair : itemVisualPairs_) {
    if (pair.Id == -1) {
      Logging::Error("Decoration_Log   an item of scene {0} has no id", sceneId_);
      continue;
    }
    StoryItem* item = manager.GetItem(pair.Id);
    // An id that the manager does not know hides its visual and keeps it out of itemDic_, so
    // GetItemVisual does not find it.
    if (!item) {
      if (pair.Visual) pair.Visual->SetActive(false);
      continue;
    }
    if (!pair.Visual) continue;
    pair.Visual->Init(item, reFix);
    itemDic_.emplace_back(item, pair.Visual);
    shown.push_back(item);
  }
  manager.FilterInvalidItem(scene, shown);
  // This can turn the scene Complete at once if its items already are, so it comes before the
  // background is chosen.
  if (scene) scene->SetItems(manager.GetItems(scene));
  if (reFix) {
    ShowBeforeView();
  } else {
    RefreshBgView();
  }
}

std::vector<StoryItemVisual*> StorySceneVisual::GetItemVisuals() const {
  std::vector<StoryItemVisual*> visuals;
  for (const auto& [item, visual] : itemDic_) visuals.push_back(visual);
  return visuals;
}

std::vector<StoryItemVisual*> StorySceneVisual::GetItemVisuals(const std::vector<StoryItem*>& items) const {
  std::vector<StoryItemVisual*> visuals;
  // An item without a visual is skipped, so the result can be shorter than `items`.
  for (const StoryItem* item : items) {
    if (StoryItemVisual* visual = GetItemVisual(item)) visuals.push_back(visual);
  }
  return visuals;
}

StoryItemVisual* StorySceneVisual::GetItemVisual(const StoryItem* item) const {
  const auto found = std::ranges::find(itemDic_, item, &std::pair<StoryItem*, StoryItemVisual*>::first);
  return found == itemDic_.end() ? nullptr : found->second;
}

void StorySceneVisual::PlayItemCompleteAnim(StoryItemVisual* itemVisual, Action complete) {
  if (!itemVisual) {
    if (complete) complete();
    return;
  }
  itemVisual->PlayCompleteAnim(*tweenGraph_, itemEffect_, itemEffectPlaced_, std::move(complete));
}

void StorySceneVisual::PlayItemCompleteAnim(Action complete) { PlayItemCompleteAnim(itemVisual_, std::move(complete)); }

void StorySceneVisual::PlayAppearAnim(Action complete) {
  if (itemVisual_) return itemVisual_->PlayAppearAnim(std::move(complete));
  if (complete) complete();
}

void StorySceneVisual::PlaySceneCompleteAnim(Action complete) {
  afterImg_->SetAlpha(0);
  beforeImg_->SetActive(true);
  afterImg_->SetActive(true);
  // The confetti comes after 0.6 s, half of the show time, on its own timer, whether or not the
  // flow plays.
  Timer::After(this, kSceneShowTime / 2, [this] { kit::Confetti(*effects_); });
  auto shown = [this, complete = std::move(complete)] {
    // Goes by the scene's state: one still in Progress at this point would get its broken picture
    // back.
    RefreshBgView();
    afterImg_->SetAlpha(1);
    Timer::After(this, kSceneRest, complete);
  };
  // A flow that cannot play has logged why; the place still ends restored.
  if (!tweenGraph_->Play("show", shown)) shown();
}

void StorySceneVisual::ShowBeforeView() {
  beforeImg_->SetActive(true);
  afterImg_->SetActive(false);
}

void StorySceneVisual::RefreshBgView() {
  const StoryState state = scene_ ? scene_->State() : StoryState::Close;
  // Open and Progress alone show the broken place. Close, Lock, MiniGame, Complete and a missing
  // scene show the restored one.
  const bool before = state == StoryState::Open || state == StoryState::Progress;
  beforeImg_->SetActive(before);
  afterImg_->SetActive(!before);
}
