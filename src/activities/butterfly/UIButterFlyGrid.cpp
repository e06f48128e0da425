/*
 * Shows a butterfly on its letter cell and carries it from loading through taps and warnings to
 * its departure. Build makes the containers and the node's own clips, and LoadButterFly then fills
 * them for one butterfly and clears the state of the one before. FlyTo and FlyAway wait out their
 * delay, run a flight and end in ReleaseSelf, which removes, destroys or hides the view. The flags
 * flying_ and released_ keep idling and a second release out of that ending. ButterFlyTopCheck
 * borrows the first butterfly's view and moves it to another layer for a while.
 */
#include "activities/butterfly/UIButterFlyGrid.h"

#include "core/ObjectPool.h"

#include <algorithm>

#include "activities/butterfly/ButterFlyInfo.h"
#include "activities/butterfly/ButterFlyLevelScreen.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "config/tables/ActivityTables.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Particles.h"
#include "level/grid/UIGridContainer.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/MainPlayGround.h"
#include "platform/Random.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/anim/DoTweenHelper.h"
#include "ui/guide/TutorialManager.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_TEMPLATE(UIButterFlyGrid, GameDynamicRes::ButterFlyGridPrefab);
static const bool kPooled = Word::ObjectPool::Standing(GameDynamicRes::ButterFlyGridPrefab, 2);
REGISTER_TEMPLATE(UIButterFlyGrid, GameDynamicRes::ButterFlyInfoBFGrid);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 butterFly{14, 18}; } kPlaces;

constexpr float kSize = UILetterGridBase::kSize;
constexpr std::string_view kIdle = "gezhongzhuangtai2", kFly = "feizou";

/// The trail of each kind: its sparks take the colour of the wings.
Node& AddTrail(Node& parent, Color color) {
  auto& sparks = parent.Add<Particles>("trail", ParticleStyle{.picture = "Kit/sparkle",
                                                              .colors = {kWhite, color},
                                                              .rate = 24,
                                                              .life = {0.4f, 0.8f},
                                                              .speed = {10, 40},
                                                              .size = {14, 30},
                                                              .endScale = 0.1f});
  sparks.Sized(40, 40);
  return sparks;
}

struct TrailTemplate : Node {
  explicit TrailTemplate(Color color) : color(color) {}
  void Build() override { AddTrail(*this, color); }
  Color color;
};

// Colours go by the order in which the table is walked, not by id. The index stops at 2, so a
// fourth or later trail takes the third colour again.
bool RegisterTrails() {
  constexpr Color kColors[] = {Color::Hex(0xffb13d), Color::Hex(0xff5d94), Color::Hex(0x6fe3ff)};
  int index = 0;
  for (const auto& [id, address] : GameDynamicRes::ButterFlyTrailPath) {
    const Color color = kColors[std::min(index++, 2)];
    // The colour is captured by value because the factory runs long after this loop has ended.
    Templates::Register(address, [color] { return std::make_unique<TrailTemplate>(color); });
  }
  return true;
}
// The constant exists for its initialiser, which registers the trails while globals are being set
// up. ButterFlyTrailPath must therefore be usable by then.
const bool kTrailsRegistered = RegisterTrails();

/// The butterfly's clips: the idle flutter, the two answers to a tap, the three warnings and the flight.
void AddButterFlyClips(Image& wings) {
  // One beat squeezes the width to depth and opens it again, so it lasts twice the given time. The
  // idle clip takes 2 x 2 x 0.35 = 1.4 s and the flight clip 6 x 2 x 0.09 = 1.08 s.
  const auto flap = [&wings](Tween clip, float depth, Seconds beat, int beats) {
    for (int i = 0; i < beats; ++i) {
      clip.Append(Tween::Scale(wings, Vec2{depth, 1}, beat).SetEase(Ease::InOutSine))
          .Append(Tween::Scale(wings, Vec2{1, 1}, beat).SetEase(Ease::InOutSine));
    }
  };
  AddClip(wings, std::string(kIdle), [flap](Tween clip) { flap(clip, 0.55f, 0.35s, 2); });
  AddClip(wings, std::string(kFly), [flap](Tween clip) { flap(clip, 0.3f, 0.09s, 6); });
  AddClip(wings, "hudong",
          [&wings](Tween clip) { clip.Append(Tween::Rotate(wings, 360, 0.5s).From(0).SetEase(Ease::OutCubic)); });
  // The two shifts cancel out, so the picture ends where it began and the clip can be repeated
  // without drift.
  AddClip(wings, "hudong2", [&wings](Tween clip) {
    clip.Append(Tween::Shift(wings, {0, 26}, 0.18s).SetEase(Ease::OutQuad))
        .Append(Tween::Shift(wings, {0, -26}, 0.3s).SetEase(Ease::OutBounce));
  });
  // Two yoyo loops of 0.25 s fill the 0.5 s shake. The loop count is even here and in the next
  // clip, so the flash ends back at its starting look.
  AddClip(wings, "huaci2", [&wings](Tween clip) {
    clip.Append(Tween::Shake(wings, {10, 4}, 0.5s, 6))
        .Join(Tween::Flash(wings, 0.5f, 0.25s).SetLoops(2, LoopType::Yoyo));
  });
  AddClip(wings, "huaci3", [&wings](Tween clip) {
    clip.Append(Tween::Shake(wings, {16, 6}, 0.7s, 10))
        .Join(Tween::Flash(wings, 0.8f, 0.18s).SetLoops(4, LoopType::Yoyo));
  });
}

}  // namespace

