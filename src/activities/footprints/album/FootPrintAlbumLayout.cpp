/*
 * Turns an ordered map of countries and their cards into a flat list of slots, with the distances
 * at which rows and countries begin. The constructor does the building, one AddCountry after
 * another, and the lookups then read the finished vectors. Countries go in from top to bottom,
 * which the search in CountryAt relies on.
 */
#include "activities/footprints/album/FootPrintAlbumLayout.h"

#include <algorithm>

using Kind = FootPrintGridModel::Kind;

FootPrintAlbumLayout::FootPrintAlbumLayout(const platform::OrderedMap<int, std::vector<int>>& cardsByCountry,
                                           FootPrintGridParams params)
    : params_(params) {
  for (const auto& [countryId, cardIds] : cardsByCountry) {
    AddCountry(countryId, cardIds, countries_.size() + 1 == cardsByCountry.size());
  }
}

void FootPrintAlbumLayout::AddCountry(int countryId, const std::vector<int>& cardIds, bool isLast) {
  // Height() still ends at the country before, so it gives the top of this one.
  Country country{countryId, static_cast<int>(data_.size()), static_cast<int>(cardIds.size()), Height()};
  // With three slots to a row, four cards make 3 header slots, 4 cards and 2 fillers: 9 slots in 3
  // rows.
  data_.insert(data_.end(), params_.CellsPerRow, {Kind::Header});
  for (const int cardId : cardIds) data_.push_back({Kind::Card, cardId});
  while (data_.size() % params_.CellsPerRow != 0) data_.push_back({Kind::Filler});

  rowTops_.push_back(country.Top);
  country.Size = params_.HeaderSize + params_.Spacing;
  while (rowTops_.size() < data_.size() / params_.CellsPerRow) {
    rowTops_.push_back(country.Top + country.Size);
    country.Size += params_.CellHeight + params_.Spacing;
  }
  if (!isLast) country.Size += params_.EndRowSize;
  countries_.push_back(country);
}

int FootPrintAlbumLayout::GetCardIndex(int cardId) const {
  const auto slot = std::ranges::find_if(data_, [&](const auto& s) { return s.Type == Kind::Card && s.Id == cardId; });
  return slot == data_.end() ? -1 : static_cast<int>(slot - data_.begin());
}

int FootPrintAlbumLayout::GetCountryFirstIndex(int countryId) const {
  const auto country = std::ranges::find(countries_, countryId, &Country::Id);
  return country == countries_.end() ? -1 : country->FirstIndex;
}

const FootPrintAlbumLayout::Country* FootPrintAlbumLayout::CountryAt(float distance) const {
  if (countries_.empty()) return nullptr;
  // A distance right on a country's top already belongs to that country.
  const auto below = std::ranges::upper_bound(countries_, distance, {}, &Country::Top);
  return below == countries_.begin() ? &countries_.front() : &*std::prev(below);
}

std::optional<FootPrintAlbumLayout::PinnedHeader> FootPrintAlbumLayout::StickyHeader(float distance) const {
  const Country* country = CountryAt(distance);
  if (!country || distance <= 0) return std::nullopt;
  // Turns positive once less than a header and its spacing is left of the country: with a header
  // of 100, a spacing of 28 and 78 left, the push is 50.
  const float push = params_.HeaderSize + params_.Spacing - (country->Top + country->Size - distance);
  // The last country has no successor to push it, and std::next below would run off the end.
  if (push < 0 || country == &countries_.back()) return PinnedHeader{country->Id};
  const float alpha = std::max(1 - push / (params_.HeaderSize - params_.HeadDisableOffset), 0.0f);
  return PinnedHeader{country->Id, push, std::next(country)->Id, alpha};
}
