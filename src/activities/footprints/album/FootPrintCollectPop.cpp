/*
 * Shows one collected card over a dimmed background and turns it over at a tap. Build makes the
 * parts, OnOpen hides the card and the hand, and SetCard has to follow to fill the card and show
 * it. After that a tap runs through OnAreaBtnClicked, which takes no further tap until the turn
 * has ended.
 */
#include "activities/footprints/album/FootPrintCollectPop.h"

#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/PostcardLook.h"
#include "config/tables/JourneyTables.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(FootPrintCollectPop, PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 rays{0, 60};
  Vec2 areaBtn{0, 60};
  Vec2 guideHand{200, -20};
  Vec2 close{310, 410};
  Vec2 share{0, -350};
} kPlaces;

}  // namespace

void FootPrintCollectPop::Build() {
  Node& content = Add("content").Stretch();
  postcard::Dimmer(content);
  kit::Rays(content, 1150).SetPosition(kPlaces.rays);
  areaBtn_ = &content.Add<kit::Tappable>("postcard", PostcardSheet::kSize, [this] { OnAreaBtnClicked(); }).SetSound("");
  areaBtn_->SetPressScale(0.97f).SetPosition(kPlaces.areaBtn).SetRotation(2);
  // The hover moves the sheet's own node while a turn moves the leaf inside it, so the two can run
  // at once.
  card_ = &areaBtn_->Face().Add<PostcardSheet>("card");
  // By whole units, so that the frames between two steps are the same.
  kit::Hover(*card_, 8, 8);
  guideHand_ = &kit::Icon(content, "guide_hand", "Kit/hand", 150).SetPosition(kPlaces.guideHand).SetRotation(20);
  kit::Pulse(guideHand_->SetMoving(true), 0.18f, 9);
  kit::CloseButton(content, [this] { Close(); }).SetPosition(kPlaces.close);
  kit::Button(content, "share", kit::Green, kit::Key("footprint_ok"), [this] { Close(); })
      .SetSound(SOUND_NAME::ButtonClose)
      .SetPosition(kPlaces.share);
  kit::AddPopClips(*this, content);
}

void FootPrintCollectPop::OnOpen(const PanelData&) {
  areaBtn_->SetActive(false);
  guideHand_->SetActive(false);
}

void FootPrintCollectPop::SetCard(int cardId) {
  const auto* card = DataFootp_Postcard::Get(cardId);
  if (!card) return;
  // A turn switches taps off until it ends, so a newly set card switches them on again.
  areaBtn_->SetInteractable(true).SetActive(true);
  card_->Set(PostcardSheet::Details::Of(*card));
  CheckNeedGuide();
}

void FootPrintCollectPop::CheckNeedGuide() {
  auto& journey = FootPrintDataManager::Instance();
  // Read before the next line sets it, so the hand shows with the first card and stays away from
  // later ones.
  guideHand_->SetActive(!journey.HasGuided());
  journey.SetHasGuided(true);
}

void FootPrintCollectPop::OnAreaBtnClicked() {
  SoundManager::PlaySound(SOUND_NAME::PostCardFlip);
  guideHand_->SetActive(false);
  areaBtn_->SetInteractable(false);
  // The date stands on the back, so it is written out just for a tap that starts from the front.
  // The side has to be asked before the turn begins.
  if (card_->IsFront()) card_->RevealDate();
  card_->Turn([this] { areaBtn_->SetInteractable(true); });
  Analysis::Logger::Log(card_->IsFront() ? "open_postcard_pic" : "open_postcard_txt");
}