void UIButterFlyGrid::Build() {
  Sized(kSize, kSize);
  auto& button = Add<kit::Tappable>("butterfly", Vec2{kSize, kSize}, [this] { Interact(); });
  button.SetSound("");
  interactBtn_ = &button;
  mButterFlyParticleCon = &Add("particles");
  mButterFlyCon = &Add("wings");
  // These three clips move the whole node, while those of AddButterFlyClips move only the picture
  // inside it. That lets a turn of the node and a wing beat run together.
  AddClip(*this, "mapRota",
          [this](Tween clip) { clip.Append(Tween::Rotate(*this, -20, 0.2s).SetEase(Ease::OutQuad)); });
  AddClip(*this, "eclosion", [this](Tween clip) {
    // The sparkles go to the parent because this node fades out in the same clip and is released
    // after it.
    clip.AppendCallback([this] { kit::Sparkle(*Parent(), WorldPosition(), 12, 120); })
        .Append(Tween::Scale(*this, 1.4f, 0.2s))
        .Join(Tween::Fade(*this, 0, 0.2s));
  });
  AddClip(*this, "lastWordFade", [this](Tween clip) { clip.Append(Tween::Fade(*this, 0, 0.4s)); });
}

void UIButterFlyGrid::Init(int letterId) { letterId_ = letterId; }

// Can be called again on a view that has already flown: alpha, scale, rotation and flags go back
// to their start. The old children are destroyed first, and butterFly_ and trail_ are then set
// anew so that neither points at a destroyed node.
void UIButterFlyGrid::LoadButterFly(const ButterFlyInfo& butterFly) {
  flying_ = false;
  released_ = false;
  butterFlyId_ = butterFly.ButterFlyId;
  SetAlpha(1).SetScale(1).SetRotation(0);
  mButterFlyCon->DestroyChildren();
  mButterFlyParticleCon->DestroyChildren();
  trail_ = nullptr;
  const std::string_view image = butterFly.Config ? std::string_view(butterFly.Config->image) : "";
  // With an empty image name there is no picture and butterFly_ is null. Idling, taps and warnings
  // then return early, while a flight still moves the node and reaches its callback.
  butterFly_ = image.empty() ? nullptr : &mButterFlyCon->Add<Image>("butterfly", image);
  if (butterFly_) {
    butterFly_->Sized(0.86f * kSize, 0.86f * kSize).SetPosition(kPlaces.butterFly);
    AddButterFlyClips(*butterFly_);
    LoopIdle();
  }
  const auto trail = GameDynamicRes::ButterFlyTrailPath.find(butterFly.ButterFlyId);
  if (trail != GameDynamicRes::ButterFlyTrailPath.end()) {
    if (Node* effect = Templates::Instantiate(trail->second, *mButterFlyParticleCon, false)) {
      trail_ = effect->Find<Particles>("trail");
    }
  }
  ShowTrail(false);
  SetInteractEnable(true);
}

void UIButterFlyGrid::LoopIdle() {
  if (!butterFly_) return;
  LoopClip(*butterFly_, kIdle);
}

void UIButterFlyGrid::Interact() {
  if (!butterFly_ || interacting_) return;
  interacting_ = true;
  const int roll = Random::Range(0, 100);
  // An odd roll spins the wings and an even one makes them hop: 37 plays hudong, 42 plays hudong2.
  // Further taps are ignored until the clip's callback clears interacting_.
  PlayClip(*butterFly_, roll % 2 == 1 ? "hudong" : "hudong2", [this] {
    interacting_ = false;
    LoopIdle();
  });
}

void UIButterFlyGrid::RemainingTimeAnimation(int wordsLeft) {
  if (!butterFly_) return;
  // Three words left reuses the hop of a tap. Other counts, 0 and 4 among them, play nothing and
  // leave the running clip alone.
  const char* clip = wordsLeft == 1 ? "huaci3" : wordsLeft == 2 ? "huaci2" : wordsLeft == 3 ? "hudong2" : nullptr;
  if (clip) PlayClip(*butterFly_, clip, [this] { LoopIdle(); });
}

