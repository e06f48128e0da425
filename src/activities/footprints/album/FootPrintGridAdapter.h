#pragma once

#include <map>

#include "activities/footprints/album/FootPrintAlbumLayout.h"
#include "core/Prelude.h"
#include "engine/widgets/ScrollView.h"

class FootPrintAlbumPage;
class FootPrintGridTitle;
class FootPrintGridView;

/// The scrolling album of every postcard, a sheet to a country. The header of the country at the top sticks there
/// until the next one pushes it out. Only the cards in view have views.
class FootPrintGridAdapter : public Node {
 public:
  static constexpr int kCellsPerRow = 3;

  /// `tailSpace` stays empty below the last country.
  explicit FootPrintGridAdapter(float tailSpace);

  const FootPrintAlbumLayout& Layout() const { return layout_; }
  /// The country at the top of the view.
  int GetStartViewingCountry() const;
  /// Null while the card is out of view.
  FootPrintGridView* GetCardHolder(int cardId) const;
  bool IsWhollyInView(int cardId) const;
  /// Shows that card as locked whatever its state, until it is told another; 0 for none.
  void HoldLocked(int cardId);
  /// The sheet of that country, or null.
  FootPrintAlbumPage* GetPage(int countryId) const;

  // A scroll takes over from one under way. Its callback always runs: also when it is cut short or has nowhere to go.

  /// Brings the row of a slot to the top.
  void SmoothScrollOpt(int index, Action callback = {});
  /// Brings the row above the card to the top.
  void JumpToCard(int cardId, Action callback = {});
  /// Scrolls to the country of the card in play, if there is one.
  void AutoJump();

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateLayout() override;
  void AddPage(const FootPrintAlbumLayout::Country& country);
  Vec2 SlotCenter(int index) const;
  void Refresh();
  void UpdateCells();
  void FillCell(FootPrintGridView& view, int index) const;
  void CheckStickyHeader();

  FootPrintAlbumLayout layout_;
  float tailSpace_;
  ScrollView* scroll_ = nullptr;
  std::vector<FootPrintAlbumPage*> pages_;
  /// The current country's pinned title, and the next one's while that pushes in.
  FootPrintGridTitle *countryTitle1_ = nullptr, *countryTitle2_ = nullptr;
  /// By slot.
  std::map<int, FootPrintGridView*> cells_;
  std::vector<FootPrintGridView*> idleCells_;
  int heldLocked_ = 0;
};
