/*
 * Draws one slot of the album and carries it from one look to the next. SetCard reads the card's
 * row and progress and ends in SetCardState, which sets the parts that differ between locked,
 * running and finished; the clips then animate over that look. A card flying in is a pair of
 * calls, MarkAsGetCard to empty the slot and MarkAsNormalCard to fill it. MarkAsOpenCard chains
 * two clips, with the change of look between them. Taps go by the state in FootPrintDataManager,
 * not by the look on screen.
 */
#include "activities/footprints/album/FootPrintGridView.h"

#include "core/ObjectPool.h"

#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintCollectPop.h"
#include "config/tables/JourneyTables.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/panel/HomeRoute.h"

namespace {

const bool kPooled = Word::ObjectPool::Standing<FootPrintGridView>("UIPrefab/Elements/FootPrint/FootPrintGridView", 32);

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 play{0, 10};
  Vec2 progress{0, -48};
  Vec2 lock{0, 20};
  Vec2 tape{0, -1};
} kPlaces;

constexpr float kLockedAlpha = 0.11f;
constexpr Seconds kUnlockSoundDelay = 0.2s, kCloudHold = 0.5s, kEnterGameDelay = 1.5s;
/// Collected cards are stuck in by hand, so none is quite straight.
constexpr auto kTilts = std::to_array({-2.2f, 1.4f, -1.0f, 2.0f, -1.6f});
constexpr auto kTapeTones = std::to_array({kit::Gold, kit::Coral, kit::Blue, kit::Green});

// The clouds must have closed before home is shown, so the switch is hidden behind them. The
// callback captures nothing, so it doesn't depend on this view still being there. The game is
// entered only if HomeRoute::Show succeeds.
void GoAndPlay() {
  const auto enterFromHome = [] {
    if (HomeRoute::Show()) HomeRoute::EnterGame(kEnterGameDelay);
  };
  CloudTransitionPop::Play({.delayTime = kCloudHold, .OnShowComplete = enterFromHome});
}

}  // namespace

FootPrintGridView::FootPrintGridView() : Tappable(PostcardPrint::kSize, [this] { OnCardClicked(); }) {}

void FootPrintGridView::Build() {
  // The glow hangs on the face, not on the print, so emptying or tilting the print leaves it
  // alone. It stays at alpha 0 outside the landing clip.
  glow_ = &kit::Icon(Face(), "glow", "Kit/glow", 520).SetColor(kit::Gold.top).SetAlpha(0);
  print_ = &Face().Add<PostcardPrint>("print");
  openMask_ =
      &kit::Plate(*print_, "open_mask", kit::Flat({kit::kNight.WithAlpha(0), kit::kNight.WithAlpha(0.5f)}, 6), {})
           .Stretch(print_->Photo().GetInsets());
  // A breath in steps, each a picture of it once seen, so that the album around it stays a picture.
  kit::Pulse(kit::Icon(*openMask_, "play", "Kit/play", 72).SetPosition(kPlaces.play).SetMoving(true), 0.14f, 10);
  progress_ = &print_->Add<kit::Bar>("progress", Vec2{168, 34});
  progress_->SetPosition(kPlaces.progress);
  lock_ = &kit::Icon(*print_, "lock", "Kit/lock", 76).SetPosition(kPlaces.lock);
  tape_ = &kit::Plate(*print_, "tape", kit::Flat(kWhite, 2), {78, 26}).SetAnchor(Align::Top).SetPosition(kPlaces.tape);
  AddClips();
}

void FootPrintGridView::AddClips() {
  AddClip(*this, "land", [this](Tween clip) {
    // The print turns from straight to whatever tilt it has when this runs, so SetCardState must
    // have set the tilt by then. The glow starts at full strength and outlasts the rest, fading
    // over 0.9s.
    clip.Append(Tween::Punch(*print_, 0.1f, 0.35s))
        .Join(Tween::Rotate(*print_, print_->Rotation(), 0.2s).From(0))
        .Join(kit::PopIn(*tape_))
        .Join(Tween::Fade(*glow_, 0, 0.9s).From(1).SetEase(Ease::InQuad));
  });
  AddClip(*this, "idel", [this](Tween clip) {
    // The lock shakes for 0.35s, sparkles, then swells and fades together in 0.18s. It is left at
    // scale 1.8 and alpha 0, which SetCard undoes for the next card.
    clip.Append(Tween::Shake(*lock_, {9, 0}, 0.35s))
        .AppendCallback([this] { kit::Sparkle(*this, lock_->WorldPosition()); })
        .Append(Tween::Scale(*lock_, 1.8f, 0.18s))
        .Join(Tween::Fade(*lock_, 0, 0.18s));
  });
  AddClip(*this, "develop",
          [this](Tween clip) { clip.Append(Tween::Flash(*print_, 0, 0.35s).From(1)).Join(kit::PopIn(*progress_)); });
}

