#pragma once

#include <optional>
#include <vector>

#include "platform/OrderedMap.h"

/// One slot of the album's grid.
struct FootPrintGridModel {
  /// Fillers complete a country's last row, and a whole row of header slots comes before its first.
  enum class Kind { Card, Filler, Header };

  Kind Type = Kind::Card;
  /// The card; 0 for the other kinds.
  int Id = 0;
};

struct FootPrintGridParams {
  int CellsPerRow = 3;
  float HeaderSize = 0, CellHeight = 0, Spacing = 0;
  /// Extra room below every country but the last.
  float EndRowSize = 0;
  /// A header that is pushed out has faded away this much before it is gone.
  float HeadDisableOffset = 0;
};

/// Where everything lies in the album: country after country, each a header and then its cards in rows. Distances are
/// measured down from the album's top.
class FootPrintAlbumLayout {
 public:
  struct Country {
    int Id = 0;
    /// The first slot of its header row.
    int FirstIndex = 0;
    int CardCount = 0;
    float Top = 0, Size = 0;
  };
  /// The header that sticks to the top edge of the view.
  struct PinnedHeader {
    int CountryId = 0;
    /// How far the next country's header has pushed it up, and which country that is; 0 for both until then.
    float Push = 0;
    int NextCountryId = 0;
    float Alpha = 1;
  };

  FootPrintAlbumLayout(const platform::OrderedMap<int, std::vector<int>>& cardsByCountry, FootPrintGridParams params);

  const std::vector<FootPrintGridModel>& Data() const { return data_; }
  const std::vector<Country>& Countries() const { return countries_; }
  float Height() const { return countries_.empty() ? 0 : countries_.back().Top + countries_.back().Size; }
  /// The top of the row that a slot is in.
  float RowTop(int index) const { return rowTops_.at(index / params_.CellsPerRow); }

  /// Each is -1 for what the album does not hold.
  int GetCardIndex(int cardId) const;
  int GetCountryFirstIndex(int countryId) const;
  /// The country at a distance; the nearest one beyond either end, and null in an empty album.
  const Country* CountryAt(float distance) const;
  /// None while the view is at, or pulled past, the album's top.
  std::optional<PinnedHeader> StickyHeader(float distance) const;

 private:
  void AddCountry(int countryId, const std::vector<int>& cardIds, bool isLast);

  FootPrintGridParams params_;
  std::vector<FootPrintGridModel> data_;
  std::vector<Country> countries_;
  std::vector<float> rowTops_;
};