void UIButterFlyGrid::SetInteractEnable(bool enable) {
  interactBtn_->SetHitTarget(enable);
  interactBtn_->SetActive(enable);
}

void UIButterFlyGrid::ShowTrail(bool show) {
  mButterFlyParticleCon->SetActive(show);
  // The effects are switched as well as their container, so that one which is itself inactive also
  // appears.
  for (Node* effect : mButterFlyParticleCon->Children()) effect->SetActive(show);
}

// Only fades the node; it neither marks a flight nor releases the view. StartFlyTo sets alpha back
// to 1 for a flight that comes afterwards.
void UIButterFlyGrid::OnLastWordTriggerFly(Seconds delay) {
  mButterFlyParticleCon->SetActive(false);
  if (delay <= 0s) {
    PlayClip(*this, "lastWordFade");
    return;
  }
  Timer::After(WhileEnabled(), delay, [this] { PlayClip(*this, "lastWordFade"); });
}

void UIButterFlyGrid::FlyTo(Vec2 world, Seconds delay, Action callback) {
  if (delay <= 0s) return StartFlyTo(world, std::move(callback));
  // The timer hangs on the UI root, so the wait does not depend on this node staying enabled. The
  // weak handle covers a view destroyed meanwhile; the callback is then not run.
  Timer::After(&UI().UIRoot(), delay, [self = Weak<UIButterFlyGrid>(this), world, callback = std::move(callback)] {
    if (self) self->StartFlyTo(world, callback);
  });
}

void UIButterFlyGrid::StartFlyTo(Vec2 world, Action callback) {
  flying_ = true;
  ShowTrail(true);
  SetInteractEnable(false);
  SetAlpha(1);
  PlayClip(*this, "mapRota");
  if (butterFly_) PlayClip(*butterFly_, kFly);
  // Shrinking and moving run side by side for 0.9 s. The sequence is kept in flight_ so that
  // OnDisable and ReleaseSelf can stop it.
  flight_ = Tween::Sequence(WhileEnabled())
                .Append(Tween::Scale(*this, kFlyScale, kFlyTime).SetEase(Ease::InQuad))
                .Join(Tween::MoveWorld(*this, world, kFlyTime).SetEase(Ease::InOutCubic))
                .AppendCallback([this, callback] {
                  // The caller hears of the arrival before the closing clip starts, and the view
                  // is released only when that clip has ended.
                  flying_ = false;
                  if (callback) callback();
                  SoundManager::PlaySound("game_btf_change");
                  PlayClip(*this, "eclosion", [this] { ReleaseSelf(); });
                });
}

void UIButterFlyGrid::FlyAway(Seconds delay, Action callback) {
  if (delay <= 0s) return StartFlyAway(std::move(callback));
  Timer::After(&UI().UIRoot(), delay, [self = Weak<UIButterFlyGrid>(this), callback = std::move(callback)] {
    if (self) self->StartFlyAway(callback);
  });
}

void UIButterFlyGrid::StartFlyAway(Action callback) {
  // The butterfly may have been released while the delay ran. It must not take off again, and its
  // callback is skipped.
  if (released_) return;
  flying_ = true;
  ShowTrail(true);
  SetInteractEnable(false);
  if (butterFly_) PlayClip(*butterFly_, kFly);
  // The two easings keep it visible for most of the way: at half time it has covered a quarter of
  // the offset, (-100, 200), but lost only about 6% of its alpha.
  flight_ = Tween::Sequence(WhileEnabled())
                .Append(Tween::Move(*this, LocalPosition() + kFlyAwayTargetOffset, kFlyAwayTime).SetEase(Ease::InQuad))
                .Join(Tween::Fade(*this, 0, kFlyAwayTime).SetEase(Ease::InQuart))
                .AppendCallback([this, callback] {
                  flying_ = false;
                  if (callback) callback();
                  ReleaseSelf();
                });
}

void UIButterFlyGrid::ReleaseSelf() {
  if (released_) return;
  // Set before the calls below, so that a release reached again through them returns at once.
  released_ = true;
  flight_.Kill();
  // inited_ tells that TryGuideSelf got past its first check on this view, not that a guide was
  // really shown.
  if (TutorialManager::Instance().IsGuiding() && inited_) TutorialManager::Instance().ForceCloseGuide();
  IGameView* view = GameManager::Instance().CurGameView();
  GridItemLayer* layer = view ? view->GetGridItemLayer() : nullptr;
  const GridItemBase* item = layer && letterId_ >= 0 ? layer->GetGridItem(letterId_, GridItemType::ButterFly) : nullptr;
  // The layer is asked to remove the item only if the cell still holds this very view; another
  // butterfly on the same letter stays untouched.
  if (item && item->ItemTrans() == this) {
    layer->RemoveItem(letterId_, GridItemType::ButterFly);
  } else if (letterId_ < 0) {
    Destroy();  // the live copy of a pop-up
  } else {
    SetActive(false);
  }
}

