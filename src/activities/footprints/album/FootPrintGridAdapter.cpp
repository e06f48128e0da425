/*
 * Shows the album that FootPrintAlbumLayout has measured: a page behind each country, card views
 * for the rows near the view, and two titles pinned over the top edge. UpdateLayout reads the
 * scroll distance, hands card views from rows that left to rows that came in, and then places the
 * titles. Refresh repaints what exists after a change of progress and moves nothing. Slots are
 * addressed by their index in the layout's data, which is also the key of cells_.
 */
#include "activities/footprints/album/FootPrintGridAdapter.h"

#include <algorithm>

#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintGridTitle.h"
#include "activities/footprints/album/FootPrintGridView.h"
#include "config/tables/JourneyTables.h"
#include "core/EventCenter.h"

namespace {

// The layout and the placing of views here share these numbers, so that both agree. Rows of cards
// follow each other at 244 + 28 = 272.
constexpr FootPrintGridParams kParams{.CellsPerRow = FootPrintGridAdapter::kCellsPerRow,
                                      .HeaderSize = FootPrintGridTitle::kSize.y,
                                      .CellHeight = PostcardPrint::kSize.y,
                                      .Spacing = 28,
                                      .EndRowSize = 36,
                                      .HeadDisableOffset = 30};
// 206 + 18 = 224, so the three columns are centred at -224, 0 and 224.
constexpr float kColumnPitch = PostcardPrint::kSize.x + 18;
/// The sheet reaches this far into the room between countries.
constexpr float kSheetOverhang = 6;
/// Sheets fade out at the view's edges, and are gone before they would show behind the pinned header's round corners.
constexpr float kEdgeFade = 36, kHeaderCorner = 22;
constexpr Seconds kSmoothTime = 0.4s;

}  // namespace

// The cards are laid out once, here. Later refreshes change how cards look, not which cards there
// are or where they lie.
FootPrintGridAdapter::FootPrintGridAdapter(float tailSpace)
    : layout_(FootPrintDataManager::Instance().SortDic(), kParams), tailSpace_(tailSpace) {}

void FootPrintGridAdapter::Build() {
  SetClip(true);
  // The window clips a corner's height below the top, and the scroll view inside reaches up by the
  // same amount. Distances therefore still count from the top of the whole view.
  Node& window = Add("window").Stretch({.top = kHeaderCorner}).SetClip(true, {0, kEdgeFade});
  scroll_ = &window.Add<ScrollView>("scroll");
  scroll_->Stretch({.top = -kHeaderCorner}).SetClip(false);
  scroll_->Content().SetSizeDelta({0, layout_.Height() + tailSpace_});
  for (const auto& country : layout_.Countries()) AddPage(country);
  // Added after the window, so that they lie over the sheets. A reward can be taken from a pinned
  // title or from a page's own, so either one refreshes the whole album.
  for (FootPrintGridTitle** title : {&countryTitle1_, &countryTitle2_}) {
    *title = &Add<FootPrintGridTitle>("pinned");
    (*title)->SetPivot(Align::Top).SetAnchor(Align::Top).SetActive(false);
    (*title)->OnRewardTaken.Add(this, [this] { Refresh(); });
  }
}

void FootPrintGridAdapter::AddPage(const FootPrintAlbumLayout::Country& country) {
  std::vector<Vec2> freeSlots;
  // Starts behind the last card and runs to the end of its row. For a first country with four
  // cards it goes from 7 to 9 and leaves slots 7 and 8 free. Adding the country's top makes their
  // centres relative to the page.
  int index = country.FirstIndex + kCellsPerRow + country.CardCount;
  for (; index % kCellsPerRow != 0; ++index) freeSlots.push_back(SlotCenter(index) + Vec2{0, country.Top});
  // The last slot of the country gives its last row. The sheet ends 28 + 6 below that row, and
  // since 36 of extra room follows the spacing, 30 stays open before the next sheet.
  const float bottom = layout_.RowTop(index - 1) + kParams.CellHeight + kParams.Spacing + kSheetOverhang;

  auto& page = scroll_->Content().Add<FootPrintAlbumPage>(fmt::format("page_{}", country.Id), country.Id, freeSlots);
  page.SetPivot(Align::Top).At(Align::Top, 0, -country.Top).Sized(FootPrintGridTitle::kSize.x, bottom - country.Top);
  page.Title().OnRewardTaken.Add(this, [this] { Refresh(); });
  pages_.push_back(&page);
}

Vec2 FootPrintGridAdapter::SlotCenter(int index) const {
  // Slot 7 is in column 1, which gives 0, the middle; slot 8 gives 1 and so 224 to the right.
  // Heights are negative because positions count upwards.
  const float column = index % kCellsPerRow - (kCellsPerRow - 1) / 2.0f;
  return {column * kColumnPitch, -layout_.RowTop(index) - kParams.CellHeight / 2};
}

void FootPrintGridAdapter::OnEnable() {
  // The listener below lives just while this is enabled, so levels gained in between are caught up
  // with here.
  Refresh();
  EventCenter::AddListener(EventKeys::EventOnLevelUp, WhileEnabled(), [this] { Refresh(); });
}

void FootPrintGridAdapter::OnDisable() { heldLocked_ = 0; }

void FootPrintGridAdapter::Refresh() {
  for (FootPrintAlbumPage* page : pages_) page->Refresh();
  for (const auto& [index, view] : cells_) FillCell(*view, index);
  countryTitle1_->Refresh();
  countryTitle2_->Refresh();
}

void FootPrintGridAdapter::UpdateLayout() {
  UpdateCells();
  CheckStickyHeader();
}

