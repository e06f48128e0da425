/*
 * Checks the album's layout arithmetic without any widgets: the order of its grid slots, the tops
 * of its rows and the header that sticks while scrolling. Both tests use the same three countries.
 */
#include <gmock/gmock.h>

#include "activities/footprints/album/FootPrintAlbumLayout.h"

namespace {

/// Countries of 5, 3 and 7 cards, which are 570, 360 and 740 high.
FootPrintAlbumLayout ThreeCountries() {
  // In rows of three, country 1 comes to 100 + 2 x 200 + 3 x 10 + 40 = 570. The last one fits 100
  // + 3 x 200 + 4 x 10 = 740, without the end row's 40.
  platform::OrderedMap<int, std::vector<int>> cards;
  cards[1] = {1, 2, 3, 4, 5};
  cards[2] = {6, 7, 8};
  cards[3] = {9, 10, 11, 12, 13, 14, 15};
  return {cards, {.HeaderSize = 100, .CellHeight = 200, .Spacing = 10, .EndRowSize = 40, .HeadDisableOffset = 20}};
}

TEST(FootPrintAlbumLayoutTest, EveryCountryStartsWithAHeaderRowAndFillsWholeRows) {
  const auto layout = ThreeCountries();
  std::string kinds;
  // The slot type is used as an index into "c.H": 0 is a card, 1 an empty filler and 2 a header.
  for (const FootPrintGridModel& slot : layout.Data()) kinds += "c.H"[static_cast<int>(slot.Type)];
  EXPECT_EQ(kinds, "HHHccccc.HHHcccHHHccccccc..");
  EXPECT_EQ(layout.GetCountryFirstIndex(3), 15);
  EXPECT_EQ(layout.GetCountryFirstIndex(4), -1);
  EXPECT_EQ(layout.GetCardIndex(0), -1);
  EXPECT_EQ(layout.RowTop(layout.GetCardIndex(4)), 320);
  EXPECT_EQ(layout.RowTop(layout.GetCardIndex(6)), 680);
  EXPECT_EQ(layout.Height(), 1670);
}

TEST(FootPrintAlbumLayoutTest, TheHeaderSticksUntilTheNextPushesItOut) {
  const auto layout = ThreeCountries();
  EXPECT_FALSE(layout.StickyHeader(0));
  EXPECT_FALSE(layout.StickyHeader(-30));
  using testing::FieldsAre;
  EXPECT_THAT(*layout.StickyHeader(459), FieldsAre(1, 0, 0, 1));
  // The push starts at 570 - 100 - 10 = 460, so at 500 the header has moved by 40. The 0.5 fits 1
  // - 40 / (100 - 20).
  EXPECT_THAT(*layout.StickyHeader(500), FieldsAre(1, 40, 2, 0.5f));
  EXPECT_THAT(*layout.StickyHeader(569), FieldsAre(1, 109, 2, 0));
  EXPECT_THAT(*layout.StickyHeader(570), FieldsAre(2, 0, 0, 1));
  EXPECT_THAT(*layout.StickyHeader(1660), FieldsAre(3, 0, 0, 1));
}

}  // namespace
