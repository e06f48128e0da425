/*
 * Plays a new card's way into the album on two stages that share FlashCard and FlyToSlot.
 * FootPrintGetV1 goes through SetCard, ShowCard, DelayCollectCard and FlyCard; FootPrintGet
 * through SetCard, StartRotateCard, StartFlashCard and StartCollectCard. The slow steps take a
 * callback, from which the next can be started. Tweens and timers are tied to the card, so
 * destroying it ends them.
 */
#include "activities/footprints/collect/FootPrintGet.h"

#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintGridView.h"
#include "config/tables/JourneyTables.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 card{0, 0}; } kPlaces;

constexpr float kTargetScale = 2.5f;
constexpr Vec2 kMoveTarget{0, 20};
constexpr Seconds kShowTime = 0.45s, kDelayTimeToFlash = 0.05s, kDelayTimeToFlyCard = 0.9s;

/// The way into one column of the album.
struct Flight {
  Seconds time;
  /// How far the card leans on its way, in degrees.
  float lean;
};
constexpr auto kFlights = std::to_array<Flight>({{0.6s, 12}, {0.5s, -4}, {0.6s, -12}});

void FlashCard(Node& stage, Node& card) {
  Tween::Flash(card, 0, 0.5s).From(0.9f);
  kit::Sparkle(stage, card.WorldPosition(), 28, 620);
}

/// Shrinks `card` to `scale` on its way to the slot; there `stage` goes and the slot's own card takes over.
void FlyToSlot(Node& stage, Node& card, float scale, Flight flight, FootPrintGridView& slot, float offsetY,
               Action callback) {
  // The target allows for the album's remaining slide: a slot at height 300 with offsetY 80 is met
  // at 220. The lean takes half the time out and half back, so the card arrives as upright as it
  // set off.
  Tween::Sequence(&card)
      .Append(Tween::MoveWorld(card, slot.WorldPosition() - Vec2{0, offsetY}, flight.time).SetEase(Ease::InOutCubic))
      .Join(Tween::Scale(card, scale, flight.time).SetEase(Ease::Linear))
      .Join(Tween::Rotate(card, flight.lean, flight.time / 2).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo))
      .OnComplete([&stage, slot = Weak(&slot), callback = std::move(callback)] {
        stage.SetActive(false);
        SoundManager::PlaySound(SOUND_NAME::Stamp);
        // The slot may be gone by now, so it is held weakly; the callback runs regardless.
        if (slot) slot->MarkAsNormalCard();
        if (callback) callback();
      });
}

}  // namespace

// FootPrintGetV1

void FootPrintGetV1::Build() { rays_ = &kit::Rays(*this, 1300).SetPosition(kMoveTarget); }

void FootPrintGetV1::Clear() {
  if (card_) card_->Destroy();
  rays_->SetAlpha(0);
}

void FootPrintGetV1::SetCard(Node* card) {
  Clear();
  SetActive(true);
  // Without a card an empty node stands in, so the later steps still have something to move and
  // their callbacks run. The likeness is taken before the original is hidden.
  card_ = card ? &card->CopyLook(*this) : &Add("card");
  if (card) card->SetActive(false);
  kit::FadeIn(*rays_);
}

void FootPrintGetV1::ShowCard(Action callback) {
  Tween::Sequence(card_.Get())
      .Append(Tween::Scale(*card_, kTargetScale, kShowTime).SetEase(Ease::OutBack))
      .Join(Tween::MoveWorld(*card_, ToWorld(kMoveTarget), kShowTime))
      .OnComplete(std::move(callback));
}

void FootPrintGetV1::DelayCollectCard(Action callback) {
  // Both timers start now, so the callback comes at 0.9s, not 0.9s after the flash.
  Timer::After(card_.Get(), kDelayTimeToFlash, [this] { FlashCard(*this, *card_); });
  Timer::After(card_.Get(), kDelayTimeToFlyCard, std::move(callback));
}

void FootPrintGetV1::FlyCard(FootPrintGridView& target, int column, float offsetY, Action callback) {
  kit::FadeOut(*rays_);
  // A column outside 0 to 2 makes at() throw.
  FlyToSlot(*this, *card_, 1, kFlights.at(column), target, offsetY, std::move(callback));
}

// FootPrintGet

void FootPrintGet::Build() { card_ = &Add<PostcardSheet>("card"); }

// The last flight left the card small and at its slot, so each enabling puts it back. It stays
// unseen until StartRotateCard.
void FootPrintGet::OnEnable() { card_->SetAlpha(0).SetPosition(kPlaces.card).SetRotation(0).SetScale(1); }

void FootPrintGet::SetCard(int cardId) {
  const auto* card = DataFootp_Postcard::Get(cardId);
  if (!card) return;
  const auto details = PostcardSheet::Details::Of(*card);
  card_->Set(details);
  // An unknown card has returned above, leaving the previous answer in place.
  loadCardSuccess_ = details.picture != nullptr;
}

void FootPrintGet::StartRotateCard(Action callback) {
  card_->SetAlpha(1);
  card_->Turn(std::move(callback));
}

void FootPrintGet::StartFlashCard() { FlashCard(*this, *card_); }

void FootPrintGet::StartCollectCard(FootPrintGridView& holder, float offsetY, Action callback) {
  // Brings the sheet down to the print's width, so a sheet three times as wide would shrink to a
  // third. The flight is the middle column's, whatever the slot.
  const float scale = PostcardPrint::kSize.x / PostcardSheet::kSize.x;
  FlyToSlot(*this, *card_, scale, kFlights[1], holder, offsetY, std::move(callback));
}
