#include <fmt/format.h>
#include <gmock/gmock.h>

#include "bench/Script.h"
#include "bench/Table.h"
#include "bench/Verdict.h"

using namespace bench;
using namespace testing;

namespace {

constexpr double kBareFrame = 0.004, kBareCpu = 0.010;

/// A bare run and a screen's, the screen taking `wall` times bare's frame and `cpu` times its processor time; the
/// screen's report is marked with `mark`.
Round RoundOf(double wall, double cpu, double mark = 0) {
  Report bare, screen;
  bare.frames.assign(300, kBareFrame);
  bare["cpu_frame"] = kBareCpu;
  screen.frames.assign(300, kBareFrame * wall);
  screen["cpu_frame"] = kBareCpu * cpu;
  screen["mark"] = mark;
  screen["peak_mib"] = 100 + mark;
  return {bare, screen};
}

TEST(BenchReply, TheLastLineThatAPartPrintsIsItsReportHoweverLong) {
  Report sent;
  sent["cpu_frame"] = 0.25;
  sent["start"] = 1.5;
  // Far more frames than a server's reply may hold values: a part's reply is bounded by what it measured alone.
  for (int frame = 0; frame < 300'000; ++frame) sent.frames.push_back(frame * 1e-6);
  const Report read = ReplyOf("what the game printed\n{\"not\": \"this\"}\n" + sent.ToJson() + "\n");
  EXPECT_EQ(read.figures, sent.figures);
  EXPECT_EQ(read.frames, sent.frames);
  EXPECT_EQ(read["absent"], 0);
}

TEST(BenchReply, AReplyThatIsNoReportIsRefusedRatherThanReadAsZeros) {
  // Each would have read as a report of no frames and zero figures, which a row takes for the best of times.
  for (const std::string output :
       {"", "\n\n", "bench: the level did not start", R"({"figures":{"cpu_frame":0.1},)",
        R"({"figures":{"cpu_frame":0.1},"frames":[0.1,)", "[0.1, 0.2]", R"({"figures":{"cpu_frame":0.1}})",
        R"({"frames":[0.1]})", R"({"figures":{"cpu_frame":"fast"},"frames":[0.1]})",
        R"({"figures":{"cpu_frame":0.1},"frames":[null]})", R"({"figures":[],"frames":[0.1]})"}) {
    EXPECT_THROW(ReplyOf(output), std::runtime_error) << output;
  }
  try {
    Report::FromJson("{\"figures\":{" + std::string(100'000, ' '));
    ADD_FAILURE() << "a broken reply was read";
  } catch (const std::runtime_error& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("refused"));
    EXPECT_LT(std::string_view(failure.what()).size(), 400u) << "the whole text is not repeated";
  }
}

TEST(BenchVerdict, OfThreeRoundsTheMedianWallTimeIsShownWithTheMedianProcessorTime) {
  const Rounds rounds = InRounds({RoundOf(1.6, 1.0, 1), RoundOf(1.1, 1.4, 2), RoundOf(1.25, 2.0, 3)});
  EXPECT_DOUBLE_EQ(rounds.wall, 1.25);
  EXPECT_EQ(rounds.shown["mark"], 3) << "the round of the median wall time is the one shown";
  EXPECT_DOUBLE_EQ(rounds.cpu, 1.4) << "processor time is the median of all three, not the shown round's";
  EXPECT_EQ(rounds.peak, 103);
  EXPECT_EQ(rounds.count, 3);
  EXPECT_TRUE(rounds.Met());
}

TEST(BenchVerdict, OnlyACloseCallGetsTwoRoundsMore) {
  struct Case {
    double wall, cpu;
    int rounds;
    bool met;
  } cases[] = {
      {1.0, 1.0, 1, true},     // within reach
      {1.3, 1.5, 1, true},     // at the reach itself
      {1.31, 1.0, 3, false},   // just beyond it in wall time
      {1.0, 1.6, 3, false},    // or in processor time
      {1.62, 1.87, 3, false},  // still within a quarter of it
      {1.7, 1.0, 1, false},    // beyond doubt
      {1.0, 1.9, 1, false},   {2.5, 3.0, 1, false},
  };
  for (const Case& c : cases) {
    int run = 0;
    const Rounds judged = Judged([&] { return RoundOf(c.wall, c.cpu, ++run); });
    EXPECT_EQ(judged.count, c.rounds) << c.wall << "; " << c.cpu;
    EXPECT_EQ(run, c.rounds) << c.wall << "; " << c.cpu;
    EXPECT_EQ(judged.Met(), c.met) << c.wall << "; " << c.cpu;
  }
  // A close call is judged by the median of its three rounds, whichever came first.
  const double walls[] = {1.4, 1.2, 1.25};
  int run = 0;
  const Rounds judged = Judged([&] {
    const double wall = walls[run];
    return RoundOf(wall, 1.0, run++);
  });
  EXPECT_EQ(judged.count, 3);
  EXPECT_DOUBLE_EQ(judged.wall, 1.25);
  EXPECT_EQ(judged.shown["mark"], 2);
  EXPECT_TRUE(judged.Met());
}

TEST(BenchVerdict, ARoundThatMeasuredNothingIsNoVerdict) {
  Round empty = RoundOf(1.0, 1.0);
  empty.second.frames.clear();
  Round idleBare = RoundOf(1.0, 1.0);
  idleBare.first["cpu_frame"] = 0;
  for (const Round& round : {empty, idleBare}) {
    EXPECT_THROW(InRounds({RoundOf(1.0, 1.0), round, RoundOf(1.0, 1.0)}), std::runtime_error);
  }
  EXPECT_THROW(InRounds({}), std::runtime_error);
}

TEST(BenchOpening, AScreensIdleIsMeasuredOnceWhatItPlaysAsItOpensHasEndedOrItLeftOrTheBoundCame) {
  constexpr int kWarmUp = 3, kCalm = 6, kMost = 20;
  // A frame of each letter: '.' nothing that will end moves, 'm' something does, 'x' the screen pictured has gone.
  const struct {
    const char* frames;
    Opening::Ended ended;
    std::optional<int> from;
  } cases[] = {
      // Still from its picture: measured after the warm-up, as ever.
      {"...", Opening::Ended::Calm, 0},
      {"..", Opening::Ended::No, std::nullopt},
      // Something that comes later is measured as the idle that it is part of.
      {"...mmm", Opening::Ended::Calm, 0},
      // A sequence with a wait between its steps longer than the warm-up is not taken as ended in that wait.
      {"mm....mm......", Opening::Ended::Calm, 11},
      {"m......", Opening::Ended::Calm, 4},
      {"m.....", Opening::Ended::No, std::nullopt},
      // A sequence that leads away is measured from the picture, the frames measured being what a player saw.
      {"mmmx", Opening::Ended::Left, 0},
      {"mm...x", Opening::Ended::Left, 0},
      {"x", Opening::Ended::Left, 0},
      // Motion that does not end is measured from the bound.
      {"mmmmmmmmmmmmmmmmmmmm", Opening::Ended::Bound, kMost - kWarmUp},
      {"m.m.m.m.m.m.m.m.m.m.", Opening::Ended::Bound, kMost - kWarmUp},
  };
  for (const auto& c : cases) {
    Opening opening(kWarmUp, kCalm, kMost);
    for (const char* frame = c.frames; *frame; ++frame) opening.Frame(*frame == 'm', *frame != 'x');
    EXPECT_EQ(opening.HowEnded(), c.ended) << c.frames;
    EXPECT_EQ(opening.WarmUpFrom(), c.from) << c.frames;
  }
  // Once known, what comes after does not move it.
  Opening opening(kWarmUp, kCalm, kMost);
  for (const char frame : std::string_view("...mmmx")) opening.Frame(frame == 'm', frame != 'x');
  EXPECT_EQ(opening.WarmUpFrom(), 0);
  EXPECT_EQ(opening.Frames(), 7);
}

TEST(BenchTurns, TwoPartsAreRunInTurnsByNeedAndJudgedByAsManySamplesEach) {
  // Level 10 gives three words a run, level 900 eight.
  const size_t perRun[] = {3, 8};
  std::string order;
  const auto samples = InTurns(
      [&](int part) {
        order += static_cast<char>('0' + part);
        return std::vector<double>(perRun[part], part == 0 ? 1.0 : 2.0);
      },
      16);
  EXPECT_EQ(samples[0].size(), 16u);
  EXPECT_EQ(samples[1].size(), 16u);
  EXPECT_THAT(samples[1], Each(2.0));
  // Neither part's runs all come before the other's.
  EXPECT_EQ(order, "01001000");
  // A part that measures nothing ends the run rather than being asked again for ever.
  EXPECT_THROW(InTurns([](int part) { return std::vector<double>(part == 0 ? 2 : 0, 1.0); }, 4), std::runtime_error);
}

TEST(BenchTable, APartThatFailsCostsItsOwnRowsAndFailsTheRun) {
  std::vector<Figure> figures;
  Rows(figures, "launch", [&] { figures.push_back({"launch", "0.9 s", "at most 1 s", true}); });
  Rows(figures, "the clip", [&]() -> void { throw std::runtime_error("a part's reply is refused"); });
  Rows(figures, "the levels", [&] { figures.push_back({"the levels", "3 ms", "under 2 ms", false}); });
  ASSERT_EQ(figures.size(), 3u) << "the rows after the failing one are kept";
  EXPECT_EQ(figures[1].what, "the clip");
  EXPECT_EQ(figures[1].measured, "not measured");
  EXPECT_FALSE(figures[1].met);
  EXPECT_EQ(Failed(figures), 1);
  // A row that misses its reach was still measured.
  figures.erase(figures.begin() + 1);
  EXPECT_EQ(Failed(figures), 0);
}

TEST(BenchJourney, ThePicturesOfEnglishAreMeasuredAndAPixelIsTheSamePlaceOfTheWindowMeasured) {
  const struct {
    const char* line;
    std::optional<std::string> picture;
  } lines[] = {
      {"picture HomePage", "HomePage"},
      {"picture ExtraWordsUI 2s", "ExtraWordsUI"},
      {"en: picture ExtraWordUI 2s", "ExtraWordUI"},
      {"ru: picture ExtraWordUI 2s", std::nullopt},
      {"# picture HomePage", std::nullopt},
      {"picture", std::nullopt},
      {"tap picture", std::nullopt},
  };
  for (const auto& each : lines) EXPECT_EQ(PictureIn(each.line), each.picture) << each.line;

  // A journey written for playtest's screen, measured in a smaller window.
  const Size written{750, 1334}, played{540, 960};
  const struct {
    const char *step, *played;
  } steps[] = {
      {"click 250 415", "click 180 299"},
      {"en: click 250 415", "en: click 180 299"},
      {"drag 360 900 360 200", "drag 259 648 259 144"},
      {"tap close", "tap close"},
      {"click close", "click close"},
      {"wait 2s", "wait 2s"},
  };
  for (const auto& each : steps) EXPECT_EQ(AtSize(each.step, written, played), each.played) << each.step;
  EXPECT_EQ(AtSize("click 250 415", played, played), "click 250 415");
}

TEST(BenchLanes, EachLanesRendererHasItsShareOfTheCoresAndALaneAloneHasThemAll) {
  struct Case {
    int cores, lanes;
    std::optional<int> threads;
  } cases[] = {{15, 1, std::nullopt}, {15, 0, std::nullopt}, {16, 4, 4}, {15, 4, 3}, {15, 8, 2}, {4, 8, 2}, {0, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(RendererThreads(c.cores, c.lanes), c.threads) << c.cores << " cores, " << c.lanes << " lanes";
  }
}

}  // namespace
