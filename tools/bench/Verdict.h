#pragma once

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

/// The threads that each lane's renderer is to have when `lanes` measure at once on `cores` cores: Mesa's software
/// renderer starts one for each core, which spin for their share of every frame, so lanes that each did so would
/// fight over the cores and the renderers' waits would be measured. Nothing for a lane alone, whose renderer has them
/// all, as bare's has.
std::optional<int> RendererThreads(int cores, int lanes);

}  // namespace bench
