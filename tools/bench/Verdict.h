#pragma once

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "bench/Report.h"

namespace bench {

/// A screen is within reach of bare when its median frame takes at most this many times bare's, and all of its
/// threads at most this many times bare's processor time.
constexpr double kWallReach = 1.3, kCpuReach = 1.5;
/// A first round that misses by more than this share of the reach misses whatever a swing of the load may do, as a
/// bare frame swings by a quarter between runs: it stands alone. One nearer the reach gets two rounds more.
constexpr double kBeyondDoubt = 1.25;
constexpr int kMoreRounds = 2;

/// A bare run and the screen's own just after it, so that both met the same load.
using Round = std::pair<Report, Report>;

/// A screen measured against bare in rounds. A bare frame swings between runs by a quarter and more on its own, so one
/// round tells more of that swing than of the screen: of several, the one whose wall time against bare is the median
/// is shown, with the median of the rounds' processor times against bare.
struct Rounds {
  /// The screen's report of the round shown.
  Report shown;
  double wall = 0, cpu = 0;
  /// The most memory that the screen held in any round.
  double peak = 0;
  int count = 0;

  bool Met() const { return wall <= kWallReach && cpu <= kCpuReach; }
  /// Neither within reach nor beyond doubt.
  bool InDoubt() const { return !Met() && wall <= kWallReach * kBeyondDoubt && cpu <= kCpuReach * kBeyondDoubt; }
};

/// Of `rounds`, the one whose wall time against bare is the median, with the median of their processor times against
/// bare. Throws when a round measured no frames, or bare no processor time, to be weighed against.
Rounds InRounds(std::vector<Round> rounds);
/// Runs one `round`, and two more when it is a close call.
Rounds Judged(const std::function<Round()>& round);

/// Where an idle screen's measured frames begin. A screen that plays a sequence of its own as it opens (a card flying
/// into an album, the album turning to the next card) idles only once that has ended: a screen on which nothing that
/// will end moves through the warm-up is measured after it, as ever, and one on which something did, after `calm`
/// frames in which nothing has, the warm-up the last of them, for a sequence waits between its steps (a card that has
/// landed stays in sight for a second and a half before the page turns). A screen that leaves by itself before then (a
/// loading screen, a transition) is measured from its picture, as its sequence is what a player sees of it; one whose
/// motion goes on past `most` frames is measured from there.
class Opening {
 public:
  enum class Ended {
    /// Not yet known.
    No,
    /// Nothing that will end moved through the whole warm-up.
    Calm,
    /// The screen pictured went on by itself first.
    Left,
    /// Its motion went on past the bound.
    Bound,
  };

  Opening(int warmUp, int calm, int most) : warmUp_(warmUp), calm_(calm), most_(most) {}
  /// Told after each frame whether anything that will end still moves, and whether the screen pictured still shows.
  void Frame(bool moving, bool shown);
  /// How it ended, once it has.
  Ended HowEnded() const { return ended_; }
  /// The first frame of the warm-up, the measured frames following it; known once it has ended.
  std::optional<int> WarmUpFrom() const;
  /// The frames told of so far.
  int Frames() const { return frames_; }

 private:
  int warmUp_, calm_, most_, frames_ = 0, still_ = 0;
  bool moved_ = false;
  Ended ended_ = Ended::No;
  int from_ = 0;
};

/// Two parts, each of which gives a few samples a run (the frames that saved a word, at two levels), run in turns until
/// each has given `wanted`: the one with fewer so far runs next, so that both meet the same load over the whole, and
/// each keeps its first `wanted`, so that both are judged by the same amount of work. Throws when a run gives none.
std::array<std::vector<double>, 2> InTurns(const std::function<std::vector<double>(int part)>& run, size_t wanted);

/// The threads that each lane's renderer is to have when `lanes` measure at once on `cores` cores: Mesa's software
/// renderer starts one for each core, which spin for their share of every frame, so lanes that each did so would
/// fight over the cores and the renderers' waits would be measured. Nothing for a lane alone, whose renderer has them
/// all, as bare's has.
std::optional<int> RendererThreads(int cores, int lanes);

}  // namespace bench
