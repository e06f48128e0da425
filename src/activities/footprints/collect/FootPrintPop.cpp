#include "activities/footprints/collect/FootPrintPop.h"

#include <algorithm>

#include "activities/footprints/album/FootPrintGridAdapter.h"
#include "activities/footprints/album/FootPrintGridTitle.h"
#include "activities/footprints/album/FootPrintGridView.h"
#include "activities/footprints/collect/FootPrintGet.h"
#include "config/tables/JourneyTables.h"
#include "core/Logging.h"
#include "engine/Engine.h"
#include "level/complete/LevelGroupPanel.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"

REGISTER_PANEL(FootPrintPop, .Layer = PanelLayer::Pop, .PauseCoverPanel = false);
PANEL_BACK_KEY(FootPrintPop, Refused, refusal::kPaid);

namespace {

/// The album's edges, from the middle of the screen, and where it waits before it slides in.
constexpr float kAlbumTop = 430, kAlbumBottom = -320, kOffsetY = -500;
/// The button sits midway between the album and this much above the bottom edge.
constexpr float kBottomMargin = 110;
constexpr float kAlbumTailSpace = 40;
constexpr Seconds kTurnPageDelay = 0.6s, kCountryDoneDelay = 2.5s, kCloudHold = 0.3s;

/// The country of `finished` when that card completes it, or 0.
int CompletedCountry(int finished, int next) {
  const auto* card = DataFootp_Postcard::Get(finished);
  if (!card) return 0;
  const auto* following = DataFootp_Postcard::Get(next);
  if (following && following->country_id == card->country_id) return 0;
  const auto& journey = FootPrintDataManager::Instance();
  const auto cards = journey.SortDic().find(card->country_id);
  if (cards == journey.SortDic().end()) return 0;
  const bool complete = std::ranges::all_of(
      cards->second, [&](int id) { return journey.GetCardState(id) == FootPrintCardState::Finish; });
  return complete ? card->country_id : 0;
}

}  // namespace

void FootPrintPop::Build() {
  // The album, its ribbon and its button are drawn as pictures under the glints that come and go over the screen.
  SetStill(true);
  kit::Twinkle(*this, Screen::CanvasSize());
  gridAdapter_ = &Add<FootPrintGridAdapter>("album", kAlbumTailSpace);
  gridAdapter_->Sized(Screen::kDesignSize.x, kAlbumTop - kAlbumBottom).At(0, (kAlbumTop + kAlbumBottom) / 2);
  ribbon_ = &kit::Ribbon(*this, kit::Key("footprint_new_card")).At(0, kAlbumTop + 112);
  footPrintGetV1_ = &Add<FootPrintGetV1>("card");
  Add("mask").Stretch().SetHitTarget(true);
  continueBtn_ = &kit::Button(
      *this, "continue", kit::Green, kit::Key("footprint_continue"), [this] { OnContinueBtnClick(); },
      kit::kLargeButtonSize);
  AddClips();
}

void FootPrintPop::AddClips() {
  AddClip(*gridAdapter_, "show_panel", [this](Tween clip) {
    clip.Append(Tween::Shift(*gridAdapter_, {}, 0.45s).SetEase(Ease::OutCubic)).Join(kit::FadeIn(*gridAdapter_));
  });
  AddClip(*continueBtn_, "show_continue", [this](Tween clip) { clip.Append(kit::PopIn(*continueBtn_)); });
}

void FootPrintPop::OnOpen(const PanelData&) {
  const auto& journey = FootPrintDataManager::Instance();
  nextCard_ = journey.GetInProgressCard();
  finishedCard_ = journey.GetLastFinishedCard() > 0 ? journey.GetLastFinishedCard() : nextCard_;

  SetAlpha(0);
  const float buttonY = (Screen::CanvasSize().y / 2 + kAlbumBottom - kBottomMargin) / 2 + kBottomMargin;
  continueBtn_->SetInteractable(false).SetActive(false).At(Align::Bottom, 0, buttonY);
  gridAdapter_->SetOffset({0, kOffsetY}).SetAlpha(0);
  gridAdapter_->HoldLocked(nextCard_);
  completedCountry_ = CompletedCountry(finishedCard_, nextCard_);
  if (FootPrintAlbumPage* page = gridAdapter_->GetPage(completedCountry_)) {
    page->HoldStamp();
    page->Refresh();
  }
  allReady_ = false;
  gridAdapter_->JumpToCard(finishedCard_, [this] { allReady_ = true; });
}

void FootPrintPop::OnClose(const PanelData&) {
  footPrintGetV1_->Clear();
  gridAdapter_->Get<Animator>()->StopAll();
}

void FootPrintPop::SetCard(Node* card) {
  SetAlpha(1);
  footPrintGetV1_->SetCard(card);
  kit::PopIn(*ribbon_, 0.2s);
  kit::Confetti(*this);
  const auto showCard = [this] {
    footPrintGetV1_->ShowCard([this] { footPrintGetV1_->DelayCollectCard([this] { CollectCard(); }); });
  };
  Timer::When(
      WhileOpen(), [this] { return AllReady(); }, showCard);
}

void FootPrintPop::CollectCard() {
  PlayClip(*gridAdapter_, "show_panel");
  Analysis::Logger::Log("chapt_complete2_show");
  FootPrintGridView* target = gridAdapter_->GetCardHolder(finishedCard_);
  if (!target) {
    Logging::Warn("the album does not show card {}", finishedCard_);
    footPrintGetV1_->Clear();
    return OpenNextCard();
  }
  target->MarkAsGetCard();
  const int column = gridAdapter_->Layout().GetCardIndex(finishedCard_) % FootPrintGridAdapter::kCellsPerRow;
  footPrintGetV1_->FlyCard(*target, column, kOffsetY, [this] { OpenNextCard(); });
}

void FootPrintPop::OpenNextCard() {
  // The card completed its country: the country's visa is stamped, and stays in sight a while before the page turns.
  Seconds turnDelay = kTurnPageDelay;
  if (FootPrintAlbumPage* page = gridAdapter_->GetPage(std::exchange(completedCountry_, 0))) {
    page->PlayStamp();
    turnDelay = kCountryDoneDelay;
  }
  if (nextCard_ == 0) return CollectedEnd();
  const auto open = [this] {
    FootPrintGridView* next = gridAdapter_->GetCardHolder(nextCard_);
    next ? next->MarkAsOpenCard([this] { CollectedEnd(); }) : CollectedEnd();
  };
  if (gridAdapter_->IsWhollyInView(nextCard_)) return open();
  // The next card is a new country's: let the one that has landed be seen, then turn the page.
  Timer::After(WhileOpen(), turnDelay, [this, open] { gridAdapter_->JumpToCard(nextCard_, open); });
}

void FootPrintPop::CollectedEnd() {
  continueBtn_->SetActive(true);
  PlayClip(*continueBtn_, "show_continue", [this] { continueBtn_->SetInteractable(true); });
}

void FootPrintPop::OnContinueBtnClick() {
  continueBtn_->SetInteractable(false);
  // The clouds' usual layer lies below this pop-up's.
  UI().ShowPanel<CloudTransitionPop>(CloudUIArgs{typeid(LevelGroupPanel), kCloudHold, [this] { Close(); }},
                                     PanelSetting{.Layer = Setting().Layer, .PauseCoverPanel = false});
  Analysis::Logger::Log("chapt_complete2_click");
}