void FootPrintGridView::SetCard(int cardId) {
  const auto* card = DataFootp_Postcard::Get(cardId);
  SetInteractable(card != nullptr);
  if (!card) return;
  cardId_ = cardId;
  SetName(fmt::format("card_{}", cardId));
  // Clips are stopped before the parts are reset, or one still running from the previous card
  // could write over the reset.
  Get<Animator>()->StopAll();
  // These are the parts that clips or MarkAsGetCard leave scaled, faded or flashed. Rotation is
  // missing here because SetCardState sets it.
  for (Node* moved : std::initializer_list<Node*>{print_, tape_, lock_, progress_}) {
    moved->SetAlpha(1).SetScale(1).SetFlash(0).SetOffset({});
  }
  glow_->SetAlpha(0);

  const std::string thumbnail = Text::Replace(card->picture_front, "Postcard", "PostcardThumbnail");
  print_->Set(postcard::LoadPicture(thumbnail), postcard::PlaceOf(*card));
  const auto& journey = FootPrintDataManager::Instance();
  const CardProgress progress = journey.GetCardProgress(cardId);
  postcard::ShowProgress(*progress_, progress.done, progress.span);
  SetCardState(journey.GetCardState(cardId));
}

// Changes the look alone, not the stored state. Tilt and tape colour come from cardId_, so that
// must be set first.
void FootPrintGridView::SetCardState(FootPrintCardState state) {
  const bool locked = state == FootPrintCardState::Lock, running = state == FootPrintCardState::Running;
  const bool finished = state == FootPrintCardState::Finish;
  ShapeStyle& frame = print_->Frame().Style();
  frame.fill = locked ? kit::kSand : kWhite;
  frame.shadowColor = locked ? kClear : running ? kit::Gold.bottom : kit::kNight.WithAlpha(0.3f);
  frame.borderWidth = finished ? 0 : running ? 4 : 2;
  frame.borderColor = running ? kit::Gold.bottom : kit::kSand.Shaded(-0.1f);
  print_->Photo().SetGrey(locked).SetAlpha(locked ? kLockedAlpha : 1);
  print_->Title().SetAlpha(locked ? 0.4f : 1);
  // The remainder keeps the index inside the array: card 7 takes kTilts[2], which is -1.0, and its
  // tape is then given 2.0, leaning against the print.
  print_->SetRotation(finished ? kTilts[cardId_ % kTilts.size()] : 0);
  tape_->SetActive(finished).SetRotation(-2 * print_->Rotation());
  tape_->SetColor(kTapeTones[cardId_ % kTapeTones.size()].top.WithAlpha(0.8f));
  lock_->SetActive(locked);
  openMask_->SetActive(running);
  progress_->SetActive(running);
}

// Lasts until MarkAsNormalCard or the next SetCard brings the alpha back.
void FootPrintGridView::MarkAsGetCard() { print_->SetAlpha(0); }

void FootPrintGridView::MarkAsNormalCard() {
  print_->SetAlpha(1);
  PlayClip(*this, "land");
  kit::Sparkle(*this, WorldPosition(), 20, 340);
}

void FootPrintGridView::MarkAsOpenCard(Action callback) {
  SoundManager::PlaySound(SOUND_NAME::Unlcok, false, kUnlockSoundDelay);
  // The locked look is put back first, since the stored state may already be running and the lock
  // must be there to break.
  SetCardState(FootPrintCardState::Lock);
  PlayClip(*this, "idel", [this, callback = std::move(callback)] {
    // The look changes between the clips, once the lock has faded, and the flash that opens
    // "develop" covers the swap. The callback runs after that second clip.
    SetCardState(FootPrintCardState::Running);
    PlayClip(*this, "develop", callback);
  });
}

void FootPrintGridView::OnCardClicked() {
  const int cardId = cardId_;
  const FootPrintCardState state = FootPrintDataManager::Instance().GetCardState(cardId);
  if (state == FootPrintCardState::Lock) return;
  const bool running = state == FootPrintCardState::Running;
  if (running) {
    GoAndPlay();
  } else {
    UI().ShowPanel<FootPrintCollectPop>()->SetCard(cardId);
  }
  // Locked cards have returned by now, so the logged state is 2 for running and 1 for finished.
  Analysis::Logger::Log(
      "click_postcard_btn",
      {{"postcard_id", cardId}, {"postcard_state", running ? 2 : 1}, {"fp_ptc_reward_notice", false}});
}
