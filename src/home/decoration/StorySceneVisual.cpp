#include "home/decoration/StorySceneVisual.h"

#include "core/EventCenter.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Image.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/SceneEventTrigger.h"
#include "home/decoration/StoryEventTriggers.h"
#include "platform/Json.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundNames.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Seconds kFlyTime = 0.55s, kSettleTime = 0.25s, kGlowTime = 0.6s, kSceneShowTime = 1.2s, kSceneRest = 1s;
constexpr float kFlyLift = 90;
/// How far the pictures of the place reach beyond the art, above and below.
constexpr float kBeyond = 240;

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
  kit::Hover(*finger_, 14);
}

void StoryItemVisual::Init(StoryItem* item, bool reFix) {
  item_ = item;
  copyAfter_ =
      &Add<Image>("copy_after", DecorationManager::GetScenePart(sceneId_, fmt::format("item_{0}", itemId_), true));
  copyAfter_->Stretch().SetActive(false);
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

void StoryItemVisual::PlayCompleteAnim(Action complete) {
  ResetView();
  after_->SetAlpha(0);
  before_->SetActive(true);
  after_->SetActive(true);
  after_->SetSorting("Game", 199);
  Node& sparkles = Add("item_effect").Stretch();
  Tween::Sequence(this)
      .Append(Tween::Shift(*after_, {0, kFlyLift}, kFlyTime).From(Vec2{0, -kFlyLift / 2}).SetEase(Ease::OutBack))
      .Join(Tween::Fade(*after_, 1, kFlyTime / 2))
      .Join(Tween::Scale(*after_, 1.08f, kFlyTime).From(0.6f))
      .Join(Tween::Fade(*before_, 0, kFlyTime))
      .Append(Tween::Shift(*after_, {}, kSettleTime).SetEase(Ease::InQuad))
      .Join(Tween::Scale(*after_, 1, kSettleTime))
      .AppendCallback([this, &sparkles] { kit::Sparkle(sparkles, WorldPosition(), 16, std::max(size_.x, size_.y)); })
      .OnComplete([this, complete = std::move(complete)] {
        before_->SetAlpha(1);
        after_->SetAlpha(1);
        after_->SetSorting(std::nullopt);
        RefreshView();
        EventCenter::Send(StoryVisualEvent::ItemFix, itemId_);
        if (complete) complete();
      });
}

void StoryItemVisual::SetRedlightAnim(bool play) {
  tween_.Kill();
  redlight_->SetActive(play);
  redlight_->SetAlpha(0);
  if (play) tween_ = Tween::Fade(*redlight_, 1, kGlowTime).SetLoops(-1, LoopType::Yoyo);
}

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
  beforeImg_ = &Add<Image>("before_img", DecorationManager::GetScenePart(sceneId_, "bg", false));
  beforeImg_->SetSize(backdrop);
  afterImg_ = &Add<Image>("after_img", DecorationManager::GetScenePart(sceneId_, "bg", true));
  afterImg_->SetSize(backdrop);
  items_ = &Add("items").Stretch();
  for (const Place& place : places_) {
    items_->Add<StoryItemVisual>(fmt::format("item_{0}", place.id), sceneId_, place.id, Vec2{place.w, place.h})
        .SetPosition(ArtToLocal(place.x, place.y));
  }
  itemEffect_ = &Add("effects").Stretch();

  // The place cheers when it is done, and then sways gently; it chimes as each thing settles and at the end.
  AddClip(*items_, "cheer", [this](Tween clip) { clip.Append(Tween::Punch(*items_, 0.04f, 0.6s)); });
  AddClip(*items_, "sway", [this](Tween clip) {
    clip.Append(Tween::Rotate(*items_, 0.6f, 1.6s).SetEase(Ease::InOutSine))
        .Append(Tween::Rotate(*items_, -0.6f, 3.2s).SetEase(Ease::InOutSine))
        .Append(Tween::Rotate(*items_, 0, 1.6s).SetEase(Ease::InOutSine));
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
  itemDic_.clear();
  DecorationManager& manager = DecorationManager::Instance();
  std::vector<StoryItem*> shown;
  for (StoryItemVisual* visual : items_->GetInChildren<StoryItemVisual>(true)) {
    if (visual->ItemId() == -1) {
      Logging::Error("Decoration_Log   an item of scene {0} has no id", sceneId_);
      continue;
    }
    StoryItem* item = manager.GetItem(visual->ItemId());
    if (!item) {
      visual->SetActive(false);
      continue;
    }
    visual->Init(item, reFix);
    itemDic_.emplace_back(item, visual);
    shown.push_back(item);
  }
  manager.FilterInvalidItem(scene, shown);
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
  itemVisual->PlayCompleteAnim(std::move(complete));
}

void StorySceneVisual::PlaySceneCompleteAnim(Action complete) {
  afterImg_->SetAlpha(0);
  beforeImg_->SetActive(true);
  afterImg_->SetActive(true);
  Tween::Sequence(this)
      .Append(Tween::Fade(*afterImg_, 1, kSceneShowTime))
      .InsertCallback(kSceneShowTime / 2, [this] { kit::Confetti(*itemEffect_); })
      .OnComplete([this, complete = std::move(complete)] {
        RefreshBgView();
        afterImg_->SetAlpha(1);
        Timer::After(this, kSceneRest, complete);
      });
}

void StorySceneVisual::ShowBeforeView() {
  beforeImg_->SetActive(true);
  afterImg_->SetActive(false);
}

void StorySceneVisual::RefreshBgView() {
  const StoryState state = scene_ ? scene_->State() : StoryState::Close;
  const bool before = state == StoryState::Open || state == StoryState::Progress;
  beforeImg_->SetActive(before);
  afterImg_->SetActive(!before);
}
