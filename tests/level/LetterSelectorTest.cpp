/*
 * Feeds finger paths into a letter selector and compares the decisions it reports, written as one
 * string. The fixture is itself the listener: Drag sends down, move and up, the callbacks append
 * to the string, and Drag hands it over and empties it.
 */
#include "level/wheel/LetterSelector.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

/// A wheel of six, with slot 0 at the top. Decisions are written down as "+0", "-0" and "." for the end.
class LetterSelectorTest : public testing::Test, private LetterSelector::ISelectListener {
 protected:
  LetterSelectorTest() { selector_.Init({.LetterCount = 6, .DiscExtRadius = 280}); }

  Vec2 Slot(int slot) const { return selector_.GetLetterPos(slot); }

  std::string Drag(const std::vector<Vec2>& points, int stepsPerLeg = 20) {
    selector_.OnTouchDown(points.front());
    for (size_t leg = 1; leg < points.size(); ++leg) {
      for (int step = 1; step <= stepsPerLeg; ++step) {
        selector_.OnTouchMove(Lerp(points[leg - 1], points[leg], static_cast<float>(step) / stepsPerLeg));
      }
    }
    // Lifting the finger may still report the end, so the string is taken afterwards. Leaving it
    // empty lets one test make several drags.
    selector_.OnTouchUp();
    return std::exchange(decisions_, {});
  }

  LetterSelector selector_{*this};

 private:
  void OnSelectedLetter(int slot) override { decisions_ += fmt::format("+{}", slot); }
  void OnUnSelectedLetter(int slot) override { decisions_ += fmt::format("-{}", slot); }
  void OnSelectedEnd() override { decisions_ += "."; }

  std::string decisions_;
};

// Without a letter not even the end is reported. A press at 270 lies inside the disc radius of 280
// and counts; one at 300 spoils the whole drag, even when it later crosses letters.
TEST_F(LetterSelectorTest, WhereAPressBeginsDecidesWhetherItCanSelect) {
  EXPECT_EQ(Drag({{0, 0}}), "");
  EXPECT_EQ(Drag({{0, 0}, Slot(4)}), "+4.");
  EXPECT_EQ(Drag({{0, 270}, Slot(0)}), "+0.");
  EXPECT_EQ(Drag({{0, 300}, Slot(0), Slot(1)}), "");
}

TEST_F(LetterSelectorTest, AStraightSweepPicksOnlyTheLetterAimedAt) {
  for (int count = 3; count <= 8; ++count) {
    selector_.Init({.LetterCount = count});
    for (int from = 0; from < count; ++from) {
      for (int to = 0; to < count; ++to) {
        if (from == to) continue;
        // Short of the letter itself, so that the direction alone has to decide.
        EXPECT_EQ(Drag({Slot(from), Lerp(Slot(from), Slot(to), 0.9f)}), fmt::format("+{}+{}.", from, to)) << count;
      }
    }
  }
}

// From 4 straight to 0 changes nothing: 0 is already picked, but the letter before the last is 2.
TEST_F(LetterSelectorTest, OnlyTheLetterBeforeTheLastTakesBack) {
  EXPECT_EQ(Drag({Slot(0), Slot(2), Slot(4), Slot(2), Slot(0)}), "+0+2+4-4-2.");
  EXPECT_EQ(Drag({Slot(0), Slot(2), Slot(4), Slot(0)}), "+0+2+4.");
}

TEST_F(LetterSelectorTest, TheSectorDecidesAloneWithoutADirectionOrOnComingBack) {
  // Six slots lie 60 degrees apart and slot 0 sits at 90, so its border with slot 1 is at 120. The
  // step of two units across it is too short to give a direction.
  const Vec2 border = Vec2::FromAngle(120) * 200;
  EXPECT_EQ(Drag({border + Vec2{1, 0}, border - Vec2{1, 0}}, 1), "+0+1.");
  // Back in over slot 1, heading for the far side.
  EXPECT_EQ(Drag({Slot(0), {0, 300}, Vec2::FromAngle(125) * 245, Vec2::FromAngle(125) * 235 + Vec2{8, 0}}, 1), "+0+1.");
}

}  // namespace
