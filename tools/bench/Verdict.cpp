/*
 * Turns raw measurements into judgements: frame reports become ratios to bare, a screen's opening
 * becomes the frame where its warm-up begins, and two parts' runs become samples of equal number.
 * Judged gathers rounds and leaves the weighing to InRounds. Opening keeps state between frames,
 * and its first verdict is final.
 */
#include "bench/Verdict.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

Rounds InRounds(std::vector<Round> rounds) {
  if (rounds.empty()) throw std::runtime_error("no round was measured");
  std::vector<std::pair<double, Report*>> byWall;
  std::vector<double> cpus;
  Rounds chosen{.count = static_cast<int>(rounds.size())};
  for (auto& [bare, shown] : rounds) {
    // Written as a negation so that a NaN is refused along with zero.
    if (bare.frames.empty() || shown.frames.empty() || !(bare["cpu_frame"] > 0))
      throw std::runtime_error("a round measured nothing to weigh against bare");
    chosen.peak = std::max(chosen.peak, shown["peak_mib"]);
    cpus.push_back(shown["cpu_frame"] / bare["cpu_frame"]);
    // The pointer stays good because `rounds` is not resized after this.
    byWall.emplace_back(Median(shown.frames) / Median(bare.frames), &shown);
  }
  std::ranges::stable_sort(byWall, {}, &std::pair<double, Report*>::first);
  // An even count takes the upper of the middle two.
  const auto& [wall, shown] = byWall[byWall.size() / 2];
  chosen.wall = wall;
  chosen.shown = *shown;
  chosen.cpu = Median(cpus);
  return chosen;
}

Rounds Judged(const std::function<Round()>& round) {
  std::vector<Round> rounds{round()};
  Rounds judged = InRounds(rounds);
  if (!judged.InDoubt()) return judged;
  for (int more = 0; more < kMoreRounds; ++more) rounds.push_back(round());
  return InRounds(std::move(rounds));
}

void Opening::Frame(bool moving, bool shown) {
  ++frames_;
  if (ended_ != Ended::No) return;
  still_ = moving ? 0 : still_ + 1;
  moved_ = moved_ || moving;
  if (!shown) {
    ended_ = Ended::Left;
    // With a warm-up of 30 and a calm of 120, motion last seen at frame 50 ends this at frame 170,
    // from 140.
    from_ = 0;
  } else if (still_ >= (moved_ ? std::max(calm_, warmUp_) : warmUp_)) {
    ended_ = Ended::Calm;
    from_ = frames_ - warmUp_;
  } else if (frames_ >= most_) {
    ended_ = Ended::Bound;
    from_ = std::max(0, frames_ - warmUp_);
  }
}

std::optional<int> Opening::WarmUpFrom() const {
  if (ended_ == Ended::No) return std::nullopt;
  return from_;
}

std::array<std::vector<double>, 2> InTurns(const std::function<std::vector<double>(int part)>& run, size_t wanted) {
  std::array<std::vector<double>, 2> samples;
  while (samples[0].size() < wanted || samples[1].size() < wanted) {
    // The part with fewer samples is short of `wanted` whenever either is, so no run is wasted.
    const int part = samples[0].size() <= samples[1].size() ? 0 : 1;
    const std::vector<double> got = run(part);
    if (got.empty()) throw std::runtime_error("a run measured nothing");
    samples[part].insert(samples[part].end(), got.begin(), got.end());
  }
  for (auto& each : samples) each.resize(wanted);
  return samples;
}

std::optional<int> RendererThreads(int cores, int lanes) {
  constexpr int kLeast = 2;
  if (lanes <= 1) return std::nullopt;
  // 16 cores over 4 lanes give 4 each; 4 cores over 4 lanes still give 2.
  return std::max(kLeast, cores / lanes);
}

}  // namespace bench