// After the layer has taken the view, a late ReleaseSelf does nothing and enabling starts no idle
// clip until LoadButterFly clears the flag.
void UIButterFlyGrid::OnRemove() { released_ = true; }

void UIButterFlyGrid::OnEnable() {
  Node::OnEnable();
  if (!flying_ && !released_) LoopIdle();
}

void UIButterFlyGrid::OnDisable() {
  // Its cell's layer takes it back to the pool when the level's screen closes; hidden, it flutters no more.
  Node::OnDisable();
  flight_.Kill();
  if (auto* wings = butterFly_ ? butterFly_->Get<engine::Animator>() : nullptr) wings->StopAll();
  // A stopped tap clip may not reach its callback, and a flag left set would block later taps.
  interacting_ = false;
}

void UIButterFlyGrid::TryGuideSelf() {
  auto* screen = UI().GetPanel<MainPlayGround>();
  if (inited_ || !mButterFlyCon || !screen) return;
  // Set only once the screen exists, so earlier calls can try again; from here on this view makes
  // no second attempt.
  inited_ = true;
  ButterFlyManager* manager = ButterFlyManager::Get();
  if (!manager || !manager->NeedGuideButterFly()) return;
  IGameData* level = GameManager::Instance().CurGameData();
  LetterDataBase* cell = level ? level->GetLetterData(letterId_) : nullptr;
  if (!cell) return;
  const WordDataBase* fingerWord = nullptr;
  // Prefers the first unfinished horizontal word and otherwise keeps the first unfinished one.
  // With a finished row, an open column and an open row, the open row wins.
  for (const WordDataBase* word : cell->WordItems()) {
    if (word->IsComplete()) continue;
    if (!fingerWord) fingerWord = word;
    if (word->IsHorizontal()) {
      fingerWord = word;
      break;
    }
  }
  if (!fingerWord) return;
  // The tip takes the half of the grid that the butterfly leaves free.
  const Vec2 centre = screen->GridContainer().CenterNode().WorldPosition();
  const float side = WorldPosition().y > centre.y ? -1.0f : 1.0f;
  const float height = screen->GridContainer().LocalToWorld().Vector({0, screen->GridContainer().Size().y}).y;
  const float cellHeight = LocalToWorld().Vector({0, kSize}).y;
  // Both heights are in world units. A grid 400 high with cells of 100 gives max(100, 160) = 160
  // from the centre; a grid 1000 high gives 250.
  const Vec2 tip = centre + Vec2{0, side * std::max(height / 4, 1.6f * cellHeight)};
  TutorialManager::Instance()
      .GuideFingerWord(screen->LetterContainer(), screen->GetSpeltDisplay(), *fingerWord)
      .ShowGuideTipByLanguageKey("bf_guide_text", tip);
  // The level's other pop-ups wait for the guide.
  TutorialManager::Instance().GuideEndCallBack.Add(nullptr, [] { PopOperationManager::Instance().TryShow(); });
  // Cleared only after the guide has started, so a level without a fitting cell or open word
  // leaves it due for a later butterfly.
  manager->SetNeedGuideButterFly(false);
  manager->LogEsInfo(butterFlyId_, "grid_butterfly_guide_show");
}

// ---- Above the paper plane's overlay

void ButterFlyTopCheck::OnEnable() {
  Node* layer = ButterFlyLevelScreen::Layer(UI().GetPanel<MainPlayGround>());
  ButterFlyManager* manager = ButterFlyManager::Get();
  const auto butterFly = manager ? manager->FirstButterFly() : nullptr;
  UIButterFlyGrid* view = butterFly ? butterFly->ButterFlyGrid.Get() : nullptr;
  // Without a layer or a view nothing is remembered, and OnDisable then has nothing to put back.
  if (!layer || !view) return;
  butterFlyGrid_ = view;
  view->SetInteractEnable(false);
  exchanger_.emplace(*view);
  exchanger_->ChangeParent(layer);
}

void ButterFlyTopCheck::OnDisable() {
  if (UIButterFlyGrid* view = butterFlyGrid_.Get()) {
    view->SetInteractEnable(true);
    // A butterfly in flight stays on the upper layer, since moving it back would disturb a flight
    // that ends in its release anyway.
    if (!view->Flying() && exchanger_) exchanger_->Revert();
  }
  exchanger_.reset();
  Destroy();
}