void FootPrintGridAdapter::UpdateCells() {
  const float top = scroll_->Distance(), bottom = top + Size().y;
  // Counts things as in view one spacing early. In a view 1000 high at distance 600, rows with
  // tops between 328 and 1628 get views.
  const auto inView = [&](float start, float height) {
    return start - kParams.Spacing < bottom && start + height + kParams.Spacing > top;
  };
  for (FootPrintAlbumPage* page : pages_) page->SetActive(inView(-page->Position().y, page->Size().y));

  // Views are given back before new ones are handed out, so a row coming in can reuse those of a
  // row that has just left.
  std::erase_if(cells_, [&](const auto& cell) {
    if (inView(layout_.RowTop(cell.first), kParams.CellHeight)) return false;
    cell.second->SetActive(false);
    idleCells_.push_back(cell.second);
    return true;
  });
  for (int index = 0; index < std::ssize(layout_.Data()); ++index) {
    if (layout_.Data()[index].Type != FootPrintGridModel::Kind::Card) continue;
    if (!inView(layout_.RowTop(index), kParams.CellHeight) || cells_.contains(index)) continue;
    if (idleCells_.empty()) idleCells_.push_back(&scroll_->Content().Add<FootPrintGridView>("card"));
    FootPrintGridView& view = *(cells_[index] = idleCells_.back());
    idleCells_.pop_back();
    view.SetActive(true).SetAnchor(Align::Top).SetPosition(SlotCenter(index));
    FillCell(view, index);
  }
}

void FootPrintGridAdapter::FillCell(FootPrintGridView& view, int index) const {
  const int cardId = layout_.Data()[index].Id;
  view.SetCard(cardId);
  // Comes after SetCard to override the state. As this runs at each fill, the lock outlasts
  // refreshes and the reuse of views.
  if (cardId == heldLocked_) view.SetCardState(FootPrintCardState::Lock);
}

void FootPrintGridAdapter::CheckStickyHeader() {
  const auto pin = [](FootPrintGridTitle& title, int countryId, float y) {
    title.SetActive(countryId != 0).At(0, y);
    // Filling a title counts the country's cards again, so it is done when the country changes,
    // not at each move.
    if (title.CountryId() != countryId) title.SetCountryId(countryId);
  };
  // At the album's top the title lies exactly on the first sheet's own, which the edge's fade would dim.
  const FootPrintAlbumLayout::PinnedHeader atTop{.CountryId = GetStartViewingCountry(), .Push = scroll_->Distance()};
  const auto pinned = layout_.StickyHeader(scroll_->Distance()).value_or(atTop);
  pin(*countryTitle1_, pinned.CountryId, pinned.Push);
  // Lies exactly over the next country's own title. When it reaches the top edge, that country
  // becomes the current one and the first title takes over in the same place.
  pin(*countryTitle2_, pinned.NextCountryId, pinned.Push - kParams.HeaderSize - kParams.Spacing);
  // A title that has faded out must let taps through to what lies beneath it.
  countryTitle1_->SetAlpha(pinned.Alpha).SetBlocksInput(pinned.Alpha > 0);
}

int FootPrintGridAdapter::GetStartViewingCountry() const {
  const auto* country = layout_.CountryAt(scroll_->Distance());
  return country ? country->Id : 0;
}

FootPrintGridView* FootPrintGridAdapter::GetCardHolder(int cardId) const {
  // An unknown card has the index -1, which is no key here, so it gives null as well.
  const auto cell = cells_.find(layout_.GetCardIndex(cardId));
  return cell == cells_.end() ? nullptr : cell->second;
}

bool FootPrintGridAdapter::IsWhollyInView(int cardId) const {
  const int index = layout_.GetCardIndex(cardId);
  if (index < 0) return false;
  const float top = layout_.RowTop(index) - scroll_->Distance();
  // The strip under the pinned header counts as covered, so a card has to start below it.
  return top >= kParams.HeaderSize && top + kParams.CellHeight <= Size().y;
}

// The card held before is not repainted here; its view shows the real state again at its next
// fill.
void FootPrintGridAdapter::HoldLocked(int cardId) {
  heldLocked_ = cardId;
  if (FootPrintGridView* view = GetCardHolder(cardId)) view->SetCardState(FootPrintCardState::Lock);
}

FootPrintAlbumPage* FootPrintGridAdapter::GetPage(int countryId) const {
  const auto found = std::ranges::find(pages_, countryId, &FootPrintAlbumPage::CountryId);
  return found == pages_.end() ? nullptr : *found;
}

void FootPrintGridAdapter::SmoothScrollOpt(int index, Action callback) {
  // An index outside the album scrolls to the current distance, so that the callback still runs.
  const bool exists = index >= 0 && index < std::ssize(layout_.Data());
  scroll_->ScrollTo(exists ? layout_.RowTop(index) : scroll_->Distance(), kSmoothTime,
                    [this, callback = std::move(callback)] {
                      // The callback may ask for a card's view, so the cells are first brought up
                      // to date with the final distance.
                      UpdateCells();
                      if (callback) callback();
                    });
}

void FootPrintGridAdapter::JumpToCard(int cardId, Action callback) {
  // One row less is the same column one row up: slot 7 becomes 4, and a card in the first row
  // leads to the header. This keeps the card clear of the pinned header. An unknown card gives -4,
  // which stays put.
  SmoothScrollOpt(layout_.GetCardIndex(cardId) - kCellsPerRow, std::move(callback));
}

void FootPrintGridAdapter::AutoJump() {
  const auto* card = DataFootp_Postcard::Get(FootPrintDataManager::Instance().GetInProgressCard());
  if (card) SmoothScrollOpt(layout_.GetCountryFirstIndex(card->country_id));
}
