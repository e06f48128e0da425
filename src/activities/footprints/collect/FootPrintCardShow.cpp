/*
 * Shows a postcard at 1.6 times its print size and passes it on to FootPrintPop when collected.
 */
#include "activities/footprints/collect/FootPrintCardShow.h"

#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/collect/FootPrintPop.h"
#include "config/tables/JourneyTables.h"
#include "ui/kit/Kit.h"

namespace {

constexpr float kCardScale = 1.6f;
constexpr Seconds kHandOverDelay = 0.03s, kClosePopDelayTime = 0.1s, kClosePopFadeTime = 0.25s;

}  // namespace

void FootPrintCardShow::Build() {
  // Must come first, because the container copies this size.
  SetSize(PostcardPrint::kSize * kCardScale);
  cardContainer_ = &Add("card_con").SetSize(Size());
  card_ = &cardContainer_->Add<PostcardPrint>("card");
  card_->SetScale(kCardScale);
}

void FootPrintCardShow::RefreshCard(int cardId) {
  const auto* card = DataFootp_Postcard::Get(cardId);
  if (!card) return;
  card_->Set(postcard::LoadPicture(card->picture_front), postcard::PlaceOf(*card));
  // Handing a card over can leave it hidden, so it is shown again here.
  card_->SetActive(true);
}

void FootPrintCardShow::OnCardCollect(UIPanel* parentPanel, Action hideCallBack) {
  auto* pop = UI().ShowPanel<FootPrintPop>({}, PanelSetting{PanelLayer::Top, PanelEffect::Colorful});
  // The card is held weakly, as it may be gone when the delay ends.
  Timer::After(pop->WhileOpen(), kHandOverDelay, [pop, card = Weak<Node>(card_)] { pop->SetCard(card.Get()); });
  if (!parentPanel) return;
  // Tied to the parent's visit: if that closes first, hideCallBack does not run. Without a parent
  // it does not run either.
  Tween::Sequence(parentPanel->WhileOpen())
      .AppendInterval(kClosePopDelayTime)
      .Append(Tween::Fade(*parentPanel, 0, kClosePopFadeTime))
      .OnComplete(std::move(hideCallBack));
}
